// Monitors of the virtual screen.
#include "platform/win32/convert.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

MonitorHandle Win32Platform::MonitorFromPointOrPrimary(Point pt) {
    return FromHmonitor(::MonitorFromPoint(ToPoint(pt), MONITOR_DEFAULTTOPRIMARY));
}

namespace {

using MonitorVisitor = std::function<bool(MonitorHandle, const Rect&)>;

BOOL CALLBACK VisitMonitor(HMONITOR monitor, HDC, LPRECT rect, LPARAM context) {
    const auto& visit = *reinterpret_cast<const MonitorVisitor*>(context);
    const Rect area = rect != nullptr ? FromRect(*rect) : Rect{};
    return visit(FromHmonitor(monitor), area) ? TRUE : FALSE;
}

}  // namespace

void Win32Platform::EnumerateMonitors(const MonitorVisitor& visit) {
    ::EnumDisplayMonitors(nullptr, nullptr, VisitMonitor, reinterpret_cast<LPARAM>(&visit));
}

Rect Win32Platform::PrimaryWorkArea() {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return FromRect(work);
}

// The window system keeps a placement relative to the work area of the monitor that holds its
// normal rectangle (as the placement fallback converts it back); a tool window keeps screen
// coordinates.
bool Win32Platform::PlacementWorkArea(WndHandle h, const Rect& normal, Rect& monitor,
                                      Rect& workArea) {
    const RECT rect = ToRect(normal);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    HMONITOR handle = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
    if (handle == nullptr || !::GetMonitorInfoW(handle, &info)) return false;
    monitor = FromRect(info.rcMonitor);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(ToHwnd(h), GWL_EXSTYLE);
    workArea = (exStyle & WS_EX_TOOLWINDOW) != 0 ? monitor : FromRect(info.rcWork);
    return true;
}

}  // namespace orv::win32
