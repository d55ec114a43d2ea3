#include "shell/display_return.h"

#include <algorithm>

#include "common/text.h"
#include "common/timer_ids.h"

namespace orv {

namespace {

// The shortest period a window timer has (USER_TIMER_MINIMUM).
constexpr unsigned kShortestTimerMs = 10;

}  // namespace

void CDisplayReturn::Configure(bool enabled, std::int32_t settleMs) {
    m_bEnabled = enabled;
    m_nSettleMs = settleMs < 0 ? 0u : static_cast<unsigned>(settleMs);
}

void CDisplayReturn::Trace(const WString& line) {
    if (m_log.IsEnabled()) m_log.AppendLog(line);
}

void CDisplayReturn::Keep(const LayoutReading& layout, const WindowList& windows, bool current) {
    if (!m_bEnabled || layout.displays.empty()) return;
    m_memory.Keep(layout, windows, current);
}

void CDisplayReturn::Arm(Phase phase, unsigned periodMs) {
    // One timer for both waits: starting the running id again restarts it.
    m_phase = phase;
    m_nTimer = m_session.StartTimer(kDisplayReturnTimerId, std::max(periodMs, kShortestTimerMs));
}

void CDisplayReturn::ArmSettling() {
    const std::uint64_t now = m_session.TickCountMs();
    if (m_phase == Phase::Idle) m_nFirstChangeAt = now;
    const std::uint64_t latest = m_nFirstChangeAt + m_nSettleMs + kLongestExtraWaitMs;
    const std::uint64_t left = latest > now ? latest - now : 0;
    Arm(Phase::Settling, static_cast<unsigned>(std::min<std::uint64_t>(m_nSettleMs, left)));
}

void CDisplayReturn::OnLayoutChanged(const LayoutReading& now) {
    if (!m_bEnabled) return;
    m_memory.NoteCurrent(now);
    if (m_memory.Empty()) return;
    Trace(u"ディスプレー構成変化通知\r\n");
    ArmSettling();
}

void CDisplayReturn::OnUnlock() {
    m_bLocked = false;
    if (!m_bEnabled || m_memory.Empty()) return;
    ArmSettling();
}

std::optional<KeptLayout> CDisplayReturn::OnTimerTick() {
    if (m_nTimer != 0) m_session.StopTimer(m_nTimer);
    m_nTimer = 0;
    const Phase phase = m_phase;
    m_phase = Phase::Idle;
    if (phase == Phase::Idle || !m_bEnabled) return std::nullopt;
    CDiagnosticLog::Batch batch(m_log);
    if (m_bLocked) {
        Trace(u"ディスプレー構成復帰確認 ロック中のため再配置しません\r\n");
        return std::nullopt;
    }
    const LayoutReading now = m_displays.ReadLayoutWithWorkAreas();
    const KeptLayout* kept = m_memory.Find(now);
    if (phase == Phase::Settling) {
        if (kept == nullptr) {
            Trace(u"ディスプレー構成復帰確認(1回目) 記憶した構成 " +
                  DecimalText(static_cast<std::int64_t>(m_memory.Size())) +
                  u" 件のどれとも不一致\r\n");
            return std::nullopt;
        }
        if (!kept->leftSince) {
            Trace(u"ディスプレー構成復帰確認(1回目) 一致 再配置済み\r\n");
            return std::nullopt;
        }
        Trace(u"ディスプレー構成復帰確認(1回目) 一致\r\n");
        m_firstRead = now;
        Arm(Phase::Confirming, kConfirmGapMs);
        return std::nullopt;
    }
    if (kept == nullptr || !kept->leftSince || !SameLayout(now, m_firstRead)) {
        Trace(u"ディスプレー構成復帰確認(2回目) 不一致\r\n");
        return std::nullopt;
    }
    Trace(u"ディスプレー構成復帰確認(2回目) 一致\r\n");
    return *kept;
}

void CDisplayReturn::NoteHome(const LayoutReading& layout) {
    m_memory.MarkHome(layout);
}

void CDisplayReturn::Stop() {
    if (m_nTimer != 0) m_session.StopTimer(m_nTimer);
    m_nTimer = 0;
    m_phase = Phase::Idle;
}

}  // namespace orv
