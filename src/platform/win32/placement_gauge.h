// The coordinates of a window placement's normal rectangle, measured rather than assumed, for
// the one path that needs them: the placement fallback, used only where the system refused
// SetWindowPlacement for a window of another process (Wine), and the grid's snap, which lines a
// placement up with the screen.
//
// Windows keeps WINDOWPLACEMENT.rcNormalPosition (and ptMinPosition, ptMaxPosition) of a
// top-level window without WS_EX_TOOLWINDOW in workspace coordinates, whose (0, 0) is the
// top-left corner of the work area (Microsoft's WINDOWPLACEMENT reference, Remarks: workspace
// coordinates "take the locations and sizes of application toolbars (including the taskbar)
// into account"; passing them to SetWindowPos puts the window in the wrong place); tool windows
// keep screen coordinates. The work area is the one of the monitor that the window's screen
// rectangle lies on, picked as MonitorFromRect picks it: the monitor with the largest area of
// intersection (MonitorFromRect reference, Return value), the primary one when the rectangle
// meets none (ReactOS's IntGetWindowPlacement, which follows Windows, asks for it with
// MONITOR_DEFAULTTOPRIMARY before it shifts the rectangle by rcWork - rcMonitor). The gap is
// therefore (rcWork.left - rcMonitor.left, rcWork.top - rcMonitor.top) of that monitor, non-zero
// wherever a bar sits at its left or top. Wine (8.0 and later) applies no offset: its normal
// rectangle is the window rectangle, although GetMonitorInfo reports the offset work area. The
// monitor information alone therefore cannot tell the conversion, and only those two gaps are
// possible (CPlacementGapCache keeps the measured one and refuses anything else; the rule that
// inverts the reading is NormalToScreenOffset in platform/placement_gap_cache.h).
//
// The gauge measures it on the system in hand: it places a hidden top-level window of its own
// (not a tool window, untitled, never shown) on the monitor's work area with SetWindowPlacement,
// which works within one process on every system, and compares the rectangle the system gave it
// with the normal rectangle it was given, and with the one GetWindowPlacement reads back. Any
// program may change another's window: before each measurement the gauge checks that its window
// is still as it made it (parent, owner, style, extended style, position, visibility, title) and
// makes it again when not; the walk of top-level windows leaves it out (ReferenceWindow).
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "platform/placement_gap_cache.h"
#include "platform/win32/raii.h"

namespace orv::win32 {

class PlacementGauge {
  public:
    // The class name of the hidden reference window.
    static constexpr const wchar_t* kWindowClassName = L"OrvandelPlacementReference";

    explicit PlacementGauge(HINSTANCE instance) : m_instance(instance) {}
    PlacementGauge(const PlacementGauge&) = delete;
    PlacementGauge& operator=(const PlacementGauge&) = delete;

    // Receives one line for each failure of a measurement that changes a placement, once per
    // monitor until its rectangles change (a failure, or a measurement that was discarded).
    void SetFailureReport(std::function<void(const WString&)> report) {
        m_report = std::move(report);
    }

    // The offset to add to a placement's rcNormalPosition of window to have screen coordinates
    // (NormalToScreenOffset of placement_gap_cache.h); (0, 0) for a tool window, and the default
    // gap of a monitor whose gap cannot be measured. False, with (0, 0), when the window is gone
    // or no monitor is found. Call it on the thread that made the gauge: the hidden window
    // belongs to that thread.
    bool NormalToScreenOffset(HWND window, const RECT& normal, POINT& offset);

    // The hidden window as it stands now (nullptr before the first measurement), which the walk
    // of top-level windows leaves out whatever another program did to it.
    HWND ReferenceWindow() const { return m_window.get(); }

    // A display, work-area or device change was announced: the monitors are read again at the
    // next placement.
    void ForgetMonitors() { m_monitorsKnown = false; }

  private:
    // The monitors as the system listed them, in its order, with the primary one. Read once and
    // kept until a change is announced (ForgetMonitors), or for kMonitorListLifeMs at most, so
    // that a change whose message has not been handled yet is seen too: each monitor query costs
    // a round trip to the window system, and a restore asks for every window.
    const std::vector<GapMonitor>& Monitors();
    MonitorHandle PrimaryMonitor() const { return m_primaryMonitor; }
    static constexpr ULONGLONG kMonitorListLifeMs = 1000;
    friend class KnownMonitors;

    // The reference window as it was made: made again when it is missing or was changed.
    bool EnsureWindow();
    bool IsAsMade() const;
    bool Measure(const GapMonitor& monitor, Point& gap);
    void Report(const GapMonitor& monitor, const GapAnswer& answer) const;

    HINSTANCE m_instance;
    std::function<void(const WString&)> m_report;
    // The class before the window: members end in reverse order, so the window is destroyed
    // first and the class can then be unregistered.
    UniqueWindowClass m_class;
    UniqueWindow m_window;
    // The window's state as the gauge left it: what IsAsMade compares.
    LONG_PTR m_style = 0;
    LONG_PTR m_exStyle = 0;
    RECT m_rect{};
    CPlacementGapCache m_gaps;
    std::vector<GapMonitor> m_monitors;
    MonitorHandle m_primaryMonitor = 0;
    bool m_monitorsKnown = false;
    ULONGLONG m_monitorsReadAt = 0;
};

}  // namespace orv::win32
