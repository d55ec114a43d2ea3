// The gap between placements and the screen is measured once per monitor and again only when
// that monitor's rectangle or work area changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/placement_gap_cache.h"

namespace orv {
namespace {

const Rect kLeft{-1280, 0, 0, 1024};
const Rect kLeftWork{-1280, 24, 0, 1024};
const Rect kPrimary{0, 0, 1920, 1080};
const Rect kPrimaryWork{0, 0, 1920, 1040};
constexpr MonitorHandle kLeftHandle = 0x10003;
constexpr MonitorHandle kPrimaryHandle = 0x10001;

// A platform whose measurement answers a given gap, or fails, and counts the measurements.
struct Gauge {
    Point gap{0, 24};
    bool fails = false;
    int measurements = 0;
    CPlacementGapCache::Measure measure() {
        return [this](Point& out) {
            ++measurements;
            if (fails) return false;
            out = gap;
            return true;
        };
    }
};

// One call: the monitor asked about, what the platform would measure now, and the answer.
struct Call {
    MonitorHandle monitor;
    Rect monitorRect;
    Rect workArea;
    Point platformGap;
    bool platformFails;
    bool known;
    Point gap;
    int measurementsSoFar;
};

struct CacheCase {
    const char* name;
    std::vector<Call> calls;
};

void PrintTo(const CacheCase& c, std::ostream* os) {
    *os << c.name;
}

class GapCacheTable : public ::testing::TestWithParam<CacheCase> {};

TEST_P(GapCacheTable, MeasuresOnlyWhatItDoesNotKnow) {
    CPlacementGapCache cache;
    Gauge gauge;
    const std::vector<Call>& calls = GetParam().calls;
    for (size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        gauge.gap = c.platformGap;
        gauge.fails = c.platformFails;
        Point gap{-7, -7};
        const bool known = cache.GapOf(c.monitor, c.monitorRect, c.workArea, gauge.measure(), gap);
        EXPECT_EQ(known, c.known) << "call " << i;
        EXPECT_EQ(gap, c.gap) << "call " << i << ": got (" << gap.x << ", " << gap.y
                              << "), expected (" << c.gap.x << ", " << c.gap.y << ")";
        EXPECT_EQ(gauge.measurements, c.measurementsSoFar) << "call " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, GapCacheTable,
    ::testing::Values(
        // The platform's answer after the first measurement no longer matters while the
        // rectangles stay: a second answer of (5, 5) shows whether it was asked again.
        CacheCase{"KeptWhileTheRectanglesStay",
                  {{kLeftHandle, kLeft, kLeftWork, {0, 24}, false, true, {0, 24}, 1},
                   {kLeftHandle, kLeft, kLeftWork, {5, 5}, false, true, {0, 24}, 1},
                   {kLeftHandle, kLeft, kLeftWork, {5, 5}, false, true, {0, 24}, 1}}},
        CacheCase{"EachMonitorItsOwn",
                  {{kLeftHandle, kLeft, kLeftWork, {0, 24}, false, true, {0, 24}, 1},
                   {kPrimaryHandle, kPrimary, kPrimaryWork, {0, 0}, false, true, {0, 0}, 2},
                   {kLeftHandle, kLeft, kLeftWork, {5, 5}, false, true, {0, 24}, 2},
                   {kPrimaryHandle, kPrimary, kPrimaryWork, {5, 5}, false, true, {0, 0}, 2}}},
        // Under Wine every measurement is (0, 0), whatever the work area says.
        CacheCase{"AScreenCoordinateSystemKeepsZero",
                  {{kLeftHandle, kLeft, kLeftWork, {0, 0}, false, true, {0, 0}, 1},
                   {kLeftHandle, kLeft, kLeftWork, {5, 5}, false, true, {0, 0}, 1}}},
        CacheCase{"TheBarAtTheTopIsRemoved",
                  {{kLeftHandle, kLeft, kLeftWork, {0, 24}, false, true, {0, 24}, 1},
                   {kLeftHandle, kLeft, kLeft, {0, 0}, false, true, {0, 0}, 2},
                   {kLeftHandle, kLeft, kLeft, {5, 5}, false, true, {0, 0}, 2}}},
        CacheCase{"TheMonitorMovesWithItsWorkArea",
                  {{kLeftHandle, kLeft, kLeftWork, {0, 24}, false, true, {0, 24}, 1},
                   {kLeftHandle,
                    Rect{-1280, -200, 0, 824},
                    Rect{-1280, -160, 0, 824},
                    {0, 40},
                    false,
                    true,
                    {0, 40},
                    2}}},
        CacheCase{"TheSameRectanglesUnderAnotherHandle",
                  {{kLeftHandle, kLeft, kLeftWork, {0, 24}, false, true, {0, 24}, 1},
                   {kLeftHandle + 2, kLeft, kLeftWork, {0, 0}, false, true, {0, 0}, 2}}},
        CacheCase{"AFailedMeasurementIsNotKept",
                  {{kLeftHandle, kLeft, kLeftWork, {0, 24}, true, false, {0, 0}, 1},
                   {kLeftHandle, kLeft, kLeftWork, {0, 24}, false, true, {0, 24}, 2},
                   {kLeftHandle, kLeft, kLeftWork, {5, 5}, false, true, {0, 24}, 2}}},
        // A change that cannot be measured leaves nothing stale to answer with.
        CacheCase{"AFailedMeasurementAfterAChangeAnswersNothing",
                  {{kLeftHandle, kLeft, kLeftWork, {0, 24}, false, true, {0, 24}, 1},
                   {kLeftHandle, kLeft, kLeft, {0, 0}, true, false, {0, 0}, 2},
                   {kLeftHandle, kLeft, kLeft, {0, 0}, false, true, {0, 0}, 3}}}),
    [](const ::testing::TestParamInfo<CacheCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orv
