/*
 * Ends a placing run when the monitor layout no longer equals the baseline read by BeginPlacing.
 * ShouldStopBefore compares the two at intervals or after a display signal, and a stop stays
 * flagged until TakeStop collects it.
 */
#include "shell/placement_guard.h"

#include "common/text.h"

namespace orv {

void CPlacementGuard::BeginPlacing(size_t count) {
    m_baseline.clear();
    m_displays.ReadLayoutQuietly(m_baseline);
    m_bPlacing = true;
    m_bCheckNow = false;
    m_bStopped = false;
    m_nCount = count;
    m_nPlaced = count;
}

bool CPlacementGuard::ShouldStopBefore(size_t index) {
    if (!m_bPlacing) return false;
    // A run ends without telling: the last index asked about closes it.
    if (index + 1 >= m_nCount) m_bPlacing = false;
    // Index 0 is not due, as the baseline is fresh; a run of 40 looks before 16 and 32.
    const bool due = index > 0 && index % kPlacementsBetweenChecks == 0;
    if (!m_bCheckNow && !due) return false;
    m_bCheckNow = false;
    DisplayList now;
    m_displays.ReadLayoutQuietly(now);
    if (now == m_baseline) return false;

    m_bPlacing = false;
    m_bStopped = true;
    m_nPlaced = index;
    if (m_log.IsEnabled()) {
        m_log.AppendLog(u"配置中にディスプレー構成が変化しました 残り " +
                        DecimalText(static_cast<std::int64_t>(m_nCount - index)) +
                        u" 件は配置しません\r\n");
    }
    return true;
}

bool CPlacementGuard::TakeStop() {
    const bool stopped = m_bStopped;
    m_bStopped = false;
    return stopped;
}

}  // namespace orv
