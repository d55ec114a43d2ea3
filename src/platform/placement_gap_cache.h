// The gap between a window placement's normal rectangle and the screen, kept per monitor as the
// platform measured it, and the rule that tells which monitor's gap a placement takes
// (platform/win32/placement_gauge.h has how the Win32 layer measures and why).
//
// Portable, so that the rule is tested on Linux; only the Win32 layer uses it.
#pragma once

#include <functional>
#include <vector>

#include "platform/types.h"

namespace orv {

// One monitor as the rule sees it.
struct GapMonitor {
    MonitorHandle handle = 0;
    Rect monitorRect;
    Rect workArea;
};

// The offset of the work area's top-left corner from the monitor's: the gap of a system that
// counts placements from the work area. The only other gap a system may have is none.
Point WorkAreaGap(const GapMonitor& monitor);

// How a gap was obtained.
enum class GapSource {
    kNoBar,      // no bar at the monitor's left or top: both allowed gaps are (0, 0)
    kKept,       // measured before with the same rectangles
    kMeasured,   // measured now and kept
    kFailed,     // the measurement failed: the default (0, 0)
    kDiscarded,  // the measurement gave neither allowed gap: discarded, the default (0, 0)
};

struct GapAnswer {
    Point gap;
    GapSource source = GapSource::kNoBar;
    Point discarded;            // what a discarded measurement gave
    bool firstFailure = false;  // kFailed or kDiscarded, and not reported yet for this monitor
};

class CPlacementGapCache {
  public:
    // Measures the gap of the monitor in question: normal + gap = screen. False when it cannot.
    using Measure = std::function<bool(Point& gap)>;

    // The default where the gap cannot be known: none. The Win32 layer converts a placement
    // itself only where the system refused SetWindowPlacement for another program's window,
    // and the one system known to do that (Wine) keeps placements in screen coordinates; the
    // rectangle is then placed as it was read.
    static constexpr Point kDefaultGap{0, 0};

    // The gap of the monitor: (0, 0) without a bar at its left or top (nothing is measured);
    // the one kept for it while its rectangle and work area are those it was measured with;
    // otherwise measure is called, and its answer is kept when it is one of the two gaps the
    // monitor allows, (0, 0) or WorkAreaGap. A failed or discarded measurement answers the
    // default and keeps nothing, so the next call measures again; it is marked firstFailure
    // once per monitor and rectangles, for a single line in the trace.
    GapAnswer GapOf(const GapMonitor& monitor, const Measure& measure);

  private:
    struct Entry {
        GapMonitor monitor;
        bool measured = false;  // else only a failure reported for these rectangles
        Point gap;
    };
    std::vector<Entry> m_entries;
};

// What the rule asks of the window system.
class GapMonitors {
  public:
    virtual ~GapMonitors() = default;
    // The monitor a screen rectangle lies on, as the system picks the work area of a placement:
    // the one with the largest area of intersection, the primary when it meets none. False
    // when there is no monitor.
    virtual bool MonitorHolding(const Rect& screen, GapMonitor& out) = 0;
    // Every monitor, in the system's order.
    virtual void ListMonitors(std::vector<GapMonitor>& out) = 0;
};

// The offset from a placement's normal rectangle to the screen rectangle it stands for. The
// system reads a placement as screen - gap(m) with m the monitor holding the screen rectangle,
// so the answer is a gap g of a monitor m that holds normal + g: first the window's current
// rectangle when it reads back as normal (a window left where its placement says), then the
// monitor holding the rectangle as given, then the others in the system's order. When none
// fits, the gap of the monitor holding the rectangle as given. gapOf gives a monitor's gap.
// False, with (0, 0), when there is no monitor.
bool NormalToScreenOffset(GapMonitors& monitors, const Rect& normal, const Rect* current,
                          const std::function<Point(const GapMonitor&)>& gapOf, Point& offset);

}  // namespace orv
