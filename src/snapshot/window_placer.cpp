#include "snapshot/window_placer.h"

#include <cstdint>
#include <unordered_map>

#include "snapshot/placement_rules.h"

namespace orv {

namespace {

constexpr size_t kNoThread = static_cast<size_t>(-1);

}  // namespace

PlacementRun CWindowPlacer::PlaceWindows(const std::vector<PlacementRequest>& requests,
                                         const DisplayList& layout) {
    const std::uint64_t start = m_session.TickCountMs();
    PlacementRun run;
    run.requested = requests.size();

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
    if (asked.empty()) {
        run.reached = run.requested;
        return run;
    }

    // All at once: a slow or stopped thread costs the bound once, not once per thread.
    std::vector<bool> answered;
    m_windows.AskWindowsToAnswer(asked, kAnswerBoundMs, answered);
    answered.resize(asked.size(), false);

    const std::vector<Rect> monitors = MonitorRects();
    std::vector<WatchedPlacement> placed;
    placed.reserve(requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        run.reached = i;
        if (slot[i] == kNoThread) continue;
        if (m_watch != nullptr && m_watch->LayoutLeftBefore(layout, placed.size())) {
            // The layout the records were made for is gone: no window is put back to them,
            // now or by the check.
            m_check.Stop();
            run.stopped = true;
            return run;
        }
        const PlacementRequest& request = requests[i];
        WindowPlacement before;
        if (request.current) {
            before = *request.current;
        } else if (!m_windows.ReadPlacement(request.hWnd, before)) {
            continue;  // gone meanwhile
        }
        // The waiting call waits for the window's thread; a thread that answered in time is
        // expected to handle it promptly, and the budget caps the sum however many there are.
        const bool withinBudget = m_session.TickCountMs() - start < kWaitingBudgetMs;
        if (answered[slot[i]] && withinBudget) {
            m_windows.ApplyPlacement(request.hWnd, request.placement);
        } else {
            m_windows.QueuePlacement(request.hWnd, request.placement);
        }
        // Queued behind the first, the second runs once the first has been carried out, at the
        // window's new DPI.
        const bool changedMonitor =
            CrossesMonitors(monitors, before.rcNormalPosition, request.placement.rcNormalPosition);
        if (changedMonitor) m_windows.QueuePlacement(request.hWnd, request.placement);
        placed.push_back(WatchedPlacement{request.hWnd, request.placement, before, changedMonitor,
                                          std::nullopt});
    }
    run.reached = run.requested;
    run.placed = placed.size();
    m_check.Watch(placed);
    return run;
}

std::vector<Rect> CWindowPlacer::MonitorRects() {
    std::vector<Rect> monitors;
    m_windows.EnumerateMonitors([&monitors](MonitorHandle, const Rect& r) {
        monitors.push_back(r);
        return true;
    });
    return monitors;
}

}  // namespace orv
