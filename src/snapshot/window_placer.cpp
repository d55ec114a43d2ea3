#include "snapshot/window_placer.h"

namespace orv {

bool CWindowPlacer::IsResponding(WndHandle h) {
    std::uint32_t processId = 0;
    std::uint32_t threadId = 0;
    if (!m_process.WindowProcess(h, processId, threadId)) return false;  // gone
    const auto known = m_threads.find(threadId);
    if (known != m_threads.end()) return known->second;
    const bool responding = m_windows.IsWindowResponding(h);
    m_threads.emplace(threadId, responding);
    return responding;
}

bool CWindowPlacer::PlaceWindow(WndHandle h, const WindowPlacement& placement) {
    if (!IsResponding(h)) return false;
    m_windows.ApplyPlacement(h, placement);
    return true;
}

}  // namespace orv
