#include "snapshot/window_placer.h"

#include <cstdint>
#include <unordered_map>

namespace orv {

namespace {

constexpr size_t kNoThread = static_cast<size_t>(-1);

}  // namespace

void CWindowPlacer::PlaceWindows(const std::vector<PlacementRequest>& requests) {
    const std::uint64_t start = m_session.TickCountMs();
    if (m_watch != nullptr) m_watch->BeginPlacing(requests.size());

    // A thread that answers for one of its windows answers for all of them: one window per
    // thread is asked. slot[i] is the position of request i's thread among the asked ones.
    std::vector<size_t> slot(requests.size(), kNoThread);
    std::vector<WndHandle> asked;
    std::unordered_map<std::uint32_t, size_t> threads;
    for (size_t i = 0; i < requests.size(); ++i) {
        std::uint32_t processId = 0;
        std::uint32_t threadId = 0;
        if (!m_process.WindowProcess(requests[i].hWnd, processId, threadId)) continue;  // gone
        const auto known = threads.emplace(threadId, asked.size());
        if (known.second) asked.push_back(requests[i].hWnd);
        slot[i] = known.first->second;
    }
    if (asked.empty()) return;

    // All at once: a slow or stopped thread costs the bound once, not once per thread.
    std::vector<bool> answered;
    m_windows.AskWindowsToAnswer(asked, kAnswerBoundMs, answered);
    answered.resize(asked.size(), false);

    for (size_t i = 0; i < requests.size(); ++i) {
        if (slot[i] == kNoThread) continue;
        if (m_watch != nullptr && m_watch->ShouldStopBefore(i)) return;
        const PlacementRequest& request = requests[i];
        // The waiting call waits for the window's thread; a thread that answered in time is
        // expected to handle it promptly, and the budget caps the sum however many there are.
        const bool withinBudget = m_session.TickCountMs() - start < kWaitingBudgetMs;
        if (answered[slot[i]] && withinBudget) {
            m_windows.ApplyPlacement(request.hWnd, request.placement);
        } else {
            m_windows.QueuePlacement(request.hWnd, request.placement);
        }
    }
}

}  // namespace orv
