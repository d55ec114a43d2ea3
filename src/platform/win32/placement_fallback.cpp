// Used only where the system refuses SetWindowPlacement for a window: Wine 8 returns FALSE and
// does nothing for every window of another process, with or without WPF_ASYNCWINDOWPLACEMENT,
// while it accepts ShowWindowAsync and SetWindowPos on it. Windows accepts the call, and there
// the program's placement is the record handed back as it is; this file does not run.
//
// The fallback places the window with those elementary calls, in an order that works from every
// state: first out of the minimised or maximised state (a normal rectangle set on a minimised or
// maximised window is only its restore position, and some systems drop it), then the normal
// rectangle, then the show state of the record, so that a maximised window maximises on the
// monitor of its new normal rectangle. What it cannot carry: ptMinPosition and ptMaxPosition
// (the system picks them), and WPF_RESTORETOMAXIMIZED of a record that does not activate its
// window, since only SW_SHOWMAXIMIZED, which activates, passes through the maximised state.
//
// It never activates a window that the record does not show active: every intermediate step uses
// the no-activate forms (SW_SHOWNOACTIVATE restores a minimised or maximised window in place,
// SWP_NOACTIVATE moves it), a normal record ends with SW_SHOWNOACTIVATE and a minimised one with
// SW_SHOWMINNOACTIVE. Only SW_SHOWMAXIMIZED has no such form, and it is used where the record's
// own show command activates (SW_SHOWMAXIMIZED, or SW_SHOWMINIMIZED on the way through the
// maximised state), as SetWindowPlacement itself would, and for the one record that keeps a
// maximised window maximised without activating it (SW_SHOWNA, which the grid's snap hands back
// with a new restore rectangle): SetWindowPlacement carries that out in place, the elementary
// calls only by passing through the normal state, and only SW_SHOWMAXIMIZED maximises again.
//
// Every call is asynchronous: the requests are queued to the window's own thread in order, and
// a window whose thread stopped answering cannot block the program's dialog.
#include "platform/win32/placement_fallback.h"

namespace orv::win32 {

namespace {

bool IsMinimizedShowCommand(UINT showCmd) {
    return showCmd == SW_SHOWMINIMIZED || showCmd == SW_MINIMIZE || showCmd == SW_SHOWMINNOACTIVE;
}

// The record's normal rectangle on the screen, for SetWindowPos: shifted by the gap the gauge
// measured on this system (placement_gauge.h has the rule).
RECT NormalRectOnScreen(PlacementGauge& gauge, HWND window, const RECT& normal) {
    POINT offset{};
    gauge.NormalToScreenOffset(window, normal, offset);
    RECT screen = normal;
    ::OffsetRect(&screen, offset.x, offset.y);
    return screen;
}

// Leaves the minimised or maximised state without activating the window. A minimised window
// that comes back maximised is restored once more.
void LeaveMinimizedOrMaximized(HWND window) {
    if (::IsIconic(window)) {
        WINDOWPLACEMENT current{};
        current.length = sizeof(current);
        const bool backToMaximized =
            ::GetWindowPlacement(window, &current) && (current.flags & WPF_RESTORETOMAXIMIZED) != 0;
        ::ShowWindowAsync(window, SW_SHOWNOACTIVATE);
        if (backToMaximized) ::ShowWindowAsync(window, SW_SHOWNOACTIVATE);
        return;
    }
    if (::IsZoomed(window)) ::ShowWindowAsync(window, SW_SHOWNOACTIVATE);
}

// The state the window was in before the fallback took it out of it.
enum class ShownBefore { kNormal, kMinimized, kMaximized };

int FinalShowCommand(UINT showCmd, ShownBefore before) {
    if (IsMinimizedShowCommand(showCmd)) return SW_SHOWMINNOACTIVE;
    if (showCmd == SW_SHOWMAXIMIZED) return SW_SHOWMAXIMIZED;
    if (showCmd == SW_HIDE) return SW_HIDE;
    // SW_SHOWNA shows the window in the state it is in.
    if (showCmd == SW_SHOWNA && before == ShownBefore::kMaximized) return SW_SHOWMAXIMIZED;
    if (showCmd == SW_SHOWNA && before == ShownBefore::kMinimized) return SW_SHOWMINNOACTIVE;
    return SW_SHOWNOACTIVATE;
}

}  // namespace

PlacementAnswer PlaceWindowWithoutWaiting(PlacementGauge& gauge, HWND window,
                                          const WINDOWPLACEMENT& placement) {
    if (!::IsWindow(window)) return PlacementAnswer::kGone;

    ShownBefore before = ShownBefore::kNormal;
    if (::IsIconic(window)) {
        before = ShownBefore::kMinimized;
    } else if (::IsZoomed(window)) {
        before = ShownBefore::kMaximized;
    }
    LeaveMinimizedOrMaximized(window);

    const RECT screen = NormalRectOnScreen(gauge, window, placement.rcNormalPosition);
    const BOOL moved = ::SetWindowPos(window, nullptr, screen.left, screen.top,
                                      screen.right - screen.left, screen.bottom - screen.top,
                                      SWP_ASYNCWINDOWPOS | SWP_NOZORDER | SWP_NOACTIVATE);
    // A window that user interface privilege isolation protects takes no move at all: nothing
    // more is sent to it.
    if (!moved && ::GetLastError() == ERROR_ACCESS_DENIED) return PlacementAnswer::kDenied;

    // A record of a window minimised from the maximised state comes back maximised when it is
    // restored: it passes through the maximised state on the way down, as it did when it was
    // recorded, where the record's show command activates the window anyway.
    if (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED) != 0) {
        ::ShowWindowAsync(window, SW_SHOWMAXIMIZED);
    }
    ::ShowWindowAsync(window, FinalShowCommand(placement.showCmd, before));
    return moved != FALSE ? PlacementAnswer::kPlaced : PlacementAnswer::kRefused;
}

}  // namespace orv::win32
