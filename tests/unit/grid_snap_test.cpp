// Snapping a window to the grid: where its edges land, whether its system menu lets it be
// resized, when a held right button snaps, and which window of a parent chain is snapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "fake/fake_menu.h"
#include "grid/grid_geometry.h"
#include "grid/grid_snap.h"
#include "grid/screen_grid.h"

namespace orv {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

const Rect kScreen{0, 0, 400, 300};
const DisplayEntry kPrimary{true, kScreen};

// ---- Where the edges land -------------------------------------------------------------------

struct SnapCase {
    const char* name;
    DisplayList displays;  // built at pitch 80 without window edges; work area kScreen
    Rect rect;
    bool resizable;
    bool placed;
    Rect expected;
};

void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.name;
}

class SnapTable : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapTable, MovesTheEdgesOntoTheLinesOfTheCentresDisplay) {
    const SnapCase& c = GetParam();
    DisplayList displays = c.displays;
    WindowList windows(1);
    CScreenGrid grid;
    grid.BuildGrid(displays, windows, GridParams{80, false}, kScreen);

    const Rect untouched{-7, -7, -7, -7};
    Rect snapped = untouched;
    const bool placed = SnapWindowRect(grid, c.rect, c.resizable, snapped);
    EXPECT_EQ(placed, c.placed) << Describe(c.rect);
    EXPECT_EQ(snapped, c.placed ? c.expected : untouched)
        << Describe(c.rect) << (c.resizable ? " resizable" : " fixed size") << ": got "
        << Describe(snapped) << ", expected " << Describe(c.expected);
}

std::string SnapName(const ::testing::TestParamInfo<SnapCase>& info) {
    return info.param.name;
}

const DisplayList kOne{kPrimary};
const DisplayList kSideBySide{kPrimary, DisplayEntry{false, Rect{400, 0, 800, 300}}};
// The closing line 399 of the first display reaches only 0 here.
const DisplayList kSecondOnTheLeft{kPrimary, DisplayEntry{false, Rect{-400, 0, 0, 300}}};
const DisplayList kOverlapping{kPrimary, DisplayEntry{false, Rect{100, 0, 500, 300}}};

INSTANTIATE_TEST_SUITE_P(
    Windows, SnapTable,
    ::testing::Values(
        // Vertical lines 0, 80, 160, 240, 320, 399 reaching 40, 120, 200, 280, 359, 400.
        SnapCase{"ResizableBothEdges", kOne, Rect{130, 0, 330, 80}, true, true,
                 Rect{160, 0, 320, 80}},
        SnapCase{"FixedFollowsTheSmallerMove", kOne, Rect{130, 0, 330, 80}, false, true,
                 Rect{120, 0, 320, 80}},
        SnapCase{"FixedTieKeepsTheLeftSnap", kOne, Rect{100, 0, 300, 80}, false, true,
                 Rect{80, 0, 280, 80}},
        SnapCase{"RightEdgePastEveryReachTakesTheClosingLine", kOne, Rect{100, 0, 450, 80}, true,
                 true, Rect{80, 0, 399, 80}},
        SnapCase{"FixedLeftSnapWins", kOne, Rect{100, 0, 450, 80}, false, true,
                 Rect{80, 0, 430, 80}},
        // The reach lies on the lower line's side of an exact half.
        SnapCase{"EdgesOnAReach", kOne, Rect{40, 0, 120, 80}, true, true, Rect{0, 0, 80, 80}},
        SnapCase{"EdgesJustPastAReach", kOne, Rect{41, 0, 121, 80}, true, true,
                 Rect{80, 0, 160, 80}},
        // Horizontal lines 0, 80, 160, 240, 299 reaching 40, 120, 200, 269, 300.
        SnapCase{"ResizableTopAndBottom", kOne, Rect{0, 130, 80, 250}, true, true,
                 Rect{0, 160, 80, 240}},
        SnapCase{"FixedFollowsTheSmallerVerticalMove", kOne, Rect{0, 130, 80, 250}, false, true,
                 Rect{0, 120, 80, 240}},
        SnapCase{"FixedVerticalTieKeepsTheTopSnap", kOne, Rect{0, 100, 80, 220}, false, true,
                 Rect{0, 80, 80, 200}},
        SnapCase{"BottomEdgePastEveryReachTakesTheClosingLine", kOne, Rect{0, 100, 80, 340}, true,
                 true, Rect{0, 80, 80, 299}},
        SnapCase{"BothAxesAtOnce", kOne, Rect{130, 130, 330, 250}, false, true,
                 Rect{120, 120, 320, 240}},
        SnapCase{"CentreOnNoDisplay", kOne, Rect{1000, 1000, 1200, 1200}, true, false, Rect{}},
        SnapCase{"OverlapsButCentreOffTheDisplay", kOne, Rect{300, 0, 520, 80}, true, false,
                 Rect{}},
        // Centre at x 430: only the lines of the right display count, so the left edge goes
        // to 400 and not to the left display's 320.
        SnapCase{"OnlyTheCentresDisplay", kSideBySide, Rect{300, 0, 560, 80}, true, true,
                 Rect{400, 0, 560, 80}},
        SnapCase{"LeftEdgePastEveryReachStays", kSecondOnTheLeft, Rect{360, 0, 398, 80}, true, true,
                 Rect{360, 0, 399, 80}},
        SnapCase{"LastDisplayHoldingTheCentre", kOverlapping, Rect{130, 0, 330, 80}, true, true,
                 Rect{100, 0, 340, 80}},
        // Sizes and moves of 2^32 pixels do not overflow; a result past the limits saturates.
        SnapCase{"ResizableAcrossTheCoordinateRange", kOne, Rect{kMin, 0, kMax, 80}, true, true,
                 Rect{0, 0, 399, 80}},
        SnapCase{"FixedAcrossTheCoordinateRange", kOne, Rect{kMin, 0, kMax, 80}, false, true,
                 Rect{kMin, 0, 399, 80}}),
    SnapName);

TEST(SnapWindowRect, NothingBeforeTheFirstBuild) {
    CScreenGrid grid;
    Rect snapped;
    EXPECT_FALSE(SnapWindowRect(grid, Rect{0, 0, 100, 100}, true, snapped));
}

// The placement counts from the work area and the grid from the screen: converted both ways, a
// window at the top of a work area below a task bar stays there.
TEST(SnapWindowRect, PlacementConvertedFromTheWorkAreaStaysOnItsLine) {
    const Rect work{0, 40, 400, 300};
    DisplayList displays{kPrimary};
    WindowList windows(1);
    CScreenGrid grid;
    grid.BuildGrid(displays, windows, GridParams{80, false}, work);

    const Point offset{0, 40};
    const Rect normal{0, 0, 80, 80};
    const Rect screen = NormalToScreen(normal, offset);
    EXPECT_EQ(screen, (Rect{0, 40, 80, 120}));
    Rect snapped;
    ASSERT_TRUE(SnapWindowRect(grid, screen, false, snapped));
    EXPECT_EQ(ScreenToNormal(snapped, offset), normal) << "got " << Describe(snapped);
}

TEST(WorkAreaConversion, ShiftsByTheTaskBarAndSaturates) {
    const Point left{60, 0};
    EXPECT_EQ(NormalToScreen(Rect{10, 20, 110, 220}, left), (Rect{70, 20, 170, 220}));
    EXPECT_EQ(ScreenToNormal(Rect{70, 20, 170, 220}, left), (Rect{10, 20, 110, 220}));
    // A work area shorter at the top of a monitor left of the primary one.
    EXPECT_EQ(NormalToScreen(Rect{-1100, 176, -700, 476}, Point{0, 24}),
              (Rect{-1100, 200, -700, 500}));
    EXPECT_EQ(NormalToScreen(Rect{kMax - 10, 0, kMax, 10}, Point{60, 0}),
              (Rect{kMax, 0, kMax, 10}));
    EXPECT_EQ(ScreenToNormal(Rect{kMin, 0, kMin + 10, 10}, Point{60, 0}),
              (Rect{kMin, 0, kMin, 10}));
    EXPECT_EQ(ScreenToNormal(Rect{kMin, 0, kMin + 10, 10}, Point{kMax, 0}),
              (Rect{kMin, 0, kMin, 10}));
}

// ---- Whether the window can be resized ------------------------------------------------------

using MenuItem = FakeMenuEntry;

constexpr std::uint32_t kGrayed = kFakeMfGrayed;
constexpr std::uint32_t kDisabled = kFakeMfDisabled;
constexpr std::uint32_t kGreyAsReported = kFakeMfsGrayed;
constexpr std::uint32_t kChecked = kFakeMfsChecked;

MenuItem Item(const WString& text, std::uint32_t state = 0) {
    return FakeMenuText(text, state);
}
const MenuItem kSeparator = kFakeMenuSeparator;
const MenuItem kFailingItem = kFakeMenuFailure;

// A system menu as GetMenuItemInfoW reads it (fake/fake_menu.h has the rule), which also notes
// the length each query was given.
class FakeSystemMenu : public SystemMenuItems {
  public:
    explicit FakeSystemMenu(std::vector<MenuItem> items) : m_items(std::move(items)) {}

    bool QueryMenuItem(std::uint32_t position, MenuTextBuffer& text, std::uint32_t& length,
                       std::uint32_t& state) override {
        lengthsGiven.push_back(length);
        EXPECT_LE(length, text.size())
            << "a query at position " << position << " was told the buffer is longer than it is";
        return QueryFakeMenuEntry(m_items, position, text.data(),
                                  static_cast<std::uint32_t>(text.size()), length, state);
    }

    std::vector<std::uint32_t> lengthsGiven;

  private:
    std::vector<MenuItem> m_items;
};

// The system menu of a normal, sizable window on a Japanese system.
std::vector<MenuItem> JapaneseMenu(std::uint32_t sizeState, std::uint32_t restoreState = 3) {
    return FakeJapaneseSystemMenu(sizeState, restoreState);
}

std::vector<MenuItem> Fillers(int count) {
    return std::vector<MenuItem>(static_cast<size_t>(count), Item(WString(50, u'x')));
}

std::vector<MenuItem> Then(std::vector<MenuItem> items, const MenuItem& last) {
    items.push_back(last);
    return items;
}

struct MenuCase {
    const char* name;
    bool hasMenu;
    std::vector<MenuItem> items;
    bool resizable;
    std::vector<std::uint32_t> lengthsGiven;  // the length each query was given; empty: any
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

class ResizableTable : public ::testing::TestWithParam<MenuCase> {};

TEST_P(ResizableTable, DecidesFromTheSizeItem) {
    const MenuCase& c = GetParam();
    FakeSystemMenu menu(c.items);
    EXPECT_EQ(IsResizableBySystemMenu(c.hasMenu ? &menu : nullptr), c.resizable);
    if (!c.lengthsGiven.empty()) {
        EXPECT_EQ(menu.lengthsGiven, c.lengthsGiven);
    }
    EXPECT_LE(menu.lengthsGiven.size(), kSystemMenuPositions);
}

std::string MenuName(const ::testing::TestParamInfo<MenuCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Menus, ResizableTable,
    ::testing::Values(
        // The length carried over from "移動(&M)" cuts "サイズ変更(&S)" to exactly "サイズ変更".
        MenuCase{
            "JapaneseSizeItemEnabled", true, JapaneseMenu(0), true, {99, 12, 6, 5, 4, 3, 0, 14}},
        MenuCase{"JapaneseSizeItemDisabled", true, JapaneseMenu(kDisabled), false, {}},
        MenuCase{"JapaneseSizeItemGrayed", true, JapaneseMenu(kGrayed), false, {}},
        MenuCase{"JapaneseSizeItemGreyAsReported", true, JapaneseMenu(kGreyAsReported), false, {}},
        MenuCase{"JapaneseSizeItemChecked", true, JapaneseMenu(kChecked), false, {}},
        MenuCase{"MaximisedWindowsMenu", true, JapaneseMenu(kGreyAsReported, 0), false, {}},
        MenuCase{"EnglishMenu",
                 true,
                 {Item(u"&Restore", kGreyAsReported), Item(u"&Move"), Item(u"&Size"),
                  Item(u"Mi&nimize"), Item(u"Ma&ximize"), kSeparator, Item(u"&Close\tAlt+F4")},
                 false,
                 {}},
        MenuCase{"NoSystemMenu", false, JapaneseMenu(0), false, {}},
        MenuCase{"EmptyMenu", true, {}, false, {99}},
        // Read first, with the full length, the text is whole: only exactly "サイズ変更" counts.
        MenuCase{"ExactTextFirst", true, {Item(u"サイズ変更")}, true, {99, 5}},
        MenuCase{"TextWithMnemonicFirst", true, {Item(u"サイズ変更(&S)")}, false, {99, 9}},
        // "最大化" leaves the length at 3, which cuts the text to "サイ".
        MenuCase{"CutShortByTheCarriedOverLength",
                 true,
                 {Item(u"最大化"), Item(u"サイズ変更")},
                 false,
                 {99, 3, 2}},
        MenuCase{"LaterItemDoesNotUndoAMatch",
                 true,
                 {Item(u"サイズ変更"), Item(u"サイズ", kGreyAsReported)},
                 true,
                 {}},
        MenuCase{"FailingQueryEndsTheScan",
                 true,
                 {Item(u"移動(&M)"), kFailingItem, Item(u"サイズ変更")},
                 false,
                 {99, 6}},
        MenuCase{"TwentiethItemIsRead", true, Then(Fillers(19), Item(u"サイズ変更")), true, {}},
        MenuCase{
            "TwentyFirstItemIsNotRead", true, Then(Fillers(20), Item(u"サイズ変更")), false, {}},
        // After a separator the next query copies nothing and brings back its text's full
        // length; the query after it is given no more than the buffer holds.
        MenuCase{"CarriedOverLengthCappedAtTheBuffer",
                 true,
                 {kSeparator, Item(WString(150, u'x')), Item(u"サイズ変更")},
                 true,
                 {99, 0, 100, 5}}),
    MenuName);

// ---- When a held right button snaps ---------------------------------------------------------

TEST(RButtonTicks, SnapsFromTheThirdConsecutiveTickWithTheButtonDown) {
    struct Tick {
        bool down;
        bool snaps;
        std::int32_t count;
    };
    const std::vector<Tick> ticks{
        {true, false, 1},  {true, false, 2}, {true, true, 3},   {true, true, 4},
        {false, false, 0},                                       // a release restarts the count
        {true, false, 1},  {true, false, 2}, {false, false, 0},  // two ticks snap nothing
        {false, false, 0}, {true, false, 1}, {true, false, 2},  {true, true, 3},
    };
    RButtonTicks counter;
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(counter.OnGridTick(ticks[i].down), ticks[i].snaps) << "tick " << i;
        EXPECT_EQ(counter.Count(), ticks[i].count) << "tick " << i;
    }
}

// ---- Which window is snapped ----------------------------------------------------------------

struct ChainCase {
    const char* name;
    int ancestors;  // parents above window 1: 2, 3, ...
    WndHandle top;  // 0: nothing is snapped
    int calls;
};

TEST(TopOfParentChain, ClimbsAtMostFiftyParents) {
    const ChainCase cases[] = {
        {"top-level window", 0, 1, 1},
        {"child control", 1, 2, 2},
        {"control in a group in a frame", 3, 4, 4},
        {"forty-nine parents", 49, 50, 50},
        {"fifty parents", 50, 0, 50},
        {"a hundred parents", 100, 0, 50},
    };
    for (const ChainCase& c : cases) {
        std::map<WndHandle, WndHandle> parents;
        for (int i = 1; i <= c.ancestors; ++i) {
            parents[static_cast<WndHandle>(i)] = static_cast<WndHandle>(i + 1);
        }
        int calls = 0;
        const WndHandle top = TopOfParentChain(1, [&](WndHandle w) {
            ++calls;
            auto it = parents.find(w);
            return it == parents.end() ? WndHandle{0} : it->second;
        });
        EXPECT_EQ(top, c.top) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST(TopOfParentChain, NoWindowUnderTheCursor) {
    int calls = 0;
    EXPECT_EQ(TopOfParentChain(0,
                               [&](WndHandle) {
                                   ++calls;
                                   return WndHandle{0};
                               }),
              WndHandle{0});
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace orv
