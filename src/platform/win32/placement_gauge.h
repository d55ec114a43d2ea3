// The coordinates of a window placement's normal rectangle, measured rather than assumed.
//
// Windows keeps WINDOWPLACEMENT.rcNormalPosition (and ptMinPosition, ptMaxPosition) of a
// top-level window without WS_EX_TOOLWINDOW in workspace coordinates: the screen rectangle
// shifted by the gap between the work area and the edges of the monitor that holds it,
// (rcWork.left - rcMonitor.left, rcWork.top - rcMonitor.top), so the gap is non-zero wherever a
// taskbar or another docked bar sits at the left or top of that monitor, primary or not; tool
// windows keep screen coordinates (Microsoft's WINDOWPLACEMENT reference, Remarks: "workspace
// coordinates ... take the locations and sizes of application toolbars (including the taskbar)
// into account"; passing them to SetWindowPos puts the window in the wrong place). Wine (8.0 and
// later) applies no offset at all: its normal rectangle is the window rectangle, and its
// SetWindowPlacement takes the rectangle as screen coordinates, although GetMonitorInfo reports
// the offset work area. The monitor information alone therefore cannot tell the conversion.
//
// The gauge measures it on the system in hand: it places a hidden top-level window of its own
// (not a tool window, untitled, never shown) on the monitor's work area with SetWindowPlacement,
// which works within one process on every system, and compares the rectangle the system gave it
// with the normal rectangle it was given, and with the one GetWindowPlacement reads back. The
// gap is kept per monitor and measured again when that monitor's rectangle or work area differ
// from those it was measured with (a display or work-area change; CPlacementGapCache). This is
// the one place where the program decides how a placement relates to the screen.
#pragma once

#include <windows.h>

#include "platform/placement_gap_cache.h"
#include "platform/win32/raii.h"

namespace orv::win32 {

class PlacementGauge {
  public:
    // The class name of the hidden window, for whoever lists the windows of the desktop.
    static constexpr const wchar_t* kWindowClassName = L"OrvandelPlacementReference";

    explicit PlacementGauge(HINSTANCE instance) : m_instance(instance) {}
    PlacementGauge(const PlacementGauge&) = delete;
    PlacementGauge& operator=(const PlacementGauge&) = delete;

    // The offset to add to a placement's rcNormalPosition of window to have screen coordinates,
    // for the monitor that holds normal (the nearest one when none does); (0, 0) for a tool
    // window. False, with (0, 0), when the window is gone, no monitor is found or the gap
    // cannot be measured. Call it on the thread that made the gauge: the hidden window belongs
    // to that thread.
    bool NormalToScreenOffset(HWND window, const RECT& normal, POINT& offset);

  private:
    bool EnsureWindow();
    bool Measure(HMONITOR monitor, const MONITORINFO& info, POINT& gap);

    HINSTANCE m_instance;
    // The class before the window: members end in reverse order, so the window is destroyed
    // first and the class can then be unregistered.
    UniqueWindowClass m_class;
    UniqueWindow m_window;
    CPlacementGapCache m_gaps;
};

}  // namespace orv::win32
