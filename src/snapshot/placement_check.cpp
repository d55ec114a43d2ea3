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

bool CPlacementCheck::Look(WatchedPlacement& w, bool lastLook) {
    WindowPlacement now;
    if (!m_windows.ReadPlacement(w.hWnd, now)) return false;  // closed meanwhile
    if (StandsAtRecord(now, w.record)) return false;
    // Its program hid it (a program that goes to the tray): shown again, it would come back.
    if (!m_windows.IsWindowVisible(w.hWnd)) {
        ++m_tally.hidden;
        return false;
    }
    // The user holds it right now, or sent it to another virtual desktop: whatever it reads is
    // where the user wants it.
    if (m_windows.IsInMoveSizeLoop(w.hWnd) || m_windows.IsWindowCloaked(w.hWnd)) {
        ++m_tally.leftToUser;
        return false;
    }
    switch (DriftOf(now, w.record, w.before, w.changedMonitor)) {
        case PlacementDrift::kChangedSince:
            ++m_tally.leftToUser;
            return false;
        case PlacementDrift::kWaiting:
            if (lastLook) ++m_tally.waiting;
            return !lastLook;
        case PlacementDrift::kRescaled:
            if (lastLook) {
                ++m_tally.cannotStand;
                return false;
            }
            if (w.correctedAt != now) {
                m_windows.QueuePlacement(w.hWnd, w.record);
                ++m_tally.corrected;
                w.correctedAt = now;
            }
            return true;
    }
    return false;
}

void CPlacementCheck::OnCheckTimer() {
    if (m_nCheckTimer == 0) return;  // a tick that was already due when the check ended
    ++m_nLooks;
    const bool lastLook = m_nLooks > kCorrectionPasses;
    size_t kept = 0;
    for (WatchedPlacement& w : m_watched) {
        StepOf(m_slices);
        if (Look(w, lastLook)) m_watched[kept++] = w;
    }
    m_watched.resize(kept);
    if (m_watched.empty() || lastLook) Finish();
}

void CPlacementCheck::Stop() {
    if (m_nCheckTimer != 0) m_session.StopTimer(m_nCheckTimer);
    m_nCheckTimer = 0;
    m_watched.clear();
    m_tally = CheckTally{};
}

void CPlacementCheck::Finish() {
    const CheckTally tally = m_tally;
    Stop();
    if (m_trace == nullptr || !m_trace->IsEnabled() || !tally.Any()) return;
    m_trace->AppendLog(u"位置確認 再配置 " + DecimalText(tally.corrected) +
                       u" 個, 記録の位置にないウインド " + DecimalText(tally.cannotStand) +
                       u" 個, プログラム待ちのウインド " + DecimalText(tally.waiting) +
                       u" 個, 利用者に任せたウインド " + DecimalText(tally.leftToUser) +
                       u" 個, 隠されたウインド " + DecimalText(tally.hidden) + u" 個\r\n");
}

}  // namespace orv
