// The gap between a window placement's normal rectangle and the screen, kept per monitor as the
// platform measured it (platform/win32/placement_gauge.h has the rule and how it is measured).
#pragma once

#include <functional>
#include <vector>

#include "platform/types.h"

namespace orv {

class CPlacementGapCache {
  public:
    // Measures the gap of the monitor in question: normal + gap = screen. False when it cannot.
    using Measure = std::function<bool(Point& gap)>;

    // The gap of the monitor with these rectangles: the one kept for it while its rectangle and
    // work area are those it was measured with; otherwise measure is called and its answer kept
    // (a display or work-area change). False, with gap (0, 0), when the measurement fails;
    // nothing is kept then, so the next call measures again.
    bool GapOf(MonitorHandle monitor, const Rect& monitorRect, const Rect& workArea,
               const Measure& measure, Point& gap);

  private:
    struct Entry {
        MonitorHandle monitor = 0;
        Rect monitorRect;
        Rect workArea;
        Point gap;
    };
    std::vector<Entry> m_entries;
};

}  // namespace orv
