// The check after a restore or an apply: once the windows have had time to carry out their
// placements, every window that does not stand where its record says is placed once more, at
// most twice, and never with a call that waits for its program. A window may miss its record
// because the system rescaled it on a monitor of another DPI, or because it adjusted itself;
// one that cannot stand there at all (a dialog of fixed size, a window that refuses) is left
// after the last pass, and the trace says how many.
#pragma once

#include <vector>

#include "platform/session_services.h"
#include "platform/window_services.h"
#include "snapshot/diagnostic_log.h"

namespace orv {

// A window just placed: the placement it was sent and the one it had before.
struct WatchedPlacement {
    WndHandle hWnd = 0;
    WindowPlacement record;
    WindowPlacement before;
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
    // A tick of kPlacementCheckTimerId: one look at every window still watched, one
    // ReadPlacement each. A window at its record, or gone, is done. One that moved but not to
    // its record is placed once more, queued. One that has not moved since its placement was
    // asked for is still waiting for its program, which has that request queued already: it is
    // not asked again.
    void OnCheckTimer();
    // No more looks, and nothing watched: the end of the dialog, or a display layout that
    // changed under the windows placed.
    void Stop();
    // The program's own dialog lays itself out (the panel folds it after it was placed): it is
    // placed with the others but never checked.
    void SetOwnWindow(WndHandle h) { m_ownWindow = h; }

  private:
    // The end of a check: the trace line, when it placed or left any window.
    void Finish(int left);

    WindowServices& m_windows;
    SessionServices& m_session;
    CDiagnosticLog* m_trace;
    WndHandle m_ownWindow = 0;
    std::vector<WatchedPlacement> m_watched;
    TimerHandle m_nCheckTimer = 0;
    int m_nLooks = 0;
    int m_nCorrected = 0;  // placed once more in this check
};

}  // namespace orv
