// The optional restore when the monitors come back: a monitor that sleeps, a laptop that is
// docked again, a remote session that ends. The system moves the windows of a missing monitor
// onto another one and leaves them there when it returns; with the option on, the snapshot is
// restored by itself once the captured layout is back and has been quiet for a while.
//
// Nothing is ever moved from inside a change signal, since the system is moving windows itself
// at that moment: every signal only re-arms one settle timer. When it fires, the layout is read
// twice a second apart; only when both reads give back the captured layout is the snapshot
// restored, once per return. While the session is locked nothing is restored.
#pragma once

#include <cstdint>

#include "platform/session_services.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/display_list.h"
#include "snapshot/snapshot.h"

namespace orv {

class CDisplayReturn {
  public:
    // The gap between the two reads of the layout.
    static constexpr unsigned kConfirmGapMs = 1000;

    CDisplayReturn(SessionServices& session, CDiagnosticLog& log, CDisplayList& displays,
                   const CSnapshot& snapshot)
        : m_session(session), m_log(log), m_displays(displays), m_snapshot(snapshot) {}
    CDisplayReturn(const CDisplayReturn&) = delete;
    CDisplayReturn& operator=(const CDisplayReturn&) = delete;

    // The options as read at start; a negative settle time counts as none.
    void Configure(bool enabled, std::int32_t settleMs);
    bool Enabled() const { return m_bEnabled; }

    // A display-change signal: re-arms the settle timer, and notes whether the layout has left
    // the captured one, so that its return is restored.
    void OnDisplaySignal();
    void OnLock() { m_bLocked = true; }
    // The unlock counts as a signal.
    void OnUnlock();
    // The settle timer's tick. True: the captured layout is back, read twice; restore now.
    bool OnTimerTick();

    // The snapshot was restored (by the return, the button or the unlock) or replaced by a
    // capture: the layout as it is now is the one the windows were put on.
    void NoteRestored(size_t windowsPlaced, bool byReturn);
    void NoteCaptured() { m_bReturnPending = false; }
    void Stop();

    bool ReturnPending() const { return m_bReturnPending; }
    bool Locked() const { return m_bLocked; }

  private:
    enum class Phase { Idle, Settling, Confirming };

    // The layout is the captured one: the same monitors, none missing. A removed last
    // monitor passes the restore's own comparison, but a return is only a return when it is
    // complete.
    bool IsCapturedLayout(const DisplayList& now) const;
    void Arm(Phase phase, unsigned periodMs);
    void Trace(const WString& line);

    SessionServices& m_session;
    CDiagnosticLog& m_log;
    CDisplayList& m_displays;
    const CSnapshot& m_snapshot;
    bool m_bEnabled = false;
    unsigned m_nSettleMs = 3000;
    bool m_bLocked = false;
    bool m_bReturnPending = false;
    Phase m_phase = Phase::Idle;
    TimerHandle m_nTimer = 0;
    DisplayList m_firstRead;
};

}  // namespace orv
