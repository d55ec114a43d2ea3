// The grid mode through the dialog: check box 1038 on and off, the grid timer's ticks (snapping
// under the held right button, painting the lines again), and the repaint at WM_DESTROY.
#include <limits>

#include "unit/grid_scene.h"

namespace orv::test {
namespace {

constexpr std::int32_t kLargestPitch = std::numeric_limits<std::int32_t>::max();

// ---- Switching on and off ---------------------------------------------------------------------

TEST_F(GridScene, IsOffAfterTheStart) {
    start(true, true);
    EXPECT_EQ(desktop.checkState(kIdGridMode), 0u);
    EXPECT_EQ(mode().GridTimer(), 0u);
    EXPECT_FALSE(desktop.clock.isRunning(kGridTimerId));
    tick();
    EXPECT_TRUE(desktop.drawings.empty());
}

TEST_F(GridScene, SwitchOnBuildsFromFreshListsDrawsOnceAndStartsTheTimer) {
    desktop.addWindow(u"メモ帳", u"Notepad", Rect{100, 100, 700, 500});
    start(true, true);
    // A capture resets the log and lists the monitors and windows, as the switch-on does.
    press(kIdCaptureButton);
    const std::string listing = log();
    ASSERT_NE(listing.find("メモ帳"), std::string::npos) << listing;

    clickGridMode(1);

    EXPECT_EQ(log(), listing) << "the log starts again from its header";
    ASSERT_EQ(mode().GridDisplays().size(), 1u);
    EXPECT_EQ(mode().GridWindows().size(), 2u) << "notepad and the dialog";
    EXPECT_TRUE(mode().DrawGridLines());
    EXPECT_TRUE(mode().GridByAppli());
    EXPECT_EQ(mode().Grid().Pitch(), 160) << "1040 doubles the pitch";
    EXPECT_EQ(desktop.drawings.size(), 1u) << "one drawing right after the build";
    const FakeTimer* timer = desktop.clock.timer(kGridTimerId);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->running);
    EXPECT_EQ(timer->periodMs, 100u);
    EXPECT_EQ(mode().GridTimer(), kGridTimerId);
}

TEST_F(GridScene, EverySwitchOnTakesTheWindowsAfresh) {
    start(false, true);
    clickGridMode(1);
    const size_t before = mode().GridWindows().size();
    clickGridMode(0);
    desktop.addWindow(u"電卓", u"CalcFrame", Rect{1200, 300, 1500, 700});
    clickGridMode(1);
    EXPECT_EQ(mode().GridWindows().size(), before + 1);
    bool edgeFound = false;
    for (const GridLine& line : mode().Grid().VertLines()) edgeFound |= line.nX == 1200;
    EXPECT_TRUE(edgeFound) << "the new window's left edge is a line";
}

struct OffCase {
    const char* what;
    bool drawLines;
    int repaintsAtSwitchOff;
};

TEST_F(GridScene, SwitchOffStopsTheTimerAndRepaintsOnlyWhenLinesWereDrawn) {
    start(false, false);
    for (const OffCase& c : {OffCase{"drawing on", true, 1}, OffCase{"drawing off", false, 0}}) {
        desktop.setCheck(kIdDrawGridLines, c.drawLines ? 1 : 0);
        clickGridMode(1);
        ASSERT_TRUE(desktop.clock.isRunning(kGridTimerId)) << c.what;
        desktop.invalidations.clear();
        clickGridMode(0);
        EXPECT_FALSE(desktop.clock.isRunning(kGridTimerId)) << c.what;
        EXPECT_EQ(mode().GridTimer(), 0u) << c.what;
        EXPECT_EQ(wholeDesktopRepaints(), c.repaintsAtSwitchOff) << c.what;
        EXPECT_EQ(desktop.clock.strayStops(), 0) << c.what;
    }
}

struct DestroyCase {
    const char* what;
    bool drawLines;
    bool switchOffFirst;
    int repaintsAtDestroy;
};

class GridDestroy : public GridScene, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(GridDestroy, KillsTheTimerAndRepaintsWhenLinesWereEverDrawn) {
    const DestroyCase& c = GetParam();
    start(c.drawLines, true);
    clickGridMode(1);
    if (c.switchOffFirst) clickGridMode(0);
    desktop.invalidations.clear();

    dlg->OnDestroy();

    EXPECT_FALSE(desktop.clock.isRunning(kGridTimerId)) << c.what;
    EXPECT_EQ(desktop.clock.strayStops(), 0) << c.what;
    EXPECT_EQ(wholeDesktopRepaints(), c.repaintsAtDestroy) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, GridDestroy,
    ::testing::Values(DestroyCase{"on, drawing", true, false, 1},
                      DestroyCase{"on, not drawing", false, false, 0},
                      // The flag outlives the switch-off: the lines of that round are wiped again.
                      DestroyCase{"switched off, had drawn", true, true, 1},
                      DestroyCase{"switched off, had not drawn", false, true, 0}));

TEST_F(GridScene, DestroyWithoutTheModeEverOnRepaintsNothing) {
    start(true, true);
    dlg->OnDestroy();
    EXPECT_EQ(wholeDesktopRepaints(), 0);
}

// 1039 and 1040 have no handlers: they count as they were at the switch-on.
TEST_F(GridScene, DrawingAndApplicationBoxesChangedWhileOnChangeNothingUntilTheNextSwitchOn) {
    desktop.addWindow(u"メモ帳", u"Notepad", Rect{100, 100, 700, 500});
    start(false, false);
    clickGridMode(1);
    const std::int32_t pitch = mode().Grid().Pitch();
    const size_t lines = mode().Grid().VertLines().size();

    desktop.setCheck(kIdDrawGridLines, 1);
    desktop.setCheck(kIdGridByAppli, 1);
    tick(3);
    EXPECT_TRUE(desktop.drawings.empty());
    EXPECT_EQ(mode().Grid().Pitch(), pitch);
    EXPECT_EQ(mode().Grid().VertLines().size(), lines);
    clickGridMode(0);
    EXPECT_EQ(wholeDesktopRepaints(), 0) << "nothing was drawn in this round";

    clickGridMode(1);
    EXPECT_EQ(desktop.drawings.size(), 1u);
    EXPECT_EQ(mode().Grid().Pitch(), 2 * pitch);
    EXPECT_GT(mode().Grid().VertLines().size(), 2u);
}

struct PitchCase {
    const char* what;
    std::int32_t stored;
    std::int32_t built;
};

class GridPitch : public GridScene, public ::testing::WithParamInterface<PitchCase> {};

// A stored pitch below 1 would never reach the end of an axis; the doubled largest pitch would
// overflow. Both build, and the stored value stays as it is.
TEST_P(GridPitch, BuildsWithTheApplicationEdgesAndKeepsTheStoredValue) {
    const PitchCase& c = GetParam();
    start(false, true, c.stored);
    clickGridMode(1);

    EXPECT_EQ(mode().Grid().Pitch(), c.built) << c.what;
    std::vector<std::int32_t> regular;
    for (const GridLine& line : mode().Grid().VertLines()) {
        if (line.nDisplay == 0 && line.nX % c.built == 0) regular.push_back(line.nX);
    }
    std::vector<std::int32_t> expected;
    for (std::int64_t x = 0; x < 1920; x += c.built)
        expected.push_back(static_cast<std::int32_t>(x));
    EXPECT_EQ(regular, expected) << c.what;
    EXPECT_EQ(mode().Grid().VertLines().back().nX, 1919) << c.what;
    EXPECT_EQ(dlg->CurrentSettings().gridPitch, c.stored) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Settings, GridPitch,
                         ::testing::Values(PitchCase{"zero", 0, 160},
                                           PitchCase{"minus five", -5, 160},
                                           PitchCase{"largest", kLargestPitch, kLargestPitch}));

// ---- The tick ---------------------------------------------------------------------------------

class GridTickScene : public GridScene {
  protected:
    void SetUp() override {
        GridScene::SetUp();
        editor = desktop.addWindow(u"メモ帳", u"Notepad", Rect{130, 130, 330, 330});
        start(false, false);
        desktop.bringToTop(editor);
        clickGridMode(1);
        desktop.clearAppliedPlacements();
    }
    Rect editorRect() const { return desktop.currentWindowRect(editor); }
    WndHandle editor = 0;
};

TEST_F(GridTickScene, TheThirdConsecutiveTickWithTheRightButtonDownSnaps) {
    holdRightButtonAt(Point{200, 200});
    tick(2);
    EXPECT_TRUE(desktop.appliedPlacements().empty()) << "one and two ticks snap nothing";
    tick();
    EXPECT_EQ(placedWindows(), std::vector<WndHandle>({editor}));
    // Moved without a change of size: 130-330 snaps to 120-320 on both axes.
    EXPECT_EQ(editorRect(), (Rect{120, 120, 320, 320}));
    tick();
    EXPECT_EQ(desktop.appliedPlacements().size(), 2u) << "every further tick snaps again";

    desktop.rightButtonDown = false;
    tick();
    desktop.rightButtonDown = true;
    tick(2);
    EXPECT_EQ(desktop.appliedPlacements().size(), 2u) << "a release restarts the count";
    tick();
    EXPECT_EQ(desktop.appliedPlacements().size(), 3u);
}

TEST_F(GridTickScene, TheLeftButtonHeldSkipsTheRedraw) {
    desktop.setCheck(kIdDrawGridLines, 1);
    clickGridMode(0);
    clickGridMode(1);
    desktop.drawings.clear();
    tick();
    EXPECT_EQ(desktop.drawings.size(), 1u);
    desktop.leftButtonDown = true;
    tick(2);
    EXPECT_EQ(desktop.drawings.size(), 1u) << "a window being dragged is not painted over";
    desktop.leftButtonDown = false;
    tick();
    EXPECT_EQ(desktop.drawings.size(), 2u);
}

TEST_F(GridTickScene, TheTopOfTheParentChainIsSnapped) {
    const WndHandle group = desktop.addChildWindow(editor, Rect{140, 160, 320, 320});
    const WndHandle button = desktop.addChildWindow(group, Rect{150, 170, 250, 200});
    holdRightButtonAt(Point{200, 180});
    ASSERT_EQ(desktop.WindowAtPoint(Point{200, 180}), button);
    tick(3);
    EXPECT_EQ(placedWindows(), std::vector<WndHandle>({editor}));
}

TEST_F(GridTickScene, AChainWithAParentAfterFiftyCallsSnapsNothing) {
    WndHandle h = editor;
    for (int depth = 0; depth < 50; ++depth)
        h = desktop.addChildWindow(h, Rect{140, 140, 320, 320});
    holdRightButtonAt(Point{200, 200});
    ASSERT_EQ(desktop.WindowAtPoint(Point{200, 200}), h);
    desktop.resetCallCounts();
    tick(3);
    EXPECT_TRUE(desktop.appliedPlacements().empty());
    EXPECT_EQ(desktop.callsOf(PlatformCall::kParentOf), 50);
}

// ---- SnapWindow through the platform -----------------------------------------------------------

struct MenuCase {
    const char* what;
    bool hasMenu;
    std::uint32_t sizeState;
    Rect expected;
};

TEST_F(GridTickScene, TheSystemMenuDecidesBetweenResizingAndKeepingTheSize) {
    const MenuCase cases[] = {
        {"no system menu", false, 0, Rect{120, 120, 320, 320}},
        {"サイズ変更 enabled", true, 0, Rect{160, 160, 320, 320}},
        {"サイズ変更 grey", true, kFakeMfsGrayed, Rect{120, 120, 320, 320}},
        {"サイズ変更 disabled", true, kFakeMfDisabled, Rect{120, 120, 320, 320}},
    };
    holdRightButtonAt(Point{200, 200});
    for (const MenuCase& c : cases) {
        desktop.moveWindow(editor, Rect{130, 130, 330, 330});
        if (c.hasMenu) desktop.setSystemMenu(editor, FakeJapaneseSystemMenu(c.sizeState));
        desktop.rightButtonDown = false;
        tick();
        desktop.rightButtonDown = true;
        tick(3);
        EXPECT_EQ(editorRect(), c.expected) << c.what;
        if (c.hasMenu) {
            EXPECT_EQ(desktop.lastMenuQueryMask, 0x61u) << c.what;
        }
    }
}

// The normal rectangle counts from the work area: with the task bar on the left, the window is
// compared with the lines in screen coordinates and lands on them.
TEST_F(GridScene, WithTheTaskBarOnTheLeftTheWindowLandsOnTheLines) {
    desktop.setMonitorRect(monitor, kFullHd, Rect{60, 0, 1920, 1080});
    const WndHandle editor = desktop.addWindow(u"メモ帳", u"Notepad", Rect{130, 130, 330, 330});
    desktop.setSystemMenu(editor, FakeJapaneseSystemMenu(0));
    start(false, false);
    desktop.bringToTop(editor);
    clickGridMode(1);
    // Vertical lines from the work area's left: 60, 140, 220, 300, ... reaching 100, 180, ...
    holdRightButtonAt(Point{200, 200});
    tick(3);
    EXPECT_EQ(desktop.currentWindowRect(editor), (Rect{140, 160, 300, 320}));
    ASSERT_EQ(desktop.appliedPlacements().size(), 1u);
    EXPECT_EQ(desktop.appliedPlacements()[0].placement.rcNormalPosition, (Rect{80, 160, 240, 320}))
        << "written back in work-area coordinates";
}

TEST_F(GridTickScene, AWindowThatDoesNotAnswerIsLeftAlone) {
    desktop.setSystemMenu(editor, FakeJapaneseSystemMenu(0));
    desktop.setResponding(editor, false);
    holdRightButtonAt(Point{200, 200});
    desktop.resetCallCounts();
    tick(5);
    EXPECT_TRUE(desktop.appliedPlacements().empty());
    EXPECT_EQ(desktop.callsOf(PlatformCall::kQueryMenuItemByPosition), 0);
    EXPECT_EQ(editorRect(), (Rect{130, 130, 330, 330}));
}

TEST_F(GridTickScene, AWindowWhoseCentreIsOnNoDisplayGetsNoPlacement) {
    desktop.moveWindow(editor, Rect{1800, 1000, 2400, 1400});
    holdRightButtonAt(Point{1850, 1050});
    desktop.resetCallCounts();
    tick(3);
    EXPECT_EQ(desktop.callsOf(PlatformCall::kReadPlacement), 1);
    EXPECT_EQ(desktop.callsOf(PlatformCall::kApplyPlacement), 0);
    EXPECT_EQ(desktop.callsOf(PlatformCall::kInvalidateArea), 0);
}

TEST_F(GridTickScene, AMaximisedWindowKeepsItsShowStateAndOnlyItsNormalRectangleChanges) {
    desktop.maximize(editor);
    const WindowPlacement before = desktop.currentPlacement(editor);
    holdRightButtonAt(Point{200, 200});
    tick(3);
    ASSERT_EQ(desktop.appliedPlacements().size(), 1u);
    WindowPlacement expected = before;
    expected.rcNormalPosition = Rect{120, 120, 320, 320};
    // Handed back without activation: SW_SHOWNA keeps the window maximised, where the
    // SW_SHOWMAXIMIZED it reads would activate it.
    expected.showCmd = kSwShowNa;
    EXPECT_EQ(desktop.appliedPlacements()[0].placement, expected);
    EXPECT_EQ(desktop.window(editor)->state, FakeShowState::Maximized);
    EXPECT_EQ(desktop.currentPlacement(editor).rcNormalPosition, expected.rcNormalPosition);
}

TEST_F(GridTickScene, TheSnappedWindowIsRepaintedWithTheRectangleWritten) {
    holdRightButtonAt(Point{200, 200});
    tick(3);
    ASSERT_FALSE(desktop.invalidations.empty());
    const FakeInvalidation& last = desktop.invalidations.back();
    EXPECT_EQ(last.hWnd, editor);
    ASSERT_TRUE(last.area.has_value());
    EXPECT_EQ(*last.area, (Rect{120, 120, 320, 320}));
    EXPECT_TRUE(last.erase);
}

}  // namespace
}  // namespace orv::test
