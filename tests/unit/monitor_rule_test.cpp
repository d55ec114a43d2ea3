// The one rule for the monitor that holds a rectangle, as MonitorFromRect documents it: the
// largest area of intersection, the first in the system's order among equals; for a rectangle on
// no monitor, the nearest or the primary, as the caller asks.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "fake/fake_print.h"
#include "platform/monitor_rule.h"

namespace orv {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

const Rect kPrimary{0, 0, 1920, 1080};
const Rect kLeft{-1280, 0, 0, 1024};
const Rect kTop{448, -768, 1472, 0};

struct RuleCase {
    const char* name;
    std::vector<Rect> monitors;
    Rect r;
    MonitorFallback fallback;
    std::ptrdiff_t primaryIndex;
    std::ptrdiff_t expected;
};
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class MonitorRuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(MonitorRuleTable, PicksTheMonitorTheSystemWould) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(MonitorIndexForRect(c.monitors, c.r, c.fallback, c.primaryIndex), c.expected)
        << c.name << ": " << DescribeRect(c.r);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MonitorRuleTable,
    ::testing::Values(RuleCase{"Inside",
                               {kPrimary, kLeft, kTop},
                               Rect{-900, 100, -500, 400},
                               MonitorFallback::kNearest,
                               0,
                               1},
                      // 120 pixels on the left monitor, 380 on the primary.
                      RuleCase{"SplitTheLargerPart",
                               {kPrimary, kLeft, kTop},
                               Rect{-120, 100, 380, 400},
                               MonitorFallback::kNearest,
                               0,
                               0},
                      RuleCase{"EqualPartsTheFirstListed",
                               {kLeft, kPrimary},
                               Rect{-200, 100, 200, 400},
                               MonitorFallback::kNearest,
                               1,
                               0},
                      RuleCase{"OffEveryMonitorTheNearest",
                               {kPrimary, kLeft, kTop},
                               Rect{-600, -700, -400, -500},
                               MonitorFallback::kNearest,
                               0,
                               1},
                      // 100 pixels straight above the first, 60 and 60 diagonally from the second:
                      // the second is nearer (85 pixels), though the two gaps add up to more.
                      RuleCase{"NearestByDistanceNotBySumOfGaps",
                               {Rect{0, 0, 100, 100}, Rect{70, 270, 200, 400}},
                               Rect{0, 200, 10, 210},
                               MonitorFallback::kNearest,
                               0,
                               1},
                      RuleCase{"OffEveryMonitorThePrimary",
                               {kLeft, kPrimary, kTop},
                               Rect{-600, -700, -400, -500},
                               MonitorFallback::kPrimary,
                               1,
                               1},
                      RuleCase{"PrimaryUnknown",
                               {kLeft, kPrimary},
                               Rect{5000, 5000, 5100, 5100},
                               MonitorFallback::kPrimary,
                               -1,
                               -1},
                      RuleCase{
                          "NoMonitor", {}, Rect{0, 0, 10, 10}, MonitorFallback::kNearest, 0, -1},
                      RuleCase{"EmptyRectOnAMonitorMeetsNone",
                               {kLeft, kPrimary},
                               Rect{100, 100, 100, 100},
                               MonitorFallback::kNearest,
                               1,
                               1},
                      RuleCase{"InvertedRectIsNearestNotHeld",
                               {kPrimary, kLeft},
                               Rect{-100, 400, -900, 100},
                               MonitorFallback::kNearest,
                               0,
                               1},
                      RuleCase{"TheFarCornerOfTheRange",
                               {kPrimary, kLeft},
                               Rect{kMin, kMin, kMin + 1, kMin + 1},
                               MonitorFallback::kNearest,
                               0,
                               1},
                      RuleCase{"TheWholeRange",
                               {kLeft, kPrimary},
                               Rect{kMin, kMin, kMax, kMax},
                               MonitorFallback::kNearest,
                               0,
                               1}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
