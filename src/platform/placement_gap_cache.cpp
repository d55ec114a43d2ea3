#include "platform/placement_gap_cache.h"

#include <algorithm>

namespace orv {

bool CPlacementGapCache::GapOf(MonitorHandle monitor, const Rect& monitorRect, const Rect& workArea,
                               const Measure& measure, Point& gap) {
    gap = Point{0, 0};
    const auto kept = std::find_if(m_entries.begin(), m_entries.end(),
                                   [monitor](const Entry& e) { return e.monitor == monitor; });
    if (kept != m_entries.end() && kept->monitorRect == monitorRect && kept->workArea == workArea) {
        gap = kept->gap;
        return true;
    }
    Point measured;
    if (!measure(measured)) return false;
    const Entry fresh{monitor, monitorRect, workArea, measured};
    if (kept != m_entries.end()) {
        *kept = fresh;
    } else {
        m_entries.push_back(fresh);
    }
    gap = measured;
    return true;
}

}  // namespace orv
