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

bool Win32Platform::MonitorWorkArea(MonitorHandle monitor, Rect& out) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(ToHmonitor(monitor), &info)) return false;
    out = FromRect(info.rcWork);
    return true;
}

bool Win32Platform::PlacementToScreenOffset(WndHandle h, const Rect& normal, Point& offset) {
    POINT measured{};
    const bool known = m_placementGauge.NormalToScreenOffset(ToHwnd(h), ToRect(normal), measured);
    offset = FromPoint(measured);
    return known;
}

}  // namespace orv::win32
