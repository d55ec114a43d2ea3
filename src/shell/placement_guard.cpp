#include "shell/placement_guard.h"

namespace orv {

bool CPlacementGuard::LayoutLeftBefore(const DisplayList& layout, size_t placedSoFar) {
    const bool due = placedSoFar % kPlacementsBetweenChecks == 0;
    if (!m_bReadNow && !due) return false;
    m_bReadNow = false;
    DisplayList now;
    m_displays.ReadLayoutQuietly(now);
    return !SameMonitors(layout, now);
}

}  // namespace orv
