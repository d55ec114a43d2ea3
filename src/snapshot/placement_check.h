// The check after a restore or an apply: once the windows have had time to carry out their
// placements, it corrects what the placements themselves cannot promise, and nothing else. A
// window the system or its program rescaled on a monitor of another DPI (its corner at the
// record, its size not) is placed once more, at most twice, and never with a call that waits for
// its program; a window whose program has not got to its queued placement yet is watched until
// it has. Whatever the user or a program did to a window since its placement stays as it is: a
// window minimised, maximised, moved or resized, one being dragged or sized right now, and one
// hidden since. The trace says what was placed, what was left and why.
#pragma once

#include <optional>
#include <vector>

#include "common/work_slices.h"
#include "platform/session_services.h"
#include "platform/window_services.h"
#include "snapshot/diagnostic_log.h"

namespace orv {

// A window just placed: the placement it was sent and the one it had before.
struct WatchedPlacement {
    WndHandle hWnd = 0;
    WindowPlacement record;
    WindowPlacement before;
    // The placement took it onto another monitor, where its DPI may differ: only then can the
    // system or its program have rescaled it.
    bool changedMonitor = false;
    // What it read when the check last placed it once more; a window that reads the same again
    // did not move for it and is not asked a second time.
    std::optional<WindowPlacement> correctedAt;
};

// What one check did, as its trace line counts it.
struct CheckTally {
    int corrected = 0;    // placements made once more
    int cannotStand = 0;  // still rescaled after the last pass: it cannot stand at its record
    int waiting = 0;      // their programs never got to the placement while the check looked
    int leftToUser = 0;   // changed since their placement, or held in a move or size loop
    int hidden = 0;       // hidden since their placement, left hidden
    bool Any() const {
        return corrected != 0 || cannotStand != 0 || waiting != 0 || leftToUser != 0 || hidden != 0;
    }
};

class CPlacementCheck {
  public:
    // The first look comes this long after the last placement, then one per period.
    static constexpr unsigned kCheckPeriodMs = 500;
    // Looks that may place a window once more; one last look only counts.
    static constexpr int kCorrectionPasses = 2;

    // trace: where the outcome is written while the log is on; null: nowhere.
    CPlacementCheck(WindowServices& windows, SessionServices& session, CDiagnosticLog* trace)
        : m_windows(windows), m_session(session), m_trace(trace) {}
    CPlacementCheck(const CPlacementCheck&) = delete;
    CPlacementCheck& operator=(const CPlacementCheck&) = delete;

    // Adds the windows just placed (a window placed again keeps only its latest record) and
    // starts the looks again from the first.
    void Watch(const std::vector<WatchedPlacement>& placed);
    // A tick of kPlacementCheckTimerId: one look at every window still watched. A window at its
    // record, or gone, is done; one hidden, held by the user or changed since is left and
    // done; one rescaled is placed once more, queued; one still waiting for its program is
    // looked at again, not asked again (its request is queued already).
    void OnCheckTimer();
    // No more looks, and nothing watched: the end of the dialog, or a display layout that
    // changed under the windows placed.
    void Stop();
    void SetSlices(CWorkSlices* slices) { m_slices = slices; }
    // The program's own dialog lays itself out (the panel folds it after it was placed): it is
    // placed with the others but never checked.
    void SetOwnWindow(WndHandle h) { m_ownWindow = h; }

  private:
    // One look at one window; true: it stays watched.
    bool Look(WatchedPlacement& w, bool lastLook);
    // The end of a check: the trace line, when it placed or left any window.
    void Finish();

    WindowServices& m_windows;
    SessionServices& m_session;
    CDiagnosticLog* m_trace;
    WndHandle m_ownWindow = 0;
    std::vector<WatchedPlacement> m_watched;
    TimerHandle m_nCheckTimer = 0;
    int m_nLooks = 0;
    CheckTally m_tally;  // of the check in progress
    CWorkSlices* m_slices = nullptr;
};

}  // namespace orv
