// The gap between placements and the screen: measured once per monitor and again only when that
// monitor's rectangle or work area changed, never anything but none or the work area's offset;
// and the monitor whose gap a placement takes, found from the screen rectangle the placement
// stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/placement_gap_cache.h"

namespace orv {
namespace {

std::string Describe(Point p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// ---- The cache ---------------------------------------------------------------------------------

const Rect kLeftRect{-1280, 0, 0, 1024};
const Rect kLeftWorkRect{-1280, 24, 0, 1024};
const GapMonitor kLeftWithBar{0x10003, kLeftRect, kLeftWorkRect};
const GapMonitor kLeftBare{0x10003, kLeftRect, kLeftRect};
const GapMonitor kLeftMoved{0x10003, Rect{-1280, -200, 0, 824}, Rect{-1280, -160, 0, 824}};
const GapMonitor kLeftOtherHandle{0x10005, kLeftRect, kLeftWorkRect};
// The task bar at the bottom: no gap whatever the system.
const GapMonitor kPrimaryBarBelow{0x10001, Rect{0, 0, 1920, 1080}, Rect{0, 0, 1920, 1040}};

// One call: the monitor asked about, what the platform would measure now, and the answer.
struct Call {
    GapMonitor monitor;
    Point platformGap;
    bool platformFails;
    GapSource source;
    Point gap;
    bool firstFailure;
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

TEST_P(GapCacheTable, MeasuresOnlyWhatItDoesNotKnowAndKeepsOnlyWhatTheRuleAllows) {
    CPlacementGapCache cache;
    int measurements = 0;
    const std::vector<Call>& calls = GetParam().calls;
    for (size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        const GapAnswer answer = cache.GapOf(c.monitor, [&](Point& out) {
            ++measurements;
            out = c.platformGap;
            return !c.platformFails;
        });
        EXPECT_EQ(answer.source, c.source) << "call " << i;
        EXPECT_EQ(answer.gap, c.gap)
            << "call " << i << ": got " << Describe(answer.gap) << ", expected " << Describe(c.gap);
        EXPECT_EQ(answer.firstFailure, c.firstFailure) << "call " << i;
        EXPECT_EQ(measurements, c.measurementsSoFar) << "call " << i;
    }
}

using S = GapSource;

INSTANTIATE_TEST_SUITE_P(
    Sequences, GapCacheTable,
    ::testing::Values(
        // The platform's answer after the first measurement no longer matters while the
        // rectangles stay: a second answer of (0, 0) shows whether it was asked again.
        CacheCase{"KeptWhileTheRectanglesStay",
                  {{kLeftWithBar, {0, 24}, false, S::kMeasured, {0, 24}, false, 1},
                   {kLeftWithBar, {0, 0}, false, S::kKept, {0, 24}, false, 1}}},
        // Under Wine every measurement is (0, 0), whatever the work area says.
        CacheCase{"AScreenCoordinateSystemKeepsZero",
                  {{kLeftWithBar, {0, 0}, false, S::kMeasured, {0, 0}, false, 1},
                   {kLeftWithBar, {0, 24}, false, S::kKept, {0, 0}, false, 1}}},
        CacheCase{"NoBarAtTheLeftOrTopNeedsNoMeasurement",
                  {{kPrimaryBarBelow, {0, 40}, false, S::kNoBar, {0, 0}, false, 0},
                   {kLeftBare, {0, 24}, false, S::kNoBar, {0, 0}, false, 0}}},
        CacheCase{"TheBarAtTheTopIsRemoved",
                  {{kLeftWithBar, {0, 24}, false, S::kMeasured, {0, 24}, false, 1},
                   {kLeftBare, {0, 24}, false, S::kNoBar, {0, 0}, false, 1},
                   // Back to the rectangles it was measured with.
                   {kLeftWithBar, {0, 0}, false, S::kKept, {0, 24}, false, 1}}},
        CacheCase{"TheMonitorMovesWithItsWorkArea",
                  {{kLeftWithBar, {0, 24}, false, S::kMeasured, {0, 24}, false, 1},
                   {kLeftMoved, {0, 40}, false, S::kMeasured, {0, 40}, false, 2}}},
        CacheCase{"TheSameRectanglesUnderAnotherHandle",
                  {{kLeftWithBar, {0, 24}, false, S::kMeasured, {0, 24}, false, 1},
                   {kLeftOtherHandle, {0, 0}, false, S::kMeasured, {0, 0}, false, 2}}},
        // A failure answers the default, is reported once, and is measured again next time.
        CacheCase{"AFailedMeasurementIsReportedOnceAndNotKept",
                  {{kLeftWithBar, {0, 24}, true, S::kFailed, {0, 0}, true, 1},
                   {kLeftWithBar, {0, 24}, true, S::kFailed, {0, 0}, false, 2},
                   {kLeftWithBar, {0, 24}, false, S::kMeasured, {0, 24}, false, 3},
                   {kLeftWithBar, {0, 0}, false, S::kKept, {0, 24}, false, 3}}},
        // The gap another program's change made the gauge see: neither allowed gap.
        CacheCase{"APoisonedMeasurementIsDiscarded",
                  {{kLeftWithBar, {-880, -460}, false, S::kDiscarded, {0, 0}, true, 1},
                   {kLeftWithBar, {100, 124}, false, S::kDiscarded, {0, 0}, false, 2},
                   {kLeftWithBar, {0, 24}, false, S::kMeasured, {0, 24}, false, 3}}},
        // Reported again once the monitor changed: a new subject.
        CacheCase{"AFailureAfterAChangeIsReportedAgain",
                  {{kLeftWithBar, {0, 24}, true, S::kFailed, {0, 0}, true, 1},
                   {kLeftMoved, {0, 24}, true, S::kFailed, {0, 0}, true, 2}}},
        // A change that cannot be measured leaves nothing stale to answer with.
        CacheCase{"AFailedMeasurementAfterAChangeAnswersTheDefault",
                  {{kLeftWithBar, {0, 24}, false, S::kMeasured, {0, 24}, false, 1},
                   {kLeftMoved, {0, 40}, true, S::kFailed, {0, 0}, true, 2},
                   {kLeftMoved, {0, 40}, false, S::kMeasured, {0, 40}, false, 3}}}),
    [](const ::testing::TestParamInfo<CacheCase>& info) { return info.param.name; });

// ---- The monitor whose gap a placement takes -------------------------------------------------

// Five monitors, each bar where it shifts placements or not:
//   the primary with a task bar of 60 at its left,
//   one left of it with a bar of 200 at its left,
//   one right of it with a bar of 40 at its right (no gap),
//   one above it with a bar of 24 at its top,
//   one below it with a bar of 100 at its top.
const GapMonitor kPrimary{0x10001, Rect{0, 0, 1920, 1080}, Rect{60, 0, 1920, 1080}};
const GapMonitor kLeft{0x10002, Rect{-1280, 0, 0, 1024}, Rect{-1080, 0, 0, 1024}};
const GapMonitor kRight{0x10003, Rect{1920, 0, 3200, 1024}, Rect{1920, 0, 3160, 1024}};
const GapMonitor kAbove{0x10004, Rect{448, -768, 1472, 0}, Rect{448, -744, 1472, 0}};
const GapMonitor kBelow{0x10005, Rect{0, 1080, 1920, 2160}, Rect{0, 1180, 1920, 2160}};

long long Overlap(const Rect& a, const Rect& b) {
    const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The scene's monitors as MonitorFromRect picks them: the largest intersection, else the
// primary. Counts the monitors measured.
class SceneMonitors final : public GapMonitors {
  public:
    bool MonitorHolding(const Rect& screen, GapMonitor& out) override {
        out = kPrimary;
        long long best = 0;
        for (const GapMonitor& m : All()) {
            const long long area = Overlap(screen, m.monitorRect);
            if (area > best) {
                best = area;
                out = m;
            }
        }
        return true;
    }
    void ListMonitors(std::vector<GapMonitor>& out) override { out = All(); }
    static std::vector<GapMonitor> All() { return {kPrimary, kLeft, kRight, kAbove, kBelow}; }
};

enum class System { kWindows, kWine, kFailsOnThePrimary, kPoisonedOnThePrimary };

struct RuleCase {
    const char* name;
    System system;
    Rect normal;          // as the placement says it
    bool standsThere;     // the window stands at expectedScreen now
    Rect expectedScreen;  // worked out by hand from the bars
    int failuresReported;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class GapRuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(GapRuleTable, ThePlacementLandsWhereTheSystemWouldHaveIt) {
    const RuleCase& c = GetParam();
    SceneMonitors monitors;
    CPlacementGapCache cache;
    int failures = 0;
    const auto gapOf = [&](const GapMonitor& m) {
        const GapAnswer answer = cache.GapOf(m, [&](Point& gap) {
            const bool primary = m.handle == kPrimary.handle;
            if (c.system == System::kFailsOnThePrimary && primary) return false;
            gap = c.system == System::kWine ? Point{0, 0} : WorkAreaGap(m);
            if (c.system == System::kPoisonedOnThePrimary && primary) gap = Point{-880, -460};
            return true;
        });
        if (answer.firstFailure) ++failures;
        return answer.gap;
    };
    // Twice: the second answer comes from what the first kept.
    for (int round = 0; round < 2; ++round) {
        Point offset{-7, -7};
        ASSERT_TRUE(NormalToScreenOffset(
            monitors, c.normal, c.standsThere ? &c.expectedScreen : nullptr, gapOf, offset));
        const Rect screen{c.normal.left + offset.x, c.normal.top + offset.y,
                          c.normal.right + offset.x, c.normal.bottom + offset.y};
        EXPECT_EQ(screen, c.expectedScreen)
            << "round " << round << ": offset " << Describe(offset) << ", expected "
            << Describe(Point{c.expectedScreen.left - c.normal.left,
                              c.expectedScreen.top - c.normal.top});
    }
    EXPECT_EQ(failures, c.failuresReported);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GapRuleTable,
    ::testing::Values(
        // The window (300,200)-(700,500) on the primary reads 60 to the left.
        RuleCase{"BarAtTheLeftOfThePrimary", System::kWindows, Rect{240, 200, 640, 500}, false,
                 Rect{300, 200, 700, 500}, 0},
        RuleCase{"BarAtTheLeftUnderWine", System::kWine, Rect{300, 200, 700, 500}, false,
                 Rect{300, 200, 700, 500}, 0},
        // A bar at the right moves no placement.
        RuleCase{"BarAtTheRight", System::kWindows, Rect{2000, 100, 2400, 400}, false,
                 Rect{2000, 100, 2400, 400}, 0},
        RuleCase{"BarAtTheTopOfTheUpperMonitor", System::kWindows, Rect{600, -624, 1000, -324},
                 false, Rect{600, -600, 1000, -300}, 0},
        // (-150,300)-(250,600) lies mostly on the primary (250 of 400 columns) and reads 60 to
        // the left, (-210,300)-(190,600), which lies mostly on the left monitor: that monitor's
        // gap of 200 would put it at (-10,300), on the primary, so it cannot be the one.
        RuleCase{"SplitAcrossMonitorsWithDifferentGaps", System::kWindows,
                 Rect{-210, 300, 190, 600}, false, Rect{-150, 300, 250, 600}, 0},
        // (-250,300)-(150,600) lies mostly on the left monitor and reads 200 to the left.
        RuleCase{"SplitMostlyOnTheMonitorWithTheWiderBar", System::kWindows,
                 Rect{-450, 300, -50, 600}, false, Rect{-250, 300, 150, 600}, 0},
        RuleCase{"SplitUnderWine", System::kWine, Rect{-150, 300, 250, 600}, false,
                 Rect{-150, 300, 250, 600}, 0},
        // (300,1000)-(700,1200) lies mostly on the lower monitor and reads 100 up,
        // (300,900)-(700,1100); (360,900)-(760,1100) on the primary reads the same. Standing
        // there, the window is taken where it stands; elsewhere, on the monitor that holds the
        // rectangle as given, as the system's own SetWindowPlacement picks it.
        RuleCase{"TwoReadingsAlikeTheWindowStandsOnOne", System::kWindows,
                 Rect{300, 900, 700, 1100}, true, Rect{300, 1000, 700, 1200}, 0},
        RuleCase{"TwoReadingsAlikeTheWindowStandsElsewhere", System::kWindows,
                 Rect{300, 900, 700, 1100}, false, Rect{360, 900, 760, 1100}, 0},
        // Off every monitor: the primary's gap.
        RuleCase{"OffEveryMonitor", System::kWindows, Rect{5000, 5000, 5100, 5100}, false,
                 Rect{5060, 5000, 5160, 5100}, 0},
        // The measurement fails, or another program's change makes it answer a gap the rule
        // does not allow: the rectangle is taken as the screen's, and that is said once.
        RuleCase{"AFailedMeasurement", System::kFailsOnThePrimary, Rect{240, 200, 640, 500}, false,
                 Rect{240, 200, 640, 500}, 1},
        RuleCase{"APoisonedMeasurement", System::kPoisonedOnThePrimary, Rect{240, 200, 640, 500},
                 false, Rect{240, 200, 640, 500}, 1},
        // The failure on the primary does not touch the upper monitor.
        RuleCase{"AFailureElsewhereLeavesThisMonitorAlone", System::kFailsOnThePrimary,
                 Rect{600, -624, 1000, -324}, false, Rect{600, -600, 1000, -300}, 0}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orv
