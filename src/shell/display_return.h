// The optional restore when the monitors come back: a monitor that sleeps, a laptop that is
// docked again, a remote session that ends. The system moves the windows of a missing monitor
// onto another one and leaves them there when it returns; with the option on, the windows of
// each layout are kept (CLayoutMemory), and once a layout is back and has been quiet for a
// while, its own windows are put back by themselves, once per return.
//
// Nothing is ever moved from inside a change, since the system is moving windows itself at that
// moment: a change only re-arms one settle timer. When it fires, the layout is read twice a
// second apart; only when both reads give back a layout kept, and left since, are its windows
// restored. Changes that never stop are waited for at most kLongestExtraWaitMs beyond the
// settle time after the first of them; the decision is then made on what is read. While the
// session is locked nothing is restored; the unlock arms the wait again.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/session_services.h"
#include "shell/layout_memory.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/display_list.h"

namespace orv {

class CDisplayReturn {
  public:
    // The gap between the two reads of the layout.
    static constexpr unsigned kConfirmGapMs = 1000;
    // The longest the first read is put off beyond the settle time by changes that keep coming.
    static constexpr unsigned kLongestExtraWaitMs = 10000;

    CDisplayReturn(SessionServices& session, CDiagnosticLog& log, CDisplayList& displays)
        : m_session(session), m_log(log), m_displays(displays) {}
    CDisplayReturn(const CDisplayReturn&) = delete;
    CDisplayReturn& operator=(const CDisplayReturn&) = delete;

    // The options as read at start; a negative settle time counts as none.
    void Configure(bool enabled, std::int32_t settleMs);
    bool Enabled() const { return m_bEnabled; }

    // Windows as they stand on layout: a capture's, or what an apply left. current: layout is
    // the one on the screen now; false: the windows were placed for a layout that has been left
    // meanwhile (an apply stopped by a change), so they come back when it returns.
    void Keep(const LayoutReading& layout, const WindowList& windows, bool current = true);
    // The monitors were read and are not what they were at the reading before.
    void OnLayoutChanged(const LayoutReading& now);
    void OnLock() { m_bLocked = true; }
    // The unlock re-arms the wait, whatever changed while the session was locked.
    void OnUnlock();
    // The settle timer's tick. The windows to put back now, with their layout, read twice;
    // empty: nothing to restore (the trace says why).
    std::optional<KeptLayout> OnTimerTick();
    // The windows of layout were put back (by the return, the button or the unlock).
    void NoteHome(const LayoutReading& layout);
    void Stop();

    const CLayoutMemory& Memory() const { return m_memory; }
    bool Locked() const { return m_bLocked; }

  private:
    enum class Phase { Idle, Settling, Confirming };

    // The settle wait, shortened so that the first read comes no later than the longest wait
    // after the first change of this episode.
    void ArmSettling();
    void Arm(Phase phase, unsigned periodMs);
    void Trace(const WString& line);

    SessionServices& m_session;
    CDiagnosticLog& m_log;
    CDisplayList& m_displays;
    CLayoutMemory m_memory;
    bool m_bEnabled = false;
    unsigned m_nSettleMs = 3000;
    bool m_bLocked = false;
    Phase m_phase = Phase::Idle;
    TimerHandle m_nTimer = 0;
    std::uint64_t m_nFirstChangeAt = 0;  // of the episode in progress
    LayoutReading m_firstRead;
};

}  // namespace orv
