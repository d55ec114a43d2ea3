// The in-memory snapshot: the monitors and windows of the last capture, and their restore. The
// window list is also the working list of the arrangement slots.
#pragma once

#include "snapshot/diagnostic_log.h"
#include "snapshot/display_list.h"
#include "snapshot/window_entry.h"
#include "snapshot/window_enumeration.h"
#include "snapshot/window_placer.h"

namespace orv {

enum class RestoreOutcome {
    Done,
    NothingCaptured,  // no capture yet (or the log pane was never bound)
    LayoutChanged,    // the monitors differ from the captured ones
};

struct RestoreResult {
    RestoreOutcome outcome = RestoreOutcome::Done;
    PlacementRun run;      // what the placing did, when the outcome is Done
    DisplayList displays;  // the monitors the restore decided on
};

class CSnapshot {
  public:
    CSnapshot(CWindowPlacer& placer, CDiagnosticLog& log, CDisplayList& displays, CWindowWalk& walk)
        : m_placer(placer), m_log(log), m_displays(displays), m_walk(walk) {}
    CSnapshot(const CSnapshot&) = delete;
    CSnapshot& operator=(const CSnapshot&) = delete;

    // Resets the log and fills both lists afresh.
    void CaptureSnapshot();
    // Gives every window that still has its captured handle, title and class its captured
    // placement, provided the monitors are unchanged. Slow or stopped programs get their
    // placements queued (CWindowPlacer).
    RestoreResult RestoreSnapshot();
    // The restore of another moment's windows onto layout (the monitors the caller decided on):
    // every record whose window still exists, is visible and has the recorded title and class,
    // each asked of the window itself, gets its placement, in the records' order. No walk: a
    // window beyond the walk's limit in today's Z order comes back too. The snapshot itself is
    // not touched.
    PlacementRun RestoreWindows(const WindowList& records, const DisplayList& layout);

    const DisplayList& Displays() const { return m_snapDisplays; }
    const WindowList& Windows() const { return m_snapWindows; }
    // The store and the apply work on this very list rather than a copy of their own: a store
    // refills it, so a restore afterwards goes back to the moment of the store, and an apply
    // leaves in it the windows it placed and the minimised states it gave, which a restore then
    // repeats. Whoever borrows it refills it from its first step. The reference is the one
    // list of the run, so a borrower takes it once and hands it to its steps; a message box on
    // the way may run other commands that change its contents, never which list it is.
    WindowList& LendWindowList() { return m_snapWindows; }

  private:
    CWindowPlacer& m_placer;
    CDiagnosticLog& m_log;
    CDisplayList& m_displays;
    CWindowWalk& m_walk;
    DisplayList m_snapDisplays;
    WindowList m_snapWindows;
};

}  // namespace orv
