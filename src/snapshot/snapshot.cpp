// The in-memory snapshot: the monitors and windows of the last capture, and their restore.
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "shell/orvandel_dlg.h"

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
    explicit ResponsivenessCache(Platform& platform) : m_platform(platform) {}

    bool IsResponding(WndHandle h) {
        std::uint32_t processId = 0;
        std::uint32_t threadId = 0;
        if (!m_platform.WindowProcess(h, processId, threadId)) return false;  // gone
        const auto known = m_threads.find(threadId);
        if (known != m_threads.end()) return known->second;
        const bool responding = m_platform.IsWindowResponding(h);
        m_threads.emplace(threadId, responding);
        return responding;
    }

private:
    Platform& m_platform;
    std::unordered_map<std::uint32_t, bool> m_threads;
};

}  // namespace

void COrvandelDlg::CaptureSnapshot() {
    LogBatch batch(*this);
    ResetLog();
    m_snapDisplays.clear();
    m_snapWindows.clear();
    BuildDisplayList(m_snapDisplays);
    EnumerateWindows(m_snapWindows);
}

void COrvandelDlg::RestoreSnapshot() {
    LogBatch batch(*this);
    if (m_pLogEdit == 0 || m_snapDisplays.empty()) {
        ShowMessage(u"位置が登録されていません");
        return;
    }
    if (m_bEnableDebugLog) AppendLog(u"\r\n復活\r\n");

    DisplayList currentDisplays;
    BuildDisplayList(currentDisplays);
    if (!DisplaysMatch(m_snapDisplays, currentDisplays)) {
        ShowMessage(u"ディスプレー構成が一致しません");
        return;
    }

    WindowList currentWindows;
    EnumerateWindows(currentWindows);
    const auto index = IndexByHandle(m_snapWindows);
    ResponsivenessCache threads(m_platform);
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
                m_platform.ApplyPlacement(stored.hWnd, stored.placement);
            }
            break;
        }
    }
}

}  // namespace orv
