#include "shell/display_return.h"

#include "common/text.h"
#include "common/timer_ids.h"

namespace orv {

void CDisplayReturn::Configure(bool enabled, std::int32_t settleMs) {
    m_bEnabled = enabled;
    m_nSettleMs = settleMs < 0 ? 0u : static_cast<unsigned>(settleMs);
}

bool CDisplayReturn::IsCapturedLayout(const DisplayList& now) const {
    const DisplayList& captured = m_snapshot.Displays();
    return !now.empty() && now.size() == captured.size() &&
           CDisplayList::DisplaysMatch(captured, now);
}

void CDisplayReturn::Trace(const WString& line) {
    if (m_log.IsEnabled()) m_log.AppendLog(line);
}

void CDisplayReturn::Arm(Phase phase, unsigned periodMs) {
    // One timer for both waits: starting the running id again restarts it.
    m_phase = phase;
    m_nTimer = m_session.StartTimer(kDisplayReturnTimerId, periodMs);
}

void CDisplayReturn::OnDisplaySignal() {
    if (!m_bEnabled || m_snapshot.Displays().empty()) return;
    // Only a read: the layout of this moment tells whether the monitors left the captured
    // ones, however fast they come back. Nothing moves here.
    DisplayList now;
    m_displays.ReadLayoutQuietly(now);
    if (!IsCapturedLayout(now)) m_bReturnPending = true;
    Trace(u"ディスプレー構成変化通知\r\n");
    Arm(Phase::Settling, m_nSettleMs);
}

void CDisplayReturn::OnUnlock() {
    m_bLocked = false;
    OnDisplaySignal();
}

bool CDisplayReturn::OnTimerTick() {
    if (m_nTimer != 0) m_session.StopTimer(m_nTimer);
    m_nTimer = 0;
    const Phase phase = m_phase;
    m_phase = Phase::Idle;
    if (phase == Phase::Idle || !m_bEnabled || m_snapshot.Displays().empty()) return false;
    CDiagnosticLog::Batch batch(m_log);
    if (m_bLocked) {
        // The unlock re-arms the timer.
        Trace(u"ディスプレー構成復帰確認 ロック中のため再配置しません\r\n");
        return false;
    }
    DisplayList now;
    m_displays.ReadLayoutQuietly(now);
    if (phase == Phase::Settling) {
        if (!IsCapturedLayout(now)) {
            Trace(u"ディスプレー構成復帰確認(1回目) 不一致\r\n");
            return false;
        }
        if (!m_bReturnPending) {
            Trace(u"ディスプレー構成復帰確認(1回目) 一致 再配置済み\r\n");
            return false;
        }
        Trace(u"ディスプレー構成復帰確認(1回目) 一致\r\n");
        m_firstRead = now;
        Arm(Phase::Confirming, kConfirmGapMs);
        return false;
    }
    if (!IsCapturedLayout(now) || now != m_firstRead || !m_bReturnPending) {
        Trace(u"ディスプレー構成復帰確認(2回目) 不一致\r\n");
        return false;
    }
    Trace(u"ディスプレー構成復帰確認(2回目) 一致\r\n");
    return true;
}

void CDisplayReturn::NoteRestored(size_t windowsPlaced, bool byReturn) {
    if (!m_bEnabled) return;
    if (byReturn) {
        Trace(u"ディスプレー構成復帰 再配置 " +
              DecimalText(static_cast<std::int64_t>(windowsPlaced)) + u" 件\r\n");
    }
    // A restore onto a layout that is not yet the whole captured one (a missing last monitor
    // passes the restore's comparison) leaves the return to come.
    DisplayList now;
    m_displays.ReadLayoutQuietly(now);
    m_bReturnPending = !IsCapturedLayout(now);
}

void CDisplayReturn::Stop() {
    if (m_nTimer != 0) m_session.StopTimer(m_nTimer);
    m_nTimer = 0;
    m_phase = Phase::Idle;
}

}  // namespace orv
