#include "snapshot/snapshot.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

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

// Whether a window's thread answers. A thread that answers for one of its windows answers for
// all of them, so each thread is asked once per restore.
class ResponsivenessCache {
  public:
    ResponsivenessCache(WindowServices& windows, ProcessServices& process)
        : m_windows(windows), m_process(process) {}

    bool IsResponding(WndHandle h) {
        std::uint32_t processId = 0;
        std::uint32_t threadId = 0;
        if (!m_process.WindowProcess(h, processId, threadId)) return false;  // gone
        const auto known = m_threads.find(threadId);
        if (known != m_threads.end()) return known->second;
        const bool responding = m_windows.IsWindowResponding(h);
        m_threads.emplace(threadId, responding);
        return responding;
    }

  private:
    WindowServices& m_windows;
    ProcessServices& m_process;
    std::unordered_map<std::uint32_t, bool> m_threads;
};

}  // namespace

void CSnapshot::CaptureSnapshot() {
    CDiagnosticLog::Batch batch(m_log);
    m_log.ResetLog();
    m_snapDisplays.clear();
    m_snapWindows.clear();
    m_displays.BuildDisplayList(m_snapDisplays);
    m_walk.EnumerateWindows(m_snapWindows);
}

RestoreOutcome CSnapshot::RestoreSnapshot() {
    CDiagnosticLog::Batch batch(m_log);
    if (!m_log.IsBound() || m_snapDisplays.empty()) return RestoreOutcome::NothingCaptured;
    if (m_log.IsEnabled()) m_log.AppendLog(u"\r\n復活\r\n");

    DisplayList currentDisplays;
    m_displays.BuildDisplayList(currentDisplays);
    if (!CDisplayList::DisplaysMatch(m_snapDisplays, currentDisplays)) {
        return RestoreOutcome::LayoutChanged;
    }

    WindowList currentWindows;
    m_walk.EnumerateWindows(currentWindows);
    const auto index = IndexByHandle(m_snapWindows);
    ResponsivenessCache threads(m_windows, m_process);
    for (const WindowEntry& current : currentWindows) {
        // The restore matches by identity: the same handle, title and class as captured. The
        // first stored record in list order wins.
        auto it =
            std::lower_bound(index.begin(), index.end(), std::make_pair(current.hWnd, size_t{0}));
        for (; it != index.end() && it->first == current.hWnd; ++it) {
            const WindowEntry& stored = m_snapWindows[it->second];
            if (stored.title != current.title || stored.className != current.className) continue;
            // A window whose program stopped answering would block the whole dialog.
            if (threads.IsResponding(stored.hWnd)) {
                m_windows.ApplyPlacement(stored.hWnd, stored.placement);
            }
            break;
        }
    }
    return RestoreOutcome::Done;
}

}  // namespace orv
