#include "snapshot/snapshot.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "snapshot/window_placer.h"

namespace orv {

namespace {

// The stored records ordered by handle, keeping list order among equal handles, so that each
// current window finds its record without a scan of the whole list.
std::vector<std::pair<WndHandle, size_t>> IndexByHandle(const WindowList& windows) {
    std::vector<std::pair<WndHandle, size_t>> index;
    index.reserve(windows.size());
    for (size_t i = 0; i < windows.size(); ++i) index.emplace_back(windows[i].hWnd, i);
    std::sort(index.begin(), index.end());
    return index;
}

std::optional<Rect> ArrangedRectOf(const WindowEntry& record) {
    if (!record.isWindowArranged) return std::nullopt;
    return record.arrangedRect;
}

}  // namespace

void CSnapshot::CaptureSnapshot() {
    CDiagnosticLog::Batch batch(m_log);
    m_log.ResetLog();
    m_snapDisplays.clear();
    m_snapWindows.clear();
    m_displays.BuildDisplayList(m_snapDisplays);
    m_walk.EnumerateWindows(m_snapWindows);
}

RestoreResult CSnapshot::RestoreSnapshot() {
    CDiagnosticLog::Batch batch(m_log);
    RestoreResult result;
    if (!m_log.IsBound() || m_snapDisplays.empty()) {
        result.outcome = RestoreOutcome::NothingCaptured;
        return result;
    }
    if (m_log.IsEnabled()) m_log.AppendLog(u"\r\n復活\r\n");

    m_displays.BuildDisplayList(result.displays);
    if (!CDisplayList::DisplaysMatch(m_snapDisplays, result.displays)) {
        result.outcome = RestoreOutcome::LayoutChanged;
        return result;
    }

    WindowList currentWindows;
    m_walk.EnumerateWindows(currentWindows);
    const auto index = IndexByHandle(m_snapWindows);
    std::vector<PlacementRequest> requests;
    for (const WindowEntry& current : currentWindows) {
        // The restore matches by identity: the same handle, title and class as captured. The
        // first stored record in list order wins.
        auto it =
            std::lower_bound(index.begin(), index.end(), std::make_pair(current.hWnd, size_t{0}));
        for (; it != index.end() && it->first == current.hWnd; ++it) {
            const WindowEntry& stored = m_snapWindows[it->second];
            if (stored.title != current.title || stored.className != current.className) continue;
            requests.push_back(PlacementRequest{stored.hWnd, stored.placement, current.placement,
                                                ArrangedRectOf(stored)});
            break;
        }
    }
    result.run = m_placer.PlaceWindows(requests, result.displays);
    return result;
}

PlacementRun CSnapshot::RestoreWindows(const WindowList& records, const DisplayList& layout) {
    // Read as the walk reads them, so that a title longer than the walk keeps compares as it
    // was recorded.
    auto texts = std::make_unique<CWindowTexts>();
    std::vector<PlacementRequest> requests;
    for (const WindowEntry& record : records) {
        m_walk.StepSlices();
        if (!m_walk.StillShowsAsRecorded(record, *texts)) continue;
        requests.push_back(
            PlacementRequest{record.hWnd, record.placement, std::nullopt, ArrangedRectOf(record)});
    }
    return m_placer.PlaceWindows(requests, layout);
}

}  // namespace orv
