#include "platform/placement_gap_cache.h"

#include <algorithm>
#include <cstdint>

namespace orv {

namespace {

bool SameRectangles(const GapMonitor& a, const GapMonitor& b) {
    return a.handle == b.handle && a.monitorRect == b.monitorRect && a.workArea == b.workArea;
}

// Saturated at the ends of the 32-bit range, which a stored record's rectangle may reach.
std::int32_t ShiftedBy(std::int32_t v, std::int32_t by) {
    const std::int64_t sum = std::int64_t{v} + by;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

Rect Shifted(const Rect& r, Point by) {
    return Rect{ShiftedBy(r.left, by.x), ShiftedBy(r.top, by.y), ShiftedBy(r.right, by.x),
                ShiftedBy(r.bottom, by.y)};
}

// In 64 bits: a stored record's rectangle is outside input and may hold any 32-bit values.
bool CouldBeShifted(const Rect& from, const Rect& to) {
    const auto width = [](const Rect& r) { return std::int64_t{r.right} - r.left; };
    const auto height = [](const Rect& r) { return std::int64_t{r.bottom} - r.top; };
    return width(to) == width(from) && height(to) == height(from) && to.left >= from.left &&
           to.top >= from.top;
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
    GapMonitor asGiven;  // the monitor that holds normal itself
    // The gap of m when m holds normal shifted by it; false otherwise. Without a gap, normal
    // itself is shifted, and its holder is known already: no system call is made for it.
    const auto holdsShifted = [&](const GapMonitor& m, Point& gap) {
        gap = gapOf(m);
        if (gap == Point{0, 0}) return m.handle == asGiven.handle;
        GapMonitor holder;
        return monitors.MonitorHolding(Shifted(normal, gap), holder) && holder.handle == m.handle;
    };

    // A shift keeps the size, and no gap is negative (a work area lies inside its monitor): a
    // window of another size, or up or left of normal, cannot stand at normal shifted by a gap,
    // and its monitor is not looked up.
    if (current != nullptr && CouldBeShifted(normal, *current)) {
        GapMonitor holder;
        if (monitors.MonitorHolding(*current, holder)) {
            const Point gap = gapOf(holder);
            if (Shifted(normal, gap) == *current) {
                offset = gap;
                return true;
            }
        }
    }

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
