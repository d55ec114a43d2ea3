#include "platform/placement_gap_cache.h"

#include <algorithm>

namespace orv {

namespace {

bool SameRectangles(const GapMonitor& a, const GapMonitor& b) {
    return a.handle == b.handle && a.monitorRect == b.monitorRect && a.workArea == b.workArea;
}

Rect Shifted(const Rect& r, Point by) {
    return Rect{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

}  // namespace

Point WorkAreaGap(const GapMonitor& monitor) {
    return Point{monitor.workArea.left - monitor.monitorRect.left,
                 monitor.workArea.top - monitor.monitorRect.top};
}

GapAnswer CPlacementGapCache::GapOf(const GapMonitor& monitor, const Measure& measure) {
    GapAnswer answer;
    answer.gap = kDefaultGap;
    const Point bar = WorkAreaGap(monitor);
    if (bar == Point{0, 0}) return answer;  // kNoBar: both gaps are the same

    auto kept = std::find_if(m_entries.begin(), m_entries.end(), [&monitor](const Entry& e) {
        return e.monitor.handle == monitor.handle;
    });
    if (kept != m_entries.end() && !SameRectangles(kept->monitor, monitor)) {
        m_entries.erase(kept);  // a display or work-area change: measured again
        kept = m_entries.end();
    }
    if (kept != m_entries.end() && kept->measured) {
        answer.gap = kept->gap;
        answer.source = GapSource::kKept;
        return answer;
    }

    Point measured;
    if (!measure(measured)) {
        answer.source = GapSource::kFailed;
    } else if (measured != Point{0, 0} && measured != bar) {
        answer.source = GapSource::kDiscarded;
        answer.discarded = measured;
    } else {
        answer.source = GapSource::kMeasured;
        answer.gap = measured;
        if (kept != m_entries.end()) m_entries.erase(kept);
        m_entries.push_back(Entry{monitor, true, measured});
        return answer;
    }
    answer.firstFailure = kept == m_entries.end();
    if (answer.firstFailure) m_entries.push_back(Entry{monitor, false, kDefaultGap});
    return answer;
}

bool NormalToScreenOffset(GapMonitors& monitors, const Rect& normal, const Rect* current,
                          const std::function<Point(const GapMonitor&)>& gapOf, Point& offset) {
    offset = Point{0, 0};
    // The gap of m when m holds normal shifted by it; false otherwise.
    const auto holdsShifted = [&](const GapMonitor& m, Point& gap) {
        gap = gapOf(m);
        GapMonitor holder;
        return monitors.MonitorHolding(Shifted(normal, gap), holder) && holder.handle == m.handle;
    };

    if (current != nullptr) {
        GapMonitor holder;
        if (monitors.MonitorHolding(*current, holder)) {
            const Point gap = gapOf(holder);
            if (Shifted(normal, gap) == *current) {
                offset = gap;
                return true;
            }
        }
    }

    GapMonitor asGiven;
    if (!monitors.MonitorHolding(normal, asGiven)) return false;
    Point gap;
    if (holdsShifted(asGiven, gap)) {
        offset = gap;
        return true;
    }
    const Point fallback = gap;
    std::vector<GapMonitor> all;
    monitors.ListMonitors(all);
    for (const GapMonitor& m : all) {
        if (m.handle == asGiven.handle) continue;
        // Only a monitor that holds normal shifted by its bar can fit (with no gap, normal
        // itself lies on asGiven): the others are not measured.
        GapMonitor holder;
        if (!monitors.MonitorHolding(Shifted(normal, WorkAreaGap(m)), holder) ||
            holder.handle != m.handle) {
            continue;
        }
        if (holdsShifted(m, gap)) {
            offset = gap;
            return true;
        }
    }
    offset = fallback;
    return true;
}

}  // namespace orv
