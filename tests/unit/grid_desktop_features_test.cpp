// The grid on the Windows 10 and 11 desktop: the visible frame of a window (its rectangle without
// the invisible resize borders) is what stands on the lines and what the application edges add;
// cloaked windows are neither snapped nor lines; the snap activates nothing; and windows of an
// elevated program are left alone and said once per run.
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "fake/fake_menu.h"
#include "grid/grid_geometry.h"
#include "grid/grid_snapper.h"
#include "grid/screen_grid.h"
#include "unit/grid_scene.h"
#include "unit/grid_support.h"

namespace orv::test {
namespace {

// The invisible borders of Windows 10 at 96 DPI: 7 pixels at the left, right and bottom.
const Rect kWindows10Borders{7, 0, 7, 7};

std::string DescribeBorders(const FrameBorders& b) {
    return "left " + std::to_string(b.left) + " top " + std::to_string(b.top) + " right " +
           std::to_string(b.right) + " bottom " + std::to_string(b.bottom);
}

std::string FrameOf(FakeDesktop& desktop, WndHandle h) {
    Rect frame;
    if (!desktop.VisibleFrameRect(h, frame)) return "no visible frame";
    return DescribeRect(frame);
}

// ---- The borders between a rectangle and its visible frame ------------------------------------

struct BordersCase {
    const char* name;
    Rect rect;
    Rect frame;
    bool found;
    FrameBorders borders;
};

void PrintTo(const BordersCase& c, std::ostream* os) {
    *os << c.name;
}

class BordersTable : public ::testing::TestWithParam<BordersCase> {};

TEST_P(BordersTable, AreHowFarTheFrameLiesInsideTheRectangle) {
    const BordersCase& c = GetParam();
    FrameBorders borders{-1, -1, -1, -1};
    EXPECT_EQ(BordersBetween(c.rect, c.frame, borders), c.found)
        << DescribeRect(c.rect) << " around " << DescribeRect(c.frame);
    if (!c.found) return;
    EXPECT_EQ(borders, c.borders) << "expected " << DescribeBorders(c.borders) << ", got "
                                  << DescribeBorders(borders);
    EXPECT_EQ(WithoutBorders(c.rect, borders), c.frame);
    EXPECT_EQ(WithBorders(c.frame, borders), c.rect);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Frames, BordersTable,
    ::testing::Values(
        BordersCase{"Windows10", Rect{93, 100, 607, 507}, Rect{100, 100, 600, 500}, true,
                    FrameBorders{7, 0, 7, 7}},
        BordersCase{"At144Dpi", Rect{1909, 80, 2491, 610}, Rect{1920, 80, 2480, 599}, true,
                    FrameBorders{11, 0, 11, 11}},
        // What Wine answers, and a window that draws its own frame: no borders at all.
        BordersCase{"FrameIsTheRectangle", Rect{93, 100, 607, 507}, Rect{93, 100, 607, 507}, true,
                    FrameBorders{}},
        BordersCase{"FrameBeyondTheRectangle", Rect{100, 100, 600, 500}, Rect{93, 100, 607, 507},
                    false, FrameBorders{}},
        BordersCase{"FrameOverlapsOneEdge", Rect{100, 100, 600, 500}, Rect{107, 90, 593, 493},
                    false, FrameBorders{}},
        BordersCase{"EmptyFrame", Rect{100, 100, 600, 500}, Rect{300, 300, 300, 300}, false,
                    FrameBorders{}},
        BordersCase{"InvertedFrame", Rect{100, 100, 600, 500}, Rect{593, 100, 107, 493}, false,
                    FrameBorders{}},
        BordersCase{"AcrossTheCoordinateRange", Rect{kMin, kMin, kMax, kMax},
                    Rect{kMin + 7, kMin, kMax - 7, kMax - 7}, true, FrameBorders{7, 0, 7, 7}}),
    [](const ::testing::TestParamInfo<BordersCase>& info) { return info.param.name; });

// ---- The snap of one window -------------------------------------------------------------------

// A 1920x1080 display on the left and a 1280x600 one on its right, pitch 80, no window edges.
const Rect kLeft{0, 0, 1920, 1080};
const Rect kRight{1920, 0, 3200, 600};

enum class Start { kNormal, kMaximized, kMinimized };

struct FrameSnapCase {
    const char* name;
    bool desktopFeatures;  // false: as Wine, no visible frame is reported
    unsigned rightDpi;
    FakeDpiAwareness awareness;
    bool resizable;
    Start start;
    Rect rect;       // the window's rectangle, its borders included
    Rect normal;     // its normal rectangle afterwards (no work-area offsets here)
    Rect frame;      // its visible frame afterwards; a rectangle with no area: not compared
    int placements;  // ApplyPlacement calls of the snap
};

void PrintTo(const FrameSnapCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameSnapTable : public ::testing::TestWithParam<FrameSnapCase> {
  protected:
    FakeDesktop desktop;
    DisplayList displays{DisplayEntry{true, kLeft}, DisplayEntry{false, kRight}};
    WindowList windows{1};
    CScreenGrid grid;
    CGridSnapper snapper{desktop, desktop, desktop};
};

TEST_P(FrameSnapTable, TheVisibleFrameLandsOnTheLines) {
    const FrameSnapCase& c = GetParam();
    desktop.hasDesktopFeatures = c.desktopFeatures;
    desktop.addMonitor(kLeft);
    desktop.setMonitorDpi(desktop.addMonitor(kRight), c.rightDpi);
    grid.BuildGrid(displays, windows, GridParams{80, false}, kLeft);
    const WndHandle h = desktop.addWindow(u"メモ帳", u"Notepad", c.rect);
    if (c.resizable) desktop.setSystemMenu(h, FakeJapaneseSystemMenu(0));
    desktop.setDpiBehaviour(h, Aware(c.awareness, FakeDpiReaction::TakeSuggested));
    desktop.setInvisibleBorders(h, kWindows10Borders);
    if (c.start == Start::kMaximized) desktop.maximize(h);
    if (c.start == Start::kMinimized) desktop.minimize(h);

    EXPECT_EQ(snapper.SnapWindow(grid, h), SnapOutcome::kSnapped);

    const FakeWindow* w = desktop.window(h);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->normalRect, c.normal)
        << "got " << DescribeRect(w->normalRect) << " at " << desktop.windowDpi(h)
        << " DPI, visible frame " << FrameOf(desktop, h);
    if (c.frame.right > c.frame.left) {
        EXPECT_EQ(FrameOf(desktop, h), DescribeRect(c.frame));
    }
    EXPECT_EQ(static_cast<int>(desktop.appliedPlacements().size()), c.placements);
    EXPECT_EQ(w->state == FakeShowState::Maximized, c.start == Start::kMaximized);
    EXPECT_EQ(w->state == FakeShowState::Minimized, c.start == Start::kMinimized);
}

constexpr auto kV2 = FakeDpiAwareness::PerMonitorV2;
constexpr auto kV1 = FakeDpiAwareness::PerMonitor;
constexpr auto kUnaware = FakeDpiAwareness::Unaware;

// Vertical lines 0, 80, ... reaching half-way; on the right display 1920, 2000, ..., 3120 and
// 3199, horizontal lines 0, 80, ..., 560 and 599.
INSTANTIATE_TEST_SUITE_P(
    Windows, FrameSnapTable,
    ::testing::Values(
        // Frame 130-530 by 93-400: left to 160, right to 560, top to 80, bottom stays on 400.
        FrameSnapCase{"Resizable", true, 96, kV2, true, Start::kNormal, Rect{123, 93, 537, 407},
                      Rect{153, 80, 567, 407}, Rect{160, 80, 560, 400}, 1},
        // Both horizontal snaps move 30 (the left one wins); the bottom edge does not move.
        FrameSnapCase{"FixedSize", true, 96, kV2, false, Start::kNormal, Rect{123, 93, 537, 407},
                      Rect{153, 93, 567, 407}, Rect{160, 93, 560, 400}, 1},
        // Frame 2050-2450 by 93-400 on the right display: 2080-2480 by 80-400.
        FrameSnapCase{"SecondMonitor", true, 96, kV2, true, Start::kNormal,
                      Rect{2043, 93, 2457, 407}, Rect{2073, 80, 2487, 407},
                      Rect{2080, 80, 2480, 400}, 1},
        // Frame 1600-2500 by 100-1050, its larger part on the left, its centre (2050, 575) on
        // the right: 1920-2480 by 80-599 there. At 144 DPI its borders are 11 pixels (7 * 1.5,
        // rounded): placed twice with the borders of 96 DPI, then once with those it has there.
        FrameSnapCase{"OntoAMonitorOf144Dpi", true, 144, kV2, true, Start::kNormal,
                      Rect{1593, 100, 2507, 1057}, Rect{1909, 80, 2491, 610},
                      Rect{1920, 80, 2480, 599}, 3},
        FrameSnapCase{"OntoAMonitorOf144DpiUnaware", true, 144, kUnaware, true, Start::kNormal,
                      Rect{1593, 100, 2507, 1057}, Rect{1909, 80, 2491, 610},
                      Rect{1920, 80, 2480, 599}, 3},
        // A per-monitor (v1) window's frame is not scaled: its borders stay 7 pixels.
        FrameSnapCase{"OntoAMonitorOf144DpiPerMonitorV1", true, 144, kV1, true, Start::kNormal,
                      Rect{1593, 100, 2507, 1057}, Rect{1913, 80, 2487, 606},
                      Rect{1920, 80, 2480, 599}, 2},
        // Without a visible frame the rectangle is snapped, as before: 160-560 by 80-400.
        FrameSnapCase{"NoVisibleFrame", false, 96, kV2, true, Start::kNormal,
                      Rect{123, 93, 537, 407}, Rect{160, 80, 560, 400}, Rect{}, 1},
        FrameSnapCase{"NoVisibleFrameSecondMonitor", false, 96, kV2, true, Start::kNormal,
                      Rect{2043, 93, 2457, 407}, Rect{2080, 80, 2480, 400}, Rect{}, 1},
        // Maximised or minimised, the window shows nothing of the borders it has when restored:
        // its restore rectangle is snapped as it is.
        FrameSnapCase{"Maximized", true, 96, kV2, true, Start::kMaximized, Rect{123, 93, 537, 407},
                      Rect{160, 80, 560, 400}, Rect{}, 1},
        FrameSnapCase{"Minimized", true, 96, kV2, true, Start::kMinimized, Rect{123, 93, 537, 407},
                      Rect{160, 80, 560, 400}, Rect{}, 1}),
    [](const ::testing::TestParamInfo<FrameSnapCase>& info) { return info.param.name; });

// ---- The snap activates nothing ---------------------------------------------------------------

struct ActivationCase {
    const char* name;
    Start start;
    bool restoreToMaximized;  // minimised from the maximised state
    std::uint32_t handed;     // the show command of the snap's placement
};

TEST(GridSnapActivation, TheSnapKeepsTheWindowsStateAndActivatesNothing) {
    const ActivationCase cases[] = {
        {"normal", Start::kNormal, false, kSwShowNoActivate},
        {"maximised", Start::kMaximized, false, kSwShowNa},
        {"minimised", Start::kMinimized, false, kSwShowMinNoActive},
        {"minimised from maximised", Start::kMinimized, true, kSwShowMinNoActive},
    };
    for (const ActivationCase& c : cases) {
        FakeDesktop desktop;
        desktop.addMonitor(kLeft);
        DisplayList displays{DisplayEntry{true, kLeft}};
        WindowList windows{1};
        CScreenGrid grid;
        grid.BuildGrid(displays, windows, GridParams{80, false}, kLeft);
        CGridSnapper snapper{desktop, desktop, desktop};
        const WndHandle other = desktop.addWindow(u"電卓", u"CalcFrame", Rect{900, 100, 1300, 500});
        FakeWindowOptions below;
        below.atBottom = true;
        const WndHandle h =
            desktop.addWindow(u"メモ帳", u"Notepad", Rect{123, 93, 537, 407}, below);
        desktop.setInvisibleBorders(h, kWindows10Borders);
        if (c.restoreToMaximized) desktop.maximize(h);
        if (c.start == Start::kMaximized) desktop.maximize(h);
        if (c.start == Start::kMinimized) desktop.minimize(h);
        const WindowPlacement before = desktop.currentPlacement(h);

        EXPECT_EQ(snapper.SnapWindow(grid, h), SnapOutcome::kSnapped) << c.name;

        EXPECT_TRUE(desktop.activations.empty())
            << c.name << ": " << desktop.activations.size() << " activations";
        EXPECT_EQ(desktop.zOrder(), (std::vector<WndHandle>{other, h}))
            << c.name << ": the window came to the top";
        ASSERT_FALSE(desktop.appliedPlacements().empty()) << c.name;
        for (const FakeAppliedPlacement& p : desktop.appliedPlacements()) {
            EXPECT_EQ(p.placement.showCmd, c.handed) << c.name;
            EXPECT_EQ(p.placement.flags, before.flags) << c.name;
        }
        const WindowPlacement after = desktop.currentPlacement(h);
        EXPECT_EQ(after.showCmd, before.showCmd) << c.name;
        EXPECT_EQ(after.flags, before.flags) << c.name;
        EXPECT_NE(after.rcNormalPosition, before.rcNormalPosition) << c.name << ": not snapped";
    }
}

// ---- Through the grid mode: neighbours and cloaked windows --------------------------------

class GridFrameScene : public GridScene {
  protected:
    WndHandle addBordered(const char16_t* title, const Rect& rect) {
        const WndHandle h = desktop.addWindow(title, u"Notepad", rect);
        desktop.setInvisibleBorders(h, kWindows10Borders);
        return h;
    }
    bool isVerticalLine(std::int32_t x) const {
        for (const GridLine& line : mode().Grid().VertLines()) {
            if (line.nX == x) return true;
        }
        return false;
    }
    bool isHorizontalLine(std::int32_t y) const {
        for (const GridLine& line : mode().Grid().HorzLines()) {
            if (line.nY == y) return true;
        }
        return false;
    }
};

struct NeighbourCase {
    const char* name;
    bool desktopFeatures;
    Rect moved;  // where the second window stands after the snap
    std::vector<std::int32_t> lines;
    std::vector<std::int32_t> noLines;
};

// The first window's frame is 100-600 by 100-500. The second, at 1203-1617 when the mode is
// switched on, is then dragged to 606-1020 by 150-457 (its frame 613-1013 by 150-450) and, fixed
// in size, snapped. With 1040 on the pitch is 160 and the dialog's edges (100, 555 by 100, 879)
// are lines as well. Its frame's left edge goes to the first window's visible right edge, 600
// (reach 620), and its top edge to 160: the two windows touch where the user sees them. Without
// visible frames the rectangles are lines, and the second window's left goes to 607.
class NeighbourTable : public GridFrameScene,
                       public ::testing::WithParamInterface<NeighbourCase> {};

void PrintTo(const NeighbourCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(NeighbourTable, ANeighbourSnapsAgainstTheVisibleEdgeOfAnother) {
    const NeighbourCase& c = GetParam();
    desktop.hasDesktopFeatures = c.desktopFeatures;
    const WndHandle first = addBordered(u"メモ帳", Rect{93, 100, 607, 507});
    const WndHandle second = addBordered(u"ワードパッド", Rect{1203, 600, 1617, 907});
    start(false, true);
    clickGridMode(1);
    for (std::int32_t x : c.lines) EXPECT_TRUE(isVerticalLine(x)) << "no line at x " << x;
    for (std::int32_t x : c.noLines) EXPECT_FALSE(isVerticalLine(x)) << "a line at x " << x;

    desktop.moveWindow(second, Rect{606, 150, 1020, 457});
    desktop.bringToTop(second);
    holdRightButtonAt(Point{813, 300});
    tick(3);

    EXPECT_EQ(desktop.currentWindowRect(second), c.moved)
        << "got " << DescribeRect(desktop.currentWindowRect(second));
    if (!c.desktopFeatures) return;
    Rect left;
    Rect right;
    ASSERT_TRUE(desktop.VisibleFrameRect(first, left));
    ASSERT_TRUE(desktop.VisibleFrameRect(second, right));
    EXPECT_EQ(right.left - left.right, 0)
        << "the frames the user sees: " << DescribeRect(left) << " and " << DescribeRect(right);
}

INSTANTIATE_TEST_SUITE_P(Frames, NeighbourTable,
                         ::testing::Values(NeighbourCase{"VisibleFrames",
                                                         true,
                                                         Rect{593, 160, 1007, 467},
                                                         {100, 600, 1210, 1610},
                                                         {93, 607}},
                                           NeighbourCase{"NoVisibleFramesAsWine",
                                                         false,
                                                         Rect{607, 160, 1021, 467},
                                                         {93, 607, 1203, 1617},
                                                         {600, 1210}}),
                         [](const ::testing::TestParamInfo<NeighbourCase>& info) {
                             return info.param.name;
                         });

struct CloakCase {
    const char* name;
    bool desktopFeatures;  // false: the system cannot tell a cloaked window
    bool leftAlone;
};

void PrintTo(const CloakCase& c, std::ostream* os) {
    *os << c.name;
}

class CloakTable : public GridFrameScene, public ::testing::WithParamInterface<CloakCase> {};

// A window on another virtual desktop still says it is visible and still lies at its place; the
// fake even answers it under the cursor.
TEST_P(CloakTable, ACloakedWindowIsNeitherSnappedNorLines) {
    const CloakCase& c = GetParam();
    desktop.hasDesktopFeatures = c.desktopFeatures;
    const WndHandle away = desktop.addWindow(u"メモ帳", u"Notepad", Rect{1203, 603, 1617, 907});
    desktop.setCloaked(away, true);
    desktop.setSystemMenu(away, FakeJapaneseSystemMenu(0));
    start(false, true);
    clickGridMode(1);
    desktop.bringToTop(away);
    desktop.clearAppliedPlacements();

    EXPECT_EQ(isVerticalLine(1203), !c.leftAlone);
    EXPECT_EQ(isVerticalLine(1617), !c.leftAlone);
    EXPECT_EQ(isHorizontalLine(603), !c.leftAlone);
    EXPECT_EQ(isHorizontalLine(907), !c.leftAlone);

    holdRightButtonAt(Point{1400, 750});
    ASSERT_EQ(desktop.WindowAtPoint(Point{1400, 750}), away);
    tick(4);
    EXPECT_EQ(desktop.appliedPlacements().empty(), c.leftAlone)
        << desktop.appliedPlacements().size() << " placements";
    EXPECT_EQ(desktop.desktopSwitches, 0) << "the user was taken to another desktop";
    if (c.leftAlone) {
        EXPECT_EQ(desktop.currentWindowRect(away), (Rect{1203, 603, 1617, 907}));
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, CloakTable,
                         ::testing::Values(CloakCase{"Cloaked", true, true},
                                           CloakCase{"CloakingUnknownAsWine", false, false}),
                         [](const ::testing::TestParamInfo<CloakCase>& info) {
                             return info.param.name;
                         });

// ---- Windows of elevated programs ---------------------------------------------------------------

struct ElevationCase {
    const char* name;
    bool windowElevated;
    bool tokenReadable;  // false: the program may not open the window's process
    bool selfElevated;
    int placements;  // over every tick of a run
    std::size_t refused;
};

void PrintTo(const ElevationCase& c, std::ostream* os) {
    *os << c.name;
}

class GridElevationTable : public GridScene, public ::testing::WithParamInterface<ElevationCase> {
  protected:
    std::size_t linesSaid() const {
        const std::string text = log();
        const std::string line = U8(CGridMode::kElevatedWindowsLine);
        std::size_t count = 0;
        for (std::size_t at = text.find(line); at != std::string::npos;
             at = text.find(line, at + line.size())) {
            ++count;
        }
        return count;
    }
};

TEST_P(GridElevationTable, IsLeftAloneAndSaidOncePerRun) {
    const ElevationCase& c = GetParam();
    desktop.selfElevated = c.selfElevated;
    const WndHandle admin = desktop.addWindow(u"管理者: コマンド プロンプト", u"ConsoleWindowClass",
                                              Rect{130, 130, 330, 330});
    const std::uint32_t processId = desktop.window(admin)->processId;
    desktop.setProcessElevated(processId, c.windowElevated);
    desktop.setProcessTokenReadable(processId, c.tokenReadable);
    start(false, false);

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        clickGridMode(1);
        desktop.bringToTop(admin);
        desktop.moveWindow(admin, Rect{130, 130, 330, 330});
        desktop.clearAppliedPlacements();
        desktop.resetCallCounts();
        holdRightButtonAt(Point{200, 200});
        tick(8);  // six snaps

        EXPECT_EQ(static_cast<int>(desktop.appliedPlacements().size()), c.placements);
        EXPECT_EQ(mode().RefusedWindowCount(), c.refused);
        EXPECT_EQ(linesSaid(), c.refused) << log();
        if (c.refused != 0) {
            EXPECT_EQ(desktop.currentWindowRect(admin), (Rect{130, 130, 330, 330}));
        }
        // Asked once in the run, not at every tick.
        EXPECT_LE(desktop.callsOf(PlatformCall::kSelfRunsElevated), 1);
        EXPECT_LE(desktop.callsOf(PlatformCall::kWindowProcess), 1);
        EXPECT_LE(desktop.callsOf(PlatformCall::kProcessRunsElevated), 1);
        desktop.rightButtonDown = false;
        tick();
        clickGridMode(0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, GridElevationTable,
    ::testing::Values(
        // Known before anything is sent to it: never placed.
        ElevationCase{"ElevatedWindow", true, true, false, 0, 1},
        // Its process cannot be opened: the first placement is refused, and it is not tried
        // again in the run.
        ElevationCase{"ElevatedWindowUnreadableToken", true, false, false, 1, 1},
        ElevationCase{"BothElevated", true, true, true, 6, 0},
        ElevationCase{"NeitherElevated", false, true, false, 6, 0}),
    [](const ::testing::TestParamInfo<ElevationCase>& info) { return info.param.name; });

TEST_F(GridScene, AnElevatedWindowIsCountedWithTheLogOffAndNothingIsSaid) {
    const WndHandle admin = desktop.addWindow(u"管理者: コマンド プロンプト", u"ConsoleWindowClass",
                                              Rect{130, 130, 330, 330});
    desktop.setProcessElevated(desktop.window(admin)->processId, true);
    desktop.registry.setDword(kCheckboxKey, u"EnableDebugLog", 0);
    start(false, false);
    clickGridMode(1);
    desktop.bringToTop(admin);
    const std::string before = log();
    holdRightButtonAt(Point{200, 200});
    tick(5);
    EXPECT_EQ(mode().RefusedWindowCount(), 1u);
    EXPECT_EQ(log(), before);
    EXPECT_TRUE(desktop.appliedPlacements().empty());
}

}  // namespace
}  // namespace orv::test
