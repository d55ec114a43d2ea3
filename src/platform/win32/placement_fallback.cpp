// Some window systems refuse SetWindowPlacement for a window of another process (Wine 8 returns
// FALSE and does nothing) while they accept ShowWindow and SetWindowPos on it. The fallback
// places the window with those equivalent calls, in an order that works from every state:
// first out of the minimised or maximised state (a normal rectangle set on a minimised or
// maximised window is only its restore position, and some systems drop it), then the normal
// rectangle, then the show state of the record, so that a maximised window maximises on the
// monitor of its new normal rectangle.
//
// Every call is asynchronous: the requests are queued to the window's own thread in order, and
// a window whose thread stopped answering cannot block the program's dialog. The same calls
// therefore serve, on every system, the windows whose thread did not answer in time: their
// program carries the placement out when it runs again. This file is the one place where the
// program copes with what Windows and Wine do differently when placing windows, together with
// the placement gauge, which tells how the record's normal rectangle maps onto the screen.
#include "platform/win32/placement_fallback.h"

namespace orv::win32 {

namespace {

bool IsMinimizedShowCommand(UINT showCmd) {
    return showCmd == SW_SHOWMINIMIZED || showCmd == SW_MINIMIZE || showCmd == SW_SHOWMINNOACTIVE;
}

// The record's normal rectangle on the screen, for SetWindowPos: shifted by the gap the gauge
// measured on this system (placement_gauge.h has the rule). Without a measurement it is taken as
// screen coordinates.
RECT NormalRectOnScreen(PlacementGauge& gauge, HWND window, const RECT& normal) {
    POINT offset{};
    gauge.NormalToScreenOffset(window, normal, offset);
    RECT screen = normal;
    ::OffsetRect(&screen, offset.x, offset.y);
    return screen;
}

// Leaves the minimised or maximised state without activating the window where the system
// allows it. A minimised window that will come back maximised is restored once more.
void LeaveMinimizedOrMaximized(HWND window) {
    if (::IsIconic(window)) {
        WINDOWPLACEMENT current{};
        current.length = sizeof(current);
        const bool backToMaximized =
            ::GetWindowPlacement(window, &current) && (current.flags & WPF_RESTORETOMAXIMIZED) != 0;
        ::ShowWindowAsync(window, SW_SHOWNOACTIVATE);
        if (backToMaximized) ::ShowWindowAsync(window, SW_RESTORE);
        return;
    }
    if (::IsZoomed(window)) ::ShowWindowAsync(window, SW_RESTORE);
}

int FinalShowCommand(UINT showCmd) {
    if (IsMinimizedShowCommand(showCmd)) return SW_SHOWMINNOACTIVE;
    if (showCmd == SW_SHOWMAXIMIZED) return SW_SHOWMAXIMIZED;
    if (showCmd == SW_HIDE) return SW_HIDE;
    return SW_SHOWNOACTIVATE;
}

}  // namespace

bool PlaceWindowWithoutWaiting(PlacementGauge& gauge, HWND window,
                               const WINDOWPLACEMENT& placement) {
    if (!::IsWindow(window)) return false;

    LeaveMinimizedOrMaximized(window);

    const RECT screen = NormalRectOnScreen(gauge, window, placement.rcNormalPosition);
    const BOOL moved = ::SetWindowPos(window, nullptr, screen.left, screen.top,
                                      screen.right - screen.left, screen.bottom - screen.top,
                                      SWP_ASYNCWINDOWPOS | SWP_NOZORDER | SWP_NOACTIVATE);

    // A record of a window minimised from the maximised state comes back maximised when it is
    // restored: it passes through the maximised state on the way down, as it did when it was
    // recorded.
    if (IsMinimizedShowCommand(placement.showCmd) &&
        (placement.flags & WPF_RESTORETOMAXIMIZED) != 0) {
        ::ShowWindowAsync(window, SW_SHOWMAXIMIZED);
    }
    ::ShowWindowAsync(window, FinalShowCommand(placement.showCmd));
    return moved != FALSE;
}

}  // namespace orv::win32
