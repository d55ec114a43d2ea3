#include "snapshot/placement_check.h"

#include <unordered_map>

#include "common/text.h"
#include "common/timer_ids.h"
#include "snapshot/placement_rules.h"

namespace orv {

void CPlacementCheck::Watch(const std::vector<WatchedPlacement>& placed) {
    if (placed.empty()) return;
    std::unordered_map<WndHandle, size_t> known;
    for (size_t i = 0; i < m_watched.size(); ++i) known.emplace(m_watched[i].hWnd, i);
    for (const WatchedPlacement& w : placed) {
        if (w.hWnd == m_ownWindow) continue;
        const auto it = known.find(w.hWnd);
        if (it != known.end()) {
            m_watched[it->second] = w;
        } else {
            known.emplace(w.hWnd, m_watched.size());
            m_watched.push_back(w);
        }
    }
    if (m_watched.empty()) return;  // only the program's own dialog
    m_nLooks = 0;
    // Starting a running timer restarts it: the first look comes a period after this placement.
    m_nCheckTimer = m_session.StartTimer(kPlacementCheckTimerId, kCheckPeriodMs);
    if (m_nCheckTimer == 0) m_watched.clear();  // no timer, no looks: nothing to keep
}

void CPlacementCheck::OnCheckTimer() {
    if (m_nCheckTimer == 0) return;  // a tick that was already due when the check ended
    ++m_nLooks;
    const bool lastLook = m_nLooks > kCorrectionPasses;
    size_t kept = 0;
    for (WatchedPlacement& w : m_watched) {
        WindowPlacement now;
        if (!m_windows.ReadPlacement(w.hWnd, now)) continue;  // closed meanwhile
        if (StandsAtRecord(now, w.record)) continue;
        if (!lastLook && now != w.before) {
            m_windows.QueuePlacement(w.hWnd, w.record);
            ++m_nCorrected;
            w.before = now;
        }
        m_watched[kept++] = w;
    }
    m_watched.resize(kept);
    if (m_watched.empty() || lastLook) Finish(static_cast<int>(m_watched.size()));
}

void CPlacementCheck::Stop() {
    if (m_nCheckTimer != 0) m_session.StopTimer(m_nCheckTimer);
    m_nCheckTimer = 0;
    m_watched.clear();
}

void CPlacementCheck::Finish(int left) {
    const int corrected = m_nCorrected;
    m_nCorrected = 0;
    Stop();
    if (m_trace == nullptr || !m_trace->IsEnabled()) return;
    if (corrected == 0 && left == 0) return;
    m_trace->AppendLog(u"位置確認 再配置 " + DecimalText(corrected) +
                       u" 個, 記録の位置にないウインド " + DecimalText(left) + u" 個\r\n");
}

}  // namespace orv
