// The grid's snap across monitors of different DPI: a snap that takes a window onto the other
// display is placed twice, and a window that then does not stand on its lines is placed once
// more. A 1920x1080 display on the left, a lower 1280x600 one on its right, pitch 80.
#include <functional>
#include <memory>
#include <ostream>
#include <tuple>

#include "fake/fake_menu.h"
#include "grid/grid_snapper.h"
#include "grid/screen_grid.h"
#include "unit/dpi_scene.h"
#include "unit/grid_support.h"
#include "unit/scene.h"

namespace orv::test {
namespace {

const Rect kLeft{0, 0, 1920, 1080};
const Rect kRight{1920, 0, 3200, 600};
// Its larger part on the left display (320x950 against 580x500), its centre (2050, 575) on the
// right one: its edges snap to the right display's lines.
const Rect kAcross{1600, 100, 2500, 1050};
// Left: the first reach at or after 1600 is the right display's first line, 1920 (reach 1960);
// right: line 2480 (reach 2520); top: line 80 (reach 120); bottom: past every reach, the closing
// line 599.
const Rect kAcrossSnapped{1920, 80, 2480, 599};
// Wholly on the left display: left 300 to line 320 (reach 360), right 700 to 720 (reach 760),
// top 200 to 160 (reach 200), bottom 500 to 480 (reach 520).
const Rect kOnLeft{300, 200, 700, 500};
const Rect kOnLeftSnapped{320, 160, 720, 480};

struct SnapCase {
    const char* name;
    std::function<FakeDpiBehaviour()> make;
};

// Failure messages name the parameters.
void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.name;
}

class GridDpiScene : public ::testing::Test {
  protected:
    void build(const Scales& scales) {
        desktop.setMonitorDpi(desktop.addMonitor(kLeft), scales.leftDpi);
        desktop.setMonitorDpi(desktop.addMonitor(kRight), scales.rightDpi);
        displays = {DisplayEntry{true, kLeft}, DisplayEntry{false, kRight}};
        grid.BuildGrid(displays, windows, GridParams{80, false}, kLeft);
    }

    WndHandle resizableWindow(const Rect& r, FakeDpiBehaviour behaviour) {
        const WndHandle h = desktop.addWindow(u"メモ帳", u"Notepad", r);
        desktop.setSystemMenu(h, FakeJapaneseSystemMenu(0));
        desktop.setDpiBehaviour(h, std::move(behaviour));
        return h;
    }

    std::string where(WndHandle h) const {
        return DescribeRect(desktop.currentWindowRect(h)) + " at " +
               std::to_string(desktop.windowDpi(h)) + " DPI";
    }

    FakeDesktop desktop;
    DisplayList displays;
    WindowList windows{1};
    CScreenGrid grid;
    CGridSnapper snapper{desktop, desktop, desktop};
};

class GridDpiTable : public GridDpiScene,
                     public ::testing::WithParamInterface<std::tuple<Scales, SnapCase>> {};

TEST_P(GridDpiTable, ASnapOntoTheOtherDisplayEndsOnItsLines) {
    const Scales& scales = std::get<0>(GetParam());
    build(scales);
    const WndHandle h = resizableWindow(kAcross, std::get<1>(GetParam()).make());
    ASSERT_EQ(desktop.windowDpi(h), scales.leftDpi) << "the larger part is on the left";

    snapper.SnapWindow(grid, h);

    EXPECT_EQ(desktop.currentWindowRect(h), kAcrossSnapped) << "got " << where(h);
    EXPECT_EQ(desktop.windowDpi(h), scales.rightDpi);
    for (const FakeAppliedPlacement& p : desktop.appliedPlacements()) {
        EXPECT_EQ(p.placement.rcNormalPosition, kAcrossSnapped);
    }
    // The snap's reading and one look after the two placements: no correction was needed.
    EXPECT_EQ(desktop.appliedPlacements().size(), 2u);
    EXPECT_EQ(desktop.callsOf(PlatformCall::kReadPlacement), 2);
}

const SnapCase kCases[] = {
    {"Unaware", [] { return FakeDpiBehaviour{}; }},
    {"SystemAwareAt144", [] { return SystemAware(144); }},
    {"PerMonitorTakes",
     [] { return Aware(FakeDpiAwareness::PerMonitor, FakeDpiReaction::TakeSuggested); }},
    {"PerMonitorIgnores",
     [] { return Aware(FakeDpiAwareness::PerMonitor, FakeDpiReaction::Ignore); }},
    {"PerMonitorV2Takes",
     [] { return Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested); }},
    {"PerMonitorV2AnswersItsOwnSize",
     [] {
         FakeDpiBehaviour b = Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested);
         b.scaledSize = [](unsigned, Size p) { return std::optional<Size>({p.cx * 2, p.cy / 2}); };
         return b;
     }},
    {"HookShiftsTheSuggestion",
     [] {
         FakeDpiBehaviour b = Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::Hook);
         b.hook = [](const Rect& s, const Rect&, unsigned, unsigned) {
             return Rect{s.left + 30, s.top, s.right + 30, s.bottom};
         };
         return b;
     }},
};

INSTANTIATE_TEST_SUITE_P(Dpi, GridDpiTable,
                         ::testing::Combine(::testing::ValuesIn(kScales),
                                            ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<std::tuple<Scales, SnapCase>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST_F(GridDpiScene, ASnapWithinOneDisplayIsPlacedOnce) {
    build(kScales[0]);
    const WndHandle h = resizableWindow(
        kOnLeft, Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested));

    snapper.SnapWindow(grid, h);

    EXPECT_EQ(desktop.currentWindowRect(h), kOnLeftSnapped) << "got " << where(h);
    EXPECT_EQ(desktop.appliedPlacements().size(), 1u);
    EXPECT_EQ(desktop.callsOf(PlatformCall::kReadPlacement), 2) << "the snap's and the check's";
}

TEST_F(GridDpiScene, AWindowStillAtTheOtherDisplaysDpiIsPlacedOnceMoreAndLands) {
    build(kScales[0]);
    // Placed onto the right display once, the window answered by going back to the left one:
    // it stands there at the right display's 144 DPI. A snap within the left display then
    // changes its DPI although it does not cross.
    auto answers = std::make_shared<int>(0);
    FakeDpiBehaviour goesBack = Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::Hook);
    goesBack.hook = [answers](const Rect& suggested, const Rect&, unsigned, unsigned) {
        return ++*answers == 1 ? kOnLeft : suggested;
    };
    const WndHandle h = resizableWindow(kOnLeft, goesBack);
    WindowPlacement onRight = desktop.currentPlacement(h);
    onRight.rcNormalPosition = Rect{2000, 100, 2400, 400};
    ASSERT_EQ(desktop.ApplyPlacement(h, onRight), PlacementAnswer::kPlaced);
    ASSERT_EQ(desktop.currentWindowRect(h), kOnLeft) << "set-up: " << where(h);
    ASSERT_EQ(desktop.windowDpi(h), 144u) << "set-up: " << where(h);
    desktop.clearAppliedPlacements();

    snapper.SnapWindow(grid, h);

    EXPECT_EQ(desktop.currentWindowRect(h), kOnLeftSnapped) << "got " << where(h);
    EXPECT_EQ(desktop.windowDpi(h), 96u);
    EXPECT_EQ(desktop.appliedPlacements().size(), 2u) << "the snap and one correction";
}

}  // namespace
}  // namespace orv::test
