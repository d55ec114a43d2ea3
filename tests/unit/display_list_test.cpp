// The display list: which monitors are recorded, how the primary one is marked and logged, and
// when a current layout counts as the recorded one.
#include "unit/scene.h"

namespace orv::test {
namespace {

DisplayEntry Display(bool primary, Rect r) {
    return DisplayEntry{primary, r};
}

const DisplayEntry kMain = Display(true, Rect{0, 0, 1920, 1080});
const DisplayEntry kLeft = Display(false, Rect{-1280, 0, 0, 1024});
const DisplayEntry kRight = Display(false, Rect{1920, 0, 3840, 1080});

std::string Describe(const DisplayList& list) {
    std::string out = "[";
    for (const DisplayEntry& d : list) {
        out += std::string(d.isPrimary ? " primary " : " ") + DescribeRect(d.rcMonitor);
    }
    return out + " ]";
}

struct MatchCase {
    const char* name;
    DisplayList stored;
    DisplayList current;
    bool match;
};

class DisplaysMatchTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(DisplaysMatchTable, DecidesWhetherTheLayoutIsUnchanged) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(CDisplayList::DisplaysMatch(c.stored, c.current), c.match)
        << "stored " << Describe(c.stored) << "\ncurrent " << Describe(c.current);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DisplaysMatchTable,
    ::testing::Values(
        MatchCase{"SameSingleMonitor", {kMain}, {kMain}, true},
        MatchCase{"SameThreeMonitors", {kLeft, kMain, kRight}, {kLeft, kMain, kRight}, true},
        MatchCase{"NothingNowWhateverWasStored", {kMain, kRight}, {}, true},
        MatchCase{"NothingStoredNothingNow", {}, {}, true},
        MatchCase{"NothingStoredOneNow", {}, {kMain}, false},
        MatchCase{"SecondMonitorUnplugged", {kMain, kRight}, {kMain}, true},
        MatchCase{"FirstMonitorUnplugged", {kMain, kRight}, {kRight}, false},
        MatchCase{"MonitorAdded", {kMain}, {kMain, kRight}, false},
        MatchCase{"PrimaryFlagMoved",
                  {kMain, kRight},
                  {Display(false, kMain.rcMonitor), Display(true, kRight.rcMonitor)},
                  false},
        MatchCase{"ResolutionChanged", {kMain}, {Display(true, Rect{0, 0, 2560, 1440})}, false},
        MatchCase{"LeftEdgeMoved", {kLeft}, {Display(false, Rect{-1279, 0, 0, 1024})}, false},
        MatchCase{"TopEdgeMoved", {kLeft}, {Display(false, Rect{-1280, -1, 0, 1024})}, false},
        MatchCase{"RightEdgeMoved", {kLeft}, {Display(false, Rect{-1280, 0, 1, 1024})}, false},
        MatchCase{"BottomEdgeMoved", {kLeft}, {Display(false, Rect{-1280, 0, 0, 1023})}, false},
        MatchCase{"EnumerationOrderSwapped", {kMain, kRight}, {kRight, kMain}, false},
        MatchCase{"NegativeCoordinatesEqual", {kLeft, kMain}, {kLeft, kMain}, true}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

class DisplayListScene : public Scene {};

TEST_F(DisplayListScene, PrimaryEnumeratedSecondIsMarkedAndLoggedAsPositionTwo) {
    desktop.addMonitor(Rect{-1920, 0, 0, 1080});
    const MonitorHandle primary = desktop.addMonitor(kFullHd);
    startSnapshotParts();

    DisplayList list;
    parts->displays.BuildDisplayList(list);

    ASSERT_EQ(list.size(), 2u) << Describe(list);
    EXPECT_FALSE(list[0].isPrimary);
    EXPECT_EQ(list[0].rcMonitor, (Rect{-1920, 0, 0, 1080}));
    EXPECT_TRUE(list[1].isPrimary);
    EXPECT_EQ(list[1].rcMonitor, kFullHd);
    EXPECT_EQ(parts->displays.DisplayCount(), 2);
    EXPECT_EQ(logAfterHeader(), "プライマリーディスプレーハンドル＝" + std::to_string(primary) +
                                    "\r\n"
                                    "モニター(1) 座標 左右上下、-1920,0,0,1080 \r\n"
                                    "モニター(2) 座標 左右上下、0,1920,0,1080 \r\n"
                                    "プライマリーディスプレー = 2 \r\n"
                                    "\r\n");
}

TEST_F(DisplayListScene, SingleMonitorIsPrimaryAtPositionOne) {
    const MonitorHandle only = desktop.addMonitor(kFullHd, Rect{0, 0, 1920, 1040});
    startSnapshotParts();

    DisplayList list;
    parts->displays.BuildDisplayList(list);

    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].isPrimary);
    // The monitor rectangle, not the work area.
    EXPECT_EQ(list[0].rcMonitor, kFullHd);
    EXPECT_EQ(logAfterHeader(), "プライマリーディスプレーハンドル＝" + std::to_string(only) +
                                    "\r\n"
                                    "モニター(1) 座標 左右上下、0,1920,0,1080 \r\n"
                                    "プライマリーディスプレー = 1 \r\n"
                                    "\r\n");
}

TEST_F(DisplayListScene, WithTheLogOffTheSameListIsBuiltSilently) {
    desktop.addMonitor(kFullHd);
    desktop.addMonitor(Rect{1920, -200, 3200, 824});
    startSnapshotParts(false);
    const std::string header = log();

    DisplayList quiet;
    parts->displays.BuildDisplayList(quiet);
    EXPECT_EQ(log(), header);

    parts->log.SetEnabled(true);
    DisplayList logged;
    parts->displays.BuildDisplayList(logged);
    EXPECT_EQ(Describe(quiet), Describe(logged));
    EXPECT_NE(log(), header);
}

TEST_F(DisplayListScene, HandleIsLoggedAsTheSigned32BitValueOfItsLowHalf) {
    desktop.addMonitorWithHandle(static_cast<MonitorHandle>(0x1FFFFFFFEull), kFullHd);
    startSnapshotParts();

    DisplayList list;
    parts->displays.BuildDisplayList(list);

    EXPECT_EQ(logAfterHeader().substr(0, logAfterHeader().find("\r\n")),
              "プライマリーディスプレーハンドル＝-2");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].isPrimary);
}

TEST_F(DisplayListScene, WithoutAMonitorAtTheOriginTheFirstIsPrimary) {
    desktop.addMonitor(Rect{1920, 0, 3840, 1080});
    desktop.addMonitor(Rect{3840, 0, 5760, 1080});
    startSnapshotParts();

    DisplayList list;
    parts->displays.BuildDisplayList(list);

    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].isPrimary);
    EXPECT_FALSE(list[1].isPrimary);
}

TEST_F(DisplayListScene, AppendsToWhatTheListAlreadyHolds) {
    desktop.addMonitor(kFullHd);
    startSnapshotParts();

    DisplayList list{kRight};
    parts->displays.BuildDisplayList(list);

    ASSERT_EQ(list.size(), 2u) << Describe(list);
    EXPECT_EQ(list[0].rcMonitor, kRight.rcMonitor);
    EXPECT_EQ(list[1].rcMonitor, kFullHd);
    EXPECT_EQ(parts->displays.DisplayCount(), 1);
}

}  // namespace
}  // namespace orv::test
