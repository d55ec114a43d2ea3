// Monitors and top-level windows of the whole desktop: enumeration, texts, rectangles and
// placements. Coordinates are signed screen pixels of the virtual screen; rectangles have
// exclusive right and bottom edges.
#pragma once

#include <functional>
#include <vector>

#include "platform/types.h"

namespace orv {

// What became of a placement handed to the system.
enum class PlacementAnswer {
    kPlaced,   // carried out, or queued to the window's thread
    kGone,     // the window no longer exists
    kDenied,   // the system refused it with ERROR_ACCESS_DENIED: a window of a process of higher
               // integrity (run as administrator) while this one is not (user interface
               // privilege isolation)
    kRefused,  // refused for another reason
};

// The steps of long work on the dialog's thread, for a platform call that itself takes one for
// each item it goes through.
class WorkSteps {
  public:
    virtual void Step() = 0;

  protected:
    ~WorkSteps() = default;
};

class WindowServices {
  public:
    virtual ~WindowServices() = default;

    // ---- Monitors ---------------------------------------------------------------------------
    // The monitor containing the point, or the primary monitor when none does.
    virtual MonitorHandle MonitorFromPointOrPrimary(Point pt) = 0;
    // Calls visit for each monitor in the system's order until it answers false.
    virtual void EnumerateMonitors(
        const std::function<bool(MonitorHandle, const Rect&)>& visit) = 0;
    // The work area of the primary monitor (SPI_GETWORKAREA): the screen without the task bar
    // and the application bars.
    virtual Rect PrimaryWorkArea() = 0;
    // The work area of one monitor (GetMonitorInfoW's rcWork): the monitor without its bars.
    // False when the monitor is gone.
    virtual bool MonitorWorkArea(MonitorHandle monitor, Rect& out) = 0;
    // The offset to add to the rcNormalPosition of a placement of window h, as ReadPlacement
    // reports it and ApplyPlacement takes it, to have screen coordinates: normal + offset =
    // screen. The window system may count that rectangle from the work area of the monitor that
    // holds the window's screen rectangle or from the screen's origin; the offset is the one of
    // the system in hand, for the monitor that the screen rectangle lies on, so it is either
    // (0, 0) or the offset of that monitor's work area from its corner. Where the convention
    // cannot be measured, (0, 0), and the trace says so once. False, with offset (0, 0), when
    // the window is gone or no monitor can be found.
    virtual bool PlacementToScreenOffset(WndHandle h, const Rect& normal, Point& offset) = 0;

    // ---- Top-level windows -------------------------------------------------------------------
    virtual WndHandle DesktopWindow() = 0;
    // The top-level windows (the desktop's children) in Z order, topmost first, taken at one
    // moment in one call: a window that moves in the Z order meanwhile is neither missed nor
    // listed twice. A window in the list may be gone by the time it is asked about. The steps,
    // when given, are taken once for each window listed: the listing itself grows with the
    // desktop (under Wine a question to the server for each window of another process), and
    // long work lets the dialog's messages in between its steps.
    virtual void ListTopLevelWindows(std::vector<WndHandle>& out, WorkSteps* steps) = 0;
    virtual bool IsWindowVisible(WndHandle h) = 0;
    // Copies at most maxCount - 1 characters of the title (class name) into buffer, which
    // holds maxCount characters, and ends them with a null; returns the count copied.
    virtual int ReadWindowTitle(WndHandle h, char16_t* buffer, int maxCount) = 0;
    virtual int ReadClassName(WndHandle h, char16_t* buffer, int maxCount) = 0;
    // Window rectangle in screen coordinates; false when the window is gone.
    virtual bool WindowRect(WndHandle h, Rect& out) = 0;
    virtual bool IsMinimized(WndHandle h) = 0;
    // rcNormalPosition in the coordinates of the system's placements (PlacementToScreenOffset
    // converts them to the screen's). false when the window is gone.
    virtual bool ReadPlacement(WndHandle h, WindowPlacement& out) = 0;
    // Gives the window that show state and those positions (SetWindowPlacement with the record
    // as it is). For a window of another thread this may wait until that thread has handled the
    // change.
    virtual PlacementAnswer ApplyPlacement(WndHandle h, const WindowPlacement& placement) = 0;
    // The same without waiting for the window's thread: the requests are queued to it and
    // carried out, in order, when it next handles its messages.
    virtual PlacementAnswer QueuePlacement(WndHandle h, const WindowPlacement& placement) = 0;
    // Moves and sizes the window to a screen rectangle without activating it and without
    // changing its Z order or its show state (SetWindowPos with SWP_NOACTIVATE | SWP_NOZORDER);
    // queued: SWP_ASYNCWINDOWPOS, carried out by the window's thread when it next runs. A window
    // snapped to a part of a monitor stays snapped.
    virtual PlacementAnswer MoveWindowRect(WndHandle h, const Rect& screen, bool queued) = 0;

    // ---- The Windows 10 and 11 desktop ---------------------------------------------------------
    // These answer false where the system lacks the call (it is looked up when first needed)
    // or the call fails, as on older systems and under Wine.
    // The window is snapped to a part of a monitor ("arranged", IsWindowArranged): its rectangle
    // (WindowRect) is not its placement's normal rectangle.
    virtual bool IsWindowArranged(WndHandle h) = 0;
    // The window is cloaked (DwmGetWindowAttribute DWMWA_CLOAKED non-zero): on another virtual
    // desktop, a suspended packaged app, a hidden shell surface. IsWindowVisible still says
    // true for it.
    virtual bool IsWindowCloaked(WndHandle h) = 0;
    // The window's visible frame in screen pixels (DWMWA_EXTENDED_FRAME_BOUNDS): its rectangle
    // without the invisible resize borders.
    virtual bool VisibleFrameRect(WndHandle h, Rect& out) = 0;
    // True while the user drags or sizes a window of h's thread (the thread's modal move or
    // size loop); false otherwise, and when the window is gone.
    virtual bool IsInMoveSizeLoop(WndHandle h) = 0;
    // False when the window's thread does not answer within a short time.
    virtual bool IsWindowResponding(WndHandle h) = 0;
    // Sends every window of the list a message that does nothing, to all of them at once, and
    // waits at most boundMs in all. answered gets one entry per window: true when its thread
    // answered within that time. A window of the calling thread answers at once.
    virtual void AskWindowsToAnswer(const std::vector<WndHandle>& windows, unsigned boundMs,
                                    std::vector<bool>& answered) = 0;
    // Repaint request: the area is repainted soon; nothing waits for the windows. h 0 means
    // every window on the desktop, the desktop included; area null the whole window.
    virtual void InvalidateArea(WndHandle h, const Rect* area, bool erase) = 0;
};

}  // namespace orv
