// Measuring the gap between a placement's normal rectangle and the screen (see the header for
// the rule and its sources).
#include "platform/win32/placement_gauge.h"

#include <algorithm>

#include "platform/win32/convert.h"

namespace orv::win32 {

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

LONG Width(const RECT& r) {
    return r.right - r.left;
}
LONG Height(const RECT& r) {
    return r.bottom - r.top;
}

}  // namespace

bool PlacementGauge::EnsureWindow() {
    if (m_window) {
        if (::IsWindow(m_window.get())) return true;
        m_window.release();  // destroyed by someone else: made again below
    }
    if (!m_class) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = m_instance;
        windowClass.lpszClassName = kWindowClassName;
        m_class = UniqueWindowClass(::RegisterClassExW(&windowClass), m_instance);
        if (!m_class) return false;
    }
    // A popup without WS_VISIBLE: top-level and not a tool window, so its placement follows the
    // rule of the other programs' windows; untitled and never shown, so no window list, task bar
    // or walk of visible windows ever sees it.
    m_window.reset(::CreateWindowExW(0, m_class.name(), nullptr, WS_POPUP, 0, 0, 1, 1, nullptr,
                                     nullptr, m_instance, nullptr));
    return m_window.valid();
}

bool PlacementGauge::Measure(HMONITOR monitor, const MONITORINFO& info, POINT& gap) {
    if (!EnsureWindow()) return false;

    // A small rectangle in the middle of the work area, shifted back by the gap the monitor
    // information suggests: where the system counts from the work area it lands in the middle
    // of it, where it counts from the screen it lands that gap up and to the left, inside the
    // monitor either way.
    const RECT& work = info.rcWork;
    const LONG width = std::max<LONG>(1, std::min<LONG>(160, Width(work) / 2));
    const LONG height = std::max<LONG>(1, std::min<LONG>(120, Height(work) / 2));
    const LONG suggestedX = work.left - info.rcMonitor.left;
    const LONG suggestedY = work.top - info.rcMonitor.top;
    RECT normal{};
    normal.left = work.left + (Width(work) - width) / 2 - suggestedX;
    normal.top = work.top + (Height(work) - height) / 2 - suggestedY;
    normal.right = normal.left + width;
    normal.bottom = normal.top + height;

    WINDOWPLACEMENT placed{};
    placed.length = sizeof(placed);
    placed.showCmd = SW_HIDE;
    placed.ptMinPosition = POINT{-1, -1};
    placed.ptMaxPosition = POINT{-1, -1};
    placed.rcNormalPosition = normal;
    if (!::SetWindowPlacement(m_window.get(), &placed)) return false;

    RECT screen{};
    if (!::GetWindowRect(m_window.get(), &screen)) return false;
    // The system moved the window as a whole, onto the monitor measured.
    if (Width(screen) != width || Height(screen) != height) return false;
    if (::MonitorFromRect(&screen, MONITOR_DEFAULTTONULL) != monitor) return false;

    // Reading the placement back gives the rectangle that was set: the two directions agree.
    WINDOWPLACEMENT read{};
    read.length = sizeof(read);
    if (!::GetWindowPlacement(m_window.get(), &read) || !SameRect(read.rcNormalPosition, normal)) {
        return false;
    }
    gap = POINT{screen.left - normal.left, screen.top - normal.top};
    return true;
}

bool PlacementGauge::NormalToScreenOffset(HWND window, const RECT& normal, POINT& offset) {
    offset = POINT{0, 0};
    if (!::IsWindow(window)) return false;
    if ((::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0) return true;

    HMONITOR monitor = ::MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info)) return false;

    Point gap;
    const bool measured = m_gaps.GapOf(
        FromHmonitor(monitor), FromRect(info.rcMonitor), FromRect(info.rcWork),
        [&](Point& fresh) {
            POINT p{};
            if (!Measure(monitor, info, p)) return false;
            fresh = FromPoint(p);
            return true;
        },
        gap);
    offset = ToPoint(gap);
    return measured;
}

}  // namespace orv::win32
