// What the placer and the grid's snap decide about a placement, as pure code: whether it moves a
// window onto another monitor (and may change its DPI on the way), and whether a window stands
// where its record says.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/types.h"

namespace orv {

// A window whose rectangle goes from one monitor to another (each picked as MonitorFromRect picks
// it, the nearest for a rectangle on none: platform/monitor_rule.h) may change DPI on the way, and
// the system or the window then scales its size by the ratio of the two: placed once, it ends at
// the right position with the wrong size. Such a placement is given twice. Whether the two monitors
// really differ in DPI is not asked: the program need not know DPIs, and a second placement onto
// a monitor of the same DPI costs one queued call and changes nothing. The rectangles may be
// taken from placements (work-area coordinates): the monitor may then be misjudged by at most
// the width of a bar near a boundary, and the check after the windows settle corrects the few
// windows that this misses.
bool CrossesMonitors(const std::vector<Rect>& monitors, const Rect& from, const Rect& to);

// Whether a window whose placement reads now stands where record puts it: in the record's show
// state, and, when it is shown normal, at the record's normal rectangle. The restore rectangle of
// a minimised or maximised window is not compared: it is not on the screen, and some systems
// misreport it for other programs' windows (Wine gives the icon's or the maximised rectangle).
// A record whose show command leaves the state to the window (SW_SHOW, SW_RESTORE, ...) is
// checked only for the rectangle.
bool StandsAtRecord(const WindowPlacement& now, const WindowPlacement& record);

// The record as it is handed to the system so that it activates no window: the show commands
// that activate (WINDOWPLACEMENT and ShowWindow references) in their forms that do not.
// SW_SHOWNORMAL and SW_RESTORE become SW_SHOWNOACTIVATE, SW_SHOWMINIMIZED and SW_MINIMIZE
// SW_SHOWMINNOACTIVE, SW_SHOW SW_SHOWNA. Maximising has no such form: a window that is maximised
// already and stays on its monitor gets SW_SHOWNA, which keeps its state and takes the record's
// positions; any other gets SW_SHOWMAXIMIZED, the one command that maximises, which activates.
// now: the placement the window has; changesMonitor: the record takes it onto another monitor.
WindowPlacement WithoutActivation(const WindowPlacement& record, const WindowPlacement& now,
                                  bool changesMonitor);

// What became of a window that does not stand at its record, some time after its placement.
enum class PlacementDrift {
    // Still exactly where it stood before: its program has not got to the placement yet.
    kWaiting,
    // Placed onto another monitor, in the record's show state, shown normal, its top-left corner
    // at the record's, only its size off: rescaled on a monitor of another DPI by the system or
    // by its program. On the monitor it stood on, the same reading is a resize by the user.
    kRescaled,
    // Anything else: minimised, maximised, restored, moved or resized since, by its user or its
    // program. Nothing the check should undo.
    kChangedSince,
};

// before: the placement the window had when it was placed; now: what it reads, not at record;
// changedMonitor: the placement took it onto another monitor.
PlacementDrift DriftOf(const WindowPlacement& now, const WindowPlacement& record,
                       const WindowPlacement& before, bool changedMonitor);

}  // namespace orv
