// The fake's model of the Windows 10 and 11 desktop against the rules of Microsoft's pages
// (fake_desktop_features.cpp cites them): which show commands activate, what a placement and a
// move do to a snapped window, cloaked windows that stay visible, invisible borders, and the
// placements an unelevated program may not make.
#include <gtest/gtest.h>

#include <ostream>

#include "fake/fake_desktop.h"

namespace orv {
namespace {

const Rect kScreen{0, 0, 1920, 1080};
const Rect kNormal{300, 200, 900, 700};

struct ShowCase {
    const char* name;
    std::uint32_t showCmd;
    bool activates;
};
void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowCommandTable : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowCommandTable, OnlyTheActivatingShowCommandsActivateAndRaise) {
    const ShowCase& c = GetParam();
    FakeDesktop desktop;
    desktop.addMonitor(kScreen);
    const WndHandle h = desktop.addWindow(u"下", u"Plain", kNormal);
    const WndHandle top = desktop.addWindow(u"上", u"Plain", Rect{0, 0, 100, 100});
    WindowPlacement p = desktop.currentPlacement(h);
    p.showCmd = c.showCmd;

    ASSERT_EQ(desktop.ApplyPlacement(h, p), PlacementAnswer::kPlaced);

    EXPECT_EQ(desktop.activations.size(), c.activates ? 1u : 0u) << c.name;
    EXPECT_EQ(desktop.zOrder().front(), c.activates ? h : top) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ShowCommandTable,
    ::testing::Values(ShowCase{"ShowNormal", kSwShowNormal, true},
                      ShowCase{"ShowMinimized", kSwShowMinimized, true},
                      ShowCase{"ShowMaximized", kSwShowMaximized, true},
                      ShowCase{"ShowNoActivate", kSwShowNoActivate, false},
                      ShowCase{"Show", kSwShow, true}, ShowCase{"Minimize", kSwMinimize, false},
                      ShowCase{"ShowMinNoActive", kSwShowMinNoActive, false},
                      ShowCase{"ShowNa", kSwShowNa, false}, ShowCase{"Restore", kSwRestore, true}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST(FakeDesktopFeatures, ASnappedWindowReportsItsOldPlacementAndAPlacementUnsnapsIt) {
    FakeDesktop desktop;
    desktop.addMonitor(kScreen);
    const WndHandle h = desktop.addWindow(u"半分", u"Plain", kNormal);
    const Rect half{0, 0, 960, 1080};
    desktop.snap(h, half);

    EXPECT_TRUE(desktop.IsWindowArranged(h));
    EXPECT_EQ(desktop.currentWindowRect(h), half);
    EXPECT_EQ(desktop.currentPlacement(h).rcNormalPosition, kNormal) << "the size before the snap";

    // A move keeps it snapped, at the new rectangle.
    const Rect otherHalf{960, 0, 1920, 1080};
    ASSERT_EQ(desktop.MoveWindowRect(h, otherHalf, false), PlacementAnswer::kPlaced);
    EXPECT_TRUE(desktop.IsWindowArranged(h));
    EXPECT_EQ(desktop.currentWindowRect(h), otherHalf);
    EXPECT_TRUE(desktop.activations.empty());

    ASSERT_EQ(desktop.ApplyPlacement(h, desktop.currentPlacement(h)), PlacementAnswer::kPlaced);
    EXPECT_FALSE(desktop.IsWindowArranged(h));
    EXPECT_EQ(desktop.currentWindowRect(h), kNormal);

    desktop.hasDesktopFeatures = false;
    desktop.snap(h, half);
    EXPECT_FALSE(desktop.IsWindowArranged(h)) << "a system without the call";
}

TEST(FakeDesktopFeatures, CloakedWindowsStayVisibleAndBordersAreOutsideTheVisibleFrame) {
    FakeDesktop desktop;
    desktop.addMonitor(kScreen, Rect{0, 0, 1920, 1040});
    const WndHandle h = desktop.addWindow(u"枠", u"Plain", kNormal);
    desktop.setCloaked(h, true);
    EXPECT_TRUE(desktop.IsWindowVisible(h));
    EXPECT_TRUE(desktop.IsWindowCloaked(h));

    desktop.setInvisibleBorders(h, Rect{7, 0, 7, 7});
    Rect frame;
    ASSERT_TRUE(desktop.VisibleFrameRect(h, frame));
    EXPECT_EQ(frame, (Rect{307, 200, 893, 693}));
    desktop.maximize(h);
    ASSERT_TRUE(desktop.VisibleFrameRect(h, frame));
    EXPECT_EQ(frame, (Rect{0, 0, 1920, 1040})) << "a maximised window's frame is the work area";
    EXPECT_EQ(desktop.currentWindowRect(h), (Rect{-7, 0, 1927, 1047}));
}

TEST(FakeDesktopFeatures, AnUnelevatedProgramMayReadButNotMoveAnElevatedProgramsWindow) {
    FakeDesktop desktop;
    desktop.addMonitor(kScreen);
    const WndHandle h = desktop.addWindow(u"管理", u"Plain", kNormal);
    desktop.setProcessElevated(desktop.window(h)->processId, true);
    WindowPlacement p = desktop.currentPlacement(h);
    p.rcNormalPosition = Rect{0, 0, 100, 100};

    EXPECT_TRUE(desktop.ProcessRunsElevated(desktop.window(h)->processId));
    EXPECT_EQ(desktop.ApplyPlacement(h, p), PlacementAnswer::kDenied);
    EXPECT_EQ(desktop.QueuePlacement(h, p), PlacementAnswer::kDenied);
    EXPECT_EQ(desktop.MoveWindowRect(h, p.rcNormalPosition, true), PlacementAnswer::kDenied);
    EXPECT_EQ(desktop.currentWindowRect(h), kNormal);

    desktop.selfElevated = true;
    EXPECT_EQ(desktop.ApplyPlacement(h, p), PlacementAnswer::kPlaced);
    EXPECT_EQ(desktop.currentWindowRect(h), p.rcNormalPosition);
}

}  // namespace
}  // namespace orv
