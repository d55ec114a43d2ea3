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
    std::vector<std::uint32_t> processOf(requests.size(), 0);
    std::vector<WndHandle> asked;
    std::unordered_map<std::uint32_t, size_t> threads;
    for (size_t i = 0; i < requests.size(); ++i) {
        // A question for each window: under Wine the server answers it, for another process.
        StepOf(m_slices);
        std::uint32_t threadId = 0;
        if (!m_process.WindowProcess(requests[i].hWnd, processOf[i], threadId)) continue;  // gone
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
    const bool selfElevated = m_process.SelfRunsElevated();
    std::unordered_map<std::uint32_t, bool> elevatedProcesses;
    std::vector<WatchedPlacement> placed;
    placed.reserve(requests.size());
    size_t considered = 0;
    for (size_t i = 0; i < requests.size(); ++i) {
        run.reached = i;
        if (slot[i] == kNoThread) continue;
        // A break comes before the guard's look: a display signal handled in it is seen at once.
        StepOf(m_slices);
        if (m_watch != nullptr && m_watch->LayoutLeftBefore(layout, considered++)) {
            // The layout the records were made for is gone: no window is put back to them,
            // now or by the check.
            m_check.Stop();
            run.stopped = true;
            return run;
        }
        const PlacementRequest& request = requests[i];
        const Reach reach = ReachOf(request, processOf[i], selfElevated, elevatedProcesses);
        if (reach == Reach::kCloaked) ++run.cloaked;
        if (reach == Reach::kElevated) ++run.elevated;
        if (reach != Reach::kPlace) continue;
        WindowPlacement before;
        if (request.current) {
            before = *request.current;
        } else if (!m_windows.ReadPlacement(request.hWnd, before)) {
            continue;  // gone meanwhile
        }
        const bool changedMonitor =
            CrossesMonitors(monitors, before.rcNormalPosition, request.placement.rcNormalPosition);
        // Only the program's own dialog may come to the front: a restore that activated every
        // window it placed would reorder them all and take the focus from the user.
        const WindowPlacement record =
            request.hWnd == m_ownWindow
                ? request.placement
                : WithoutActivation(request.placement, before, changedMonitor);
        // The waiting call waits for the window's thread; a thread that answered in time is
        // expected to handle it promptly, and the budget caps the sum however many there are.
        const bool withinBudget = m_session.TickCountMs() - start < kWaitingBudgetMs;
        if (!Place(request, record, answered[slot[i]] && withinBudget, changedMonitor)) {
            ++run.elevated;
            continue;
        }
        ++run.placed;
        // A window put back to a snapped rectangle stands where its placement does not say:
        // the check, which compares placements, leaves it out.
        if (request.arrangedRect) continue;
        placed.push_back(
            WatchedPlacement{request.hWnd, record, before, changedMonitor, std::nullopt});
    }
    run.reached = run.requested;
    m_check.Watch(placed);
    return run;
}

CWindowPlacer::Reach CWindowPlacer::ReachOf(
    const PlacementRequest& request, std::uint32_t processId, bool selfElevated,
    std::unordered_map<std::uint32_t, bool>& elevatedProcesses) {
    // On another virtual desktop: no documented call moves a window there, and activating it
    // would take the user to that desktop.
    if (m_windows.IsWindowCloaked(request.hWnd)) return Reach::kCloaked;
    // A program without elevation can read an elevated program's windows but not move them.
    if (!selfElevated) {
        auto known = elevatedProcesses.find(processId);
        if (known == elevatedProcesses.end()) {
            known = elevatedProcesses.emplace(processId, m_process.ProcessRunsElevated(processId))
                        .first;
        }
        if (known->second) return Reach::kElevated;
    }
    // Still snapped where it was recorded: a placement would only unsnap it.
    if (request.arrangedRect && m_windows.IsWindowArranged(request.hWnd)) {
        Rect now;
        if (m_windows.WindowRect(request.hWnd, now) && now == *request.arrangedRect) {
            return Reach::kSnappedInPlace;
        }
    }
    return Reach::kPlace;
}

bool CWindowPlacer::Place(const PlacementRequest& request, const WindowPlacement& record,
                          bool waiting, bool changedMonitor) {
    const PlacementAnswer first = waiting ? m_windows.ApplyPlacement(request.hWnd, record)
                                          : m_windows.QueuePlacement(request.hWnd, record);
    if (first == PlacementAnswer::kDenied) return false;
    if (first == PlacementAnswer::kGone) return true;
    // Queued behind the first, the second runs once the first has been carried out, at the
    // window's new DPI.
    if (changedMonitor) m_windows.QueuePlacement(request.hWnd, record);
    // The placement holds the size from before the snap: the window goes on to the rectangle it
    // was snapped to, behind what was queued to it before.
    if (request.arrangedRect) {
        m_windows.MoveWindowRect(request.hWnd, *request.arrangedRect, !waiting || changedMonitor);
    }
    return true;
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
