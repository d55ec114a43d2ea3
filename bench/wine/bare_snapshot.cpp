// The bare loops of the capture and restore, and the walk, answer check and placement they share
// with the bare loop of the slots.
#include "bare_snapshot.h"

#include <algorithm>

namespace bench {

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

void BareWalk(std::vector<BareRecord>& list) {
    wchar_t title[1000];
    wchar_t className[1000];
    ::GetDesktopWindow();
    std::vector<HWND> topLevel;
    ::EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&topLevel));
    for (HWND h : topLevel) {
        if (!::IsWindowVisible(h)) continue;
        if (::GetWindowTextW(h, title, 999) == 0) continue;
        ::GetClassNameW(h, className, 999);
        BareRecord record{h, title, className, {}, false, {}};
        ::GetWindowRect(h, &record.rect);
        record.iconic = ::IsIconic(h) != FALSE;
        record.placement.length = sizeof(WINDOWPLACEMENT);
        ::GetWindowPlacement(h, &record.placement);
        list.push_back(std::move(record));
    }
}

bool BareThreads::Answers(HWND window) {
    const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
    auto known = m_answers.find(thread);
    if (known == m_answers.end()) {
        DWORD_PTR ignored = 0;
        const bool answers =
            ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 200,
                                  &ignored) != 0;
        known = m_answers.emplace(thread, answers).first;
    }
    return known->second;
}

namespace {

// The gap between a placement's normal rectangle and the screen on a monitor, measured once per
// monitor and kept for the run: a hidden window of this process is placed by SetWindowPlacement
// at a normal rectangle near the monitor's top left corner, and the gap is the top left corner
// of its window rectangle (GetWindowRect) less that of the normal rectangle; (0, 0) when either
// call fails. Windows keeps normal rectangles in workspace coordinates, Wine in screen ones.
// Unlike the program's gauge, it does not shift the rectangle back first, read the placement
// back or check the rectangle the window got.
POINT BareGap(HMONITOR monitor, const MONITORINFO& info) {
    static std::map<HMONITOR, POINT> gaps;
    const auto known = gaps.find(monitor);
    if (known != gaps.end()) return known->second;
    POINT gap{};
    HWND probe = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    if (probe != nullptr) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof(wp);
        wp.showCmd = SW_HIDE;
        const RECT& m = info.rcMonitor;
        wp.rcNormalPosition = RECT{m.left + 10, m.top + 10, m.left + 110, m.top + 110};
        RECT placed{};
        if (::SetWindowPlacement(probe, &wp) && ::GetWindowRect(probe, &placed)) {
            gap =
                POINT{placed.left - wp.rcNormalPosition.left, placed.top - wp.rcNormalPosition.top};
        }
        ::DestroyWindow(probe);
    }
    gaps.emplace(monitor, gap);
    return gap;
}

}  // namespace

// SetWindowPlacement, and where it is refused (Wine, another process) the queued calls of the
// program's fallback.
void BarePlace(HWND h, const WINDOWPLACEMENT& placement) {
    if (::SetWindowPlacement(h, &placement)) return;
    if (::IsIconic(h))
        ::ShowWindowAsync(h, SW_SHOWNOACTIVATE);
    else if (::IsZoomed(h))
        ::ShowWindowAsync(h, SW_RESTORE);
    RECT r = placement.rcNormalPosition;
    if ((::GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        HMONITOR handle = ::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST);
        if (::GetMonitorInfoW(handle, &monitor)) {
            const POINT gap = BareGap(handle, monitor);
            ::OffsetRect(&r, gap.x, gap.y);
        }
    }
    ::SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_ASYNCWINDOWPOS | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindowAsync(h,
                      placement.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNOACTIVATE);
}

// The display list of a capture or restore: the primary monitor and every monitor's rectangle.
void BareDisplays(std::vector<RECT>& monitors) {
    ::MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTOPRIMARY);
    ::EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT rect, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<RECT>*>(list)->push_back(*rect);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
}

void BareCapture(std::vector<BareRecord>& list) {
    std::vector<RECT> monitors;
    BareDisplays(monitors);
    BareWalk(list);
}

void BareRestore(const std::vector<BareRecord>& stored) {
    std::vector<RECT> monitors;
    BareDisplays(monitors);
    std::vector<BareRecord> current;
    BareWalk(current);
    BareThreads threads;
    for (const BareRecord& c : current) {
        const auto s = std::find_if(stored.begin(), stored.end(), [&](const BareRecord& r) {
            return r.window == c.window && r.title == c.title && r.className == c.className;
        });
        if (s != stored.end() && threads.Answers(s->window)) BarePlace(s->window, s->placement);
    }
}

}  // namespace bench
