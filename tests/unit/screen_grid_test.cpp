// The grid model: which lines a build makes from displays, work area, windows and pitch, and the
// reach of each line.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "grid/grid_geometry.h"
#include "grid/screen_grid.h"
#include "unit/grid_support.h"

namespace orv {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// One expected line of one axis.
struct Line {
    std::int32_t pos;
    std::int32_t reach;
    std::int32_t display;
    bool closing;
};

Line L(std::int32_t pos, std::int32_t reach, std::int32_t display = 0) {
    return Line{pos, reach, display, false};
}
Line C(std::int32_t pos, std::int32_t reach, std::int32_t display = 0) {
    return Line{pos, reach, display, true};
}

std::string Describe(const std::vector<Line>& lines) {
    std::string out;
    for (const Line& l : lines) {
        out += " d" + std::to_string(l.display) + ":" + std::to_string(l.pos) +
               (l.closing ? "c" : "") + "/" + std::to_string(l.reach);
    }
    return out.empty() ? " (none)" : out;
}

std::vector<Line> Vertical(const GridLineList& lines) {
    std::vector<Line> out;
    for (const GridLine& g : lines) out.push_back(Line{g.nX, g.nReachX, g.nDisplay, g.bClosing});
    return out;
}

std::vector<Line> Horizontal(const GridLineList& lines) {
    std::vector<Line> out;
    for (const GridLine& g : lines) out.push_back(Line{g.nY, g.nReachY, g.nDisplay, g.bClosing});
    return out;
}

void PrintTo(const Line& l, std::ostream* os) {
    *os << Describe(std::vector<Line>{l});
}

bool operator==(const Line& a, const Line& b) {
    return a.pos == b.pos && a.reach == b.reach && a.display == b.display && a.closing == b.closing;
}

const Rect kScreen{0, 0, 400, 300};
const DisplayEntry kPrimary{true, kScreen};
// Some window is needed for any build; without window edges it adds nothing.
const std::vector<Rect> kSomeWindow{Rect{130, 90, 250, 210}};

// The lines of the 400 x 300 display at pitch 80.
const std::vector<Line> kExampleVert{L(0, 40),    L(80, 120),  L(160, 200),
                                     L(240, 280), L(320, 359), C(399, 400)};
const std::vector<Line> kExampleHorz{L(0, 40), L(80, 120), L(160, 200), L(240, 269), C(299, 300)};

struct BuildCase {
    const char* name;
    DisplayList displays;
    Rect workArea;
    std::vector<Rect> windows;
    GridParams params;
    std::vector<Line> vert;
    std::vector<Line> horz;
    std::int32_t pitchUsed;
};

void PrintTo(const BuildCase& c, std::ostream* os) {
    *os << c.name;
}

class BuildGridTable : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildGridTable, BuildsTheLinesAndReaches) {
    const BuildCase& c = GetParam();
    DisplayList displays = c.displays;
    const WindowList windows = WindowsAt(c.windows);
    CScreenGrid grid;
    grid.BuildGrid(displays, windows, c.params, c.workArea);

    EXPECT_EQ(Vertical(grid.VertLines()), c.vert)
        << "vertical lines\n  got     " << Describe(Vertical(grid.VertLines())) << "\n  expected"
        << Describe(c.vert);
    EXPECT_EQ(Horizontal(grid.HorzLines()), c.horz)
        << "horizontal lines\n  got     " << Describe(Horizontal(grid.HorzLines()))
        << "\n  expected" << Describe(c.horz);
    EXPECT_EQ(grid.Pitch(), c.pitchUsed);
    EXPECT_EQ(grid.ByAppli(), c.params.bByAppli);
}

std::string CaseName(const ::testing::TestParamInfo<BuildCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BuildGridTable,
    ::testing::Values(
        // One display, pitch 80: no line on 400 or 300 themselves.
        BuildCase{"WorkedExample",
                  {kPrimary},
                  kScreen,
                  kSomeWindow,
                  {80, false},
                  kExampleVert,
                  kExampleHorz,
                  80},
        // The last regular line is right - pitch; the closing line right - 1.
        BuildCase{"ExactMultipleOfThePitch",
                  {DisplayEntry{true, Rect{0, 0, 320, 160}}},
                  Rect{0, 0, 320, 160},
                  kSomeWindow,
                  {80, false},
                  {L(0, 40), L(80, 120), L(160, 200), L(240, 279), C(319, 320)},
                  {L(0, 40), L(80, 119), C(159, 160)},
                  80},
        BuildCase{"PitchWiderThanTheDisplay",
                  {kPrimary},
                  kScreen,
                  kSomeWindow,
                  {500, false},
                  {L(0, 199), C(399, 400)},
                  {L(0, 149), C(299, 300)},
                  500},
        // The primary display builds from its work area, below a task bar at the top.
        BuildCase{"WorkAreaBelowATopTaskBar",
                  {kPrimary},
                  Rect{0, 40, 400, 300},
                  kSomeWindow,
                  {80, false},
                  kExampleVert,
                  {L(40, 80), L(120, 160), L(200, 240), L(280, 289), C(299, 300)},
                  80},
        BuildCase{"WorkAreaRightOfALeftTaskBar",
                  {kPrimary},
                  Rect{60, 0, 400, 300},
                  kSomeWindow,
                  {80, false},
                  {L(60, 100), L(140, 180), L(220, 260), L(300, 340), L(380, 389), C(399, 400)},
                  kExampleHorz,
                  80},
        // Edges on existing lines are still inserted, behind them; 200 is new.
        BuildCase{
            "WindowEdgesEqualToLines",
            {kPrimary},
            kScreen,
            {Rect{80, 80, 200, 240}},
            {80, true},
            {L(0, 40), L(80, 80), L(80, 120), L(160, 180), L(200, 220), L(240, 280), L(320, 359),
             C(399, 400)},
            {L(0, 40), L(80, 80), L(80, 120), L(160, 200), L(240, 240), L(240, 269), C(299, 300)},
            80},
        // Left of (above) the first line: inserted in front of it. On or past the closing line:
        // nothing.
        BuildCase{
            "WindowEdgesOutsideTheLines",
            {kPrimary},
            Rect{0, 40, 400, 300},
            {Rect{-30, 10, 399, 350}},
            {80, true},
            {L(-30, -15), L(0, 40), L(80, 120), L(160, 200), L(240, 280), L(320, 359), C(399, 400)},
            {L(10, 25), L(40, 80), L(120, 160), L(200, 240), L(280, 289), C(299, 300)},
            80},
        BuildCase{"WindowEdgesIgnoredWithoutByAppli",
                  {kPrimary},
                  kScreen,
                  {Rect{80, 80, 200, 240}, Rect{-30, 10, 399, 350}},
                  {80, false},
                  kExampleVert,
                  kExampleHorz,
                  80},
        BuildCase{"WindowCentreOnNoDisplay",
                  {kPrimary},
                  kScreen,
                  {Rect{1000, 1000, 1200, 1200}, Rect{300, 0, 520, 80}},
                  {80, true},
                  kExampleVert,
                  kExampleHorz,
                  80},
        // Halves of negative sums are truncated toward zero.
        BuildCase{
            "NegativeCoordinates",
            {DisplayEntry{false, Rect{-400, -300, 0, 0}}},
            kScreen,
            kSomeWindow,
            {80, false},
            {L(-400, -360), L(-320, -280), L(-240, -200), L(-160, -120), L(-80, -40), C(-1, 0)},
            {L(-300, -260), L(-220, -180), L(-140, -100), L(-60, -30), C(-1, 0)},
            80},
        // Lines at -3 and 0: the reach of -3 is -1.
        BuildCase{"NegativeEdgeBeforeTheFirstLine",
                  {DisplayEntry{false, Rect{-400, -300, 0, 0}}, kPrimary},
                  kScreen,
                  {Rect{-3, -3, 3, 3}},
                  {80, true},
                  {L(-400, -360), L(-320, -280), L(-240, -200), L(-160, -120), L(-80, -40),
                   C(-1, -2), L(-3, -1, 1), L(0, 1, 1), L(3, 41, 1), L(80, 120, 1), L(160, 200, 1),
                   L(240, 280, 1), L(320, 359, 1), C(399, 400, 1)},
                  {L(-300, -260), L(-220, -180), L(-140, -100), L(-60, -30), C(-1, -2),
                   L(-3, -1, 1), L(0, 1, 1), L(3, 41, 1), L(80, 120, 1), L(160, 200, 1),
                   L(240, 269, 1), C(299, 300, 1)},
                  80},
        // The centre of (-1, -1)-(0, 0) is (0, 0): the edges go to the display at the origin.
        BuildCase{"WindowCentreTruncatedTowardZero",
                  {DisplayEntry{false, Rect{-400, -300, 0, 0}}, kPrimary},
                  kScreen,
                  {Rect{-1, -1, 0, 0}},
                  {80, true},
                  {L(-400, -360), L(-320, -280), L(-240, -200), L(-160, -120), L(-80, -40),
                   C(-1, -1), L(-1, 0, 1), L(0, 0, 1), L(0, 40, 1), L(80, 120, 1), L(160, 200, 1),
                   L(240, 280, 1), L(320, 359, 1), C(399, 400, 1)},
                  {L(-300, -260), L(-220, -180), L(-140, -100), L(-60, -30), C(-1, -1), L(-1, 0, 1),
                   L(0, 0, 1), L(0, 40, 1), L(80, 120, 1), L(160, 200, 1), L(240, 269, 1),
                   C(299, 300, 1)},
                  80},
        // A closing line that is not last reaches half-way to the next display's first line.
        BuildCase{"TwoDisplaysLeftOneFirst",
                  {kPrimary, DisplayEntry{false, Rect{400, 0, 800, 300}}},
                  kScreen,
                  kSomeWindow,
                  {80, false},
                  {L(0, 40), L(80, 120), L(160, 200), L(240, 280), L(320, 359), C(399, 399),
                   L(400, 440, 1), L(480, 520, 1), L(560, 600, 1), L(640, 680, 1), L(720, 759, 1),
                   C(799, 800, 1)},
                  {L(0, 40), L(80, 120), L(160, 200), L(240, 269), C(299, 149), L(0, 40, 1),
                   L(80, 120, 1), L(160, 200, 1), L(240, 269, 1), C(299, 300, 1)},
                  80},
        BuildCase{"TwoDisplaysRightOneFirst",
                  {DisplayEntry{false, Rect{400, 0, 800, 300}}, kPrimary},
                  kScreen,
                  kSomeWindow,
                  {80, false},
                  {L(400, 440), L(480, 520), L(560, 600), L(640, 680), L(720, 759), C(799, 399),
                   L(0, 40, 1), L(80, 120, 1), L(160, 200, 1), L(240, 280, 1), L(320, 359, 1),
                   C(399, 400, 1)},
                  {L(0, 40), L(80, 120), L(160, 200), L(240, 269), C(299, 149), L(0, 40, 1),
                   L(80, 120, 1), L(160, 200, 1), L(240, 269, 1), C(299, 300, 1)},
                  80},
        BuildCase{"SecondDisplayLeftOfTheFirst",
                  {kPrimary, DisplayEntry{false, Rect{-400, 0, 0, 300}}},
                  kScreen,
                  kSomeWindow,
                  {80, false},
                  {L(0, 40), L(80, 120), L(160, 200), L(240, 280), L(320, 359), C(399, 0),
                   L(-400, -360, 1), L(-320, -280, 1), L(-240, -200, 1), L(-160, -120, 1),
                   L(-80, -40, 1), C(-1, 0, 1)},
                  {L(0, 40), L(80, 120), L(160, 200), L(240, 269), C(299, 149), L(0, 40, 1),
                   L(80, 120, 1), L(160, 200, 1), L(240, 269, 1), C(299, 300, 1)},
                  80},
        // Overlapping displays: the edges go to the last display that holds the centre.
        BuildCase{
            "EdgesGoToTheLastDisplayHoldingTheCentre",
            {kPrimary, DisplayEntry{false, Rect{100, 0, 500, 300}}},
            kScreen,
            {Rect{150, 100, 250, 200}},
            {80, true},
            {L(0, 40), L(80, 120), L(160, 200), L(240, 280), L(320, 359), C(399, 249),
             L(100, 125, 1), L(150, 165, 1), L(180, 215, 1), L(250, 255, 1), L(260, 300, 1),
             L(340, 380, 1), L(420, 459, 1), C(499, 500, 1)},
            {L(0, 40), L(80, 120), L(160, 200), L(240, 269), C(299, 149), L(0, 40, 1), L(80, 90, 1),
             L(100, 130, 1), L(160, 180, 1), L(200, 220, 1), L(240, 269, 1), C(299, 300, 1)},
            80},
        // A pitch below 1 would never reach the end of an axis: the default is used.
        BuildCase{"PitchZero",
                  {kPrimary},
                  kScreen,
                  kSomeWindow,
                  {0, false},
                  kExampleVert,
                  kExampleHorz,
                  80},
        BuildCase{"PitchNegative",
                  {kPrimary},
                  kScreen,
                  kSomeWindow,
                  {-5, false},
                  kExampleVert,
                  kExampleHorz,
                  80},
        BuildCase{"PitchLargest",
                  {kPrimary},
                  kScreen,
                  kSomeWindow,
                  {kMax, false},
                  {L(0, 199), C(399, 400)},
                  {L(0, 149), C(299, 300)},
                  kMax},
        BuildCase{"PitchLargestDoubled",
                  {kPrimary},
                  kScreen,
                  kSomeWindow,
                  {GridPitchFor(kMax, true), true},
                  {L(0, 65), L(130, 190), L(250, 324), C(399, 400)},
                  {L(0, 45), L(90, 150), L(210, 254), C(299, 300)},
                  kMax},
        // Positions and reaches near the 32-bit limits come out exact.
        BuildCase{"DisplayAtTheCoordinateLimits",
                  {DisplayEntry{false, Rect{kMax - 400, kMin, kMax, kMin + 300}}},
                  kScreen,
                  kSomeWindow,
                  {80, false},
                  {L(kMax - 400, kMax - 360), L(kMax - 320, kMax - 280), L(kMax - 240, kMax - 200),
                   L(kMax - 160, kMax - 120), L(kMax - 80, kMax - 41), C(kMax - 1, kMax)},
                  {L(kMin, kMin + 40), L(kMin + 80, kMin + 120), L(kMin + 160, kMin + 200),
                   L(kMin + 240, kMin + 270), C(kMin + 299, kMin + 300)},
                  80},
        BuildCase{"LargestPitchAtTheCoordinateLimits",
                  {DisplayEntry{false, Rect{kMax - 400, kMin, kMax, kMin + 300}}},
                  kScreen,
                  {Rect{kMax - 300, kMin + 10, kMax - 100, kMin + 200}},
                  {kMax, true},
                  {L(kMax - 400, kMax - 350), L(kMax - 300, kMax - 200), L(kMax - 100, kMax - 51),
                   C(kMax - 1, kMax)},
                  {L(kMin, kMin + 5), L(kMin + 10, kMin + 105), L(kMin + 200, kMin + 250),
                   C(kMin + 299, kMin + 300)},
                  kMax}),
    CaseName);

TEST(BuildGrid, PrimaryDisplayTakesTheWorkAreaInTheCallersList) {
    DisplayList displays{DisplayEntry{false, Rect{-400, 0, 0, 300}}, kPrimary};
    const WindowList windows = WindowsAt(kSomeWindow);
    CScreenGrid grid;
    grid.BuildGrid(displays, windows, GridParams{80, false}, Rect{0, 40, 400, 300});

    EXPECT_EQ(displays[0].rcMonitor, (Rect{-400, 0, 0, 300}));
    EXPECT_EQ(displays[1].rcMonitor, (Rect{0, 40, 400, 300}));
    EXPECT_EQ(&grid.Displays(), &displays);
    EXPECT_EQ(&grid.Windows(), &windows);
}

// An empty list leaves the previous model in place; the grid reads the new lists all the same.
TEST(BuildGrid, EmptyListKeepsThePreviousLines) {
    DisplayList first{kPrimary};
    const WindowList windows = WindowsAt(kSomeWindow);
    CScreenGrid grid;
    grid.BuildGrid(first, windows, GridParams{80, false}, kScreen);

    struct Rebuild {
        const char* name;
        bool withDisplays;
        bool withWindows;
    };
    for (const Rebuild& r :
         {Rebuild{"no windows", true, false}, Rebuild{"no displays", false, true},
          Rebuild{"neither", false, false}}) {
        SCOPED_TRACE(r.name);
        DisplayList displays;
        if (r.withDisplays) displays.push_back(DisplayEntry{true, Rect{0, 0, 800, 600}});
        const WindowList none;
        const WindowList& list = r.withWindows ? windows : none;
        grid.BuildGrid(displays, list, GridParams{160, true}, Rect{0, 50, 800, 600});

        EXPECT_EQ(Vertical(grid.VertLines()), kExampleVert);
        EXPECT_EQ(Horizontal(grid.HorzLines()), kExampleHorz);
        EXPECT_EQ(grid.Pitch(), 80);
        EXPECT_FALSE(grid.ByAppli());
        EXPECT_EQ(&grid.Displays(), &displays);
        EXPECT_EQ(&grid.Windows(), &list);
        if (r.withDisplays) {
            EXPECT_EQ(displays[0].rcMonitor, (Rect{0, 0, 800, 600}));
        }
    }
}

TEST(BuildGrid, FirstBuildWithoutWindowsHasNoLines) {
    DisplayList displays{kPrimary};
    const WindowList none;
    CScreenGrid grid;
    grid.BuildGrid(displays, none, GridParams{80, false}, Rect{0, 40, 400, 300});
    EXPECT_TRUE(grid.VertLines().empty());
    EXPECT_TRUE(grid.HorzLines().empty());
    EXPECT_EQ(displays[0].rcMonitor, kScreen);
}

struct PitchCase {
    std::int32_t setting;
    bool byAppli;
    std::int32_t pitch;
};

TEST(GridPitchFor, DoublesForApplicationEdgesAndSaturates) {
    const PitchCase cases[] = {
        {80, false, 80},          {80, true, 160},    {0, false, 80},
        {0, true, 160},           {-5, false, 80},    {-5, true, 160},
        {kMin, true, 160},        {1, true, 2},       {1073741823, true, 2147483646},
        {1073741824, true, kMax}, {kMax, true, kMax}, {kMax, false, kMax},
    };
    for (const PitchCase& c : cases) {
        EXPECT_EQ(GridPitchFor(c.setting, c.byAppli), c.pitch)
            << "setting " << c.setting << (c.byAppli ? " with" : " without")
            << " application edges";
    }
}

// ---- The build against the steps done literally -----------------------------------------------

// Every edge inserted one by one in front of the first larger line of its display, scanning
// from the start each time, and the reaches computed afterwards: the build must give the same
// lines on any scene.
struct LiteralGrid {
    GridLineList vert;
    GridLineList horz;
};

LiteralGrid BuildLiterally(DisplayList displays, const WindowList& windows, std::int64_t pitch,
                           bool byAppli, const Rect& workArea) {
    for (DisplayEntry& d : displays) {
        if (d.isPrimary) d.rcMonitor = workArea;
    }
    LiteralGrid g;
    auto axis = [pitch](GridLineList& lines, std::int32_t d, std::int64_t s, std::int64_t e,
                        bool vertical) {
        auto line = [vertical, d](std::int64_t pos, bool closing, std::int64_t reach) {
            GridLine l;
            (vertical ? l.nX : l.nY) = static_cast<std::int32_t>(pos);
            (vertical ? l.nReachX : l.nReachY) = static_cast<std::int32_t>(reach);
            l.nDisplay = d;
            l.bClosing = closing;
            return l;
        };
        lines.push_back(line(s, false, 0));
        for (std::int64_t v = s + pitch; v < e; v += pitch) lines.push_back(line(v, false, 0));
        lines.push_back(line(e - 1, true, e));
    };
    for (size_t i = 0; i < displays.size(); ++i) {
        const Rect& r = displays[i].rcMonitor;
        axis(g.vert, static_cast<std::int32_t>(i), r.left, r.right, true);
        axis(g.horz, static_cast<std::int32_t>(i), r.top, r.bottom, false);
    }
    auto insert = [](GridLineList& lines, std::int32_t d, std::int32_t edge, bool vertical) {
        for (size_t k = 0; k < lines.size(); ++k) {
            const std::int32_t pos = vertical ? lines[k].nX : lines[k].nY;
            if (lines[k].nDisplay == d && pos > edge) {
                GridLine copy = lines[k];
                (vertical ? copy.nX : copy.nY) = edge;
                copy.bClosing = false;
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(k), copy);
                return;
            }
        }
    };
    if (byAppli) {
        for (const WindowEntry& w : windows) {
            const Rect& r = w.windowRect;
            const Point c{static_cast<std::int32_t>((std::int64_t{r.left} + r.right) / 2),
                          static_cast<std::int32_t>((std::int64_t{r.top} + r.bottom) / 2)};
            std::int32_t d = -1;
            for (size_t i = 0; i < displays.size(); ++i) {
                const Rect& m = displays[i].rcMonitor;
                if (c.x >= m.left && c.x < m.right && c.y >= m.top && c.y < m.bottom) {
                    d = static_cast<std::int32_t>(i);
                }
            }
            if (d < 0) continue;
            insert(g.vert, d, r.left, true);
            insert(g.vert, d, r.right, true);
            insert(g.horz, d, r.top, false);
            insert(g.horz, d, r.bottom, false);
        }
    }
    for (size_t k = 0; k + 1 < g.vert.size(); ++k) {
        g.vert[k].nReachX =
            static_cast<std::int32_t>((std::int64_t{g.vert[k].nX} + g.vert[k + 1].nX) / 2);
    }
    for (size_t k = 0; k + 1 < g.horz.size(); ++k) {
        g.horz[k].nReachY =
            static_cast<std::int32_t>((std::int64_t{g.horz[k].nY} + g.horz[k + 1].nY) / 2);
    }
    return g;
}

TEST(BuildGrid, MatchesTheStepsDoneLiterallyOnRandomScenes) {
    std::mt19937 random(20240611);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    size_t edgeLines = 0;
    for (int scene = 0; scene < 400; ++scene) {
        DisplayList displays;
        const int displayCount = pick(1, 3);
        for (int i = 0; i < displayCount; ++i) {
            const int left = pick(-1000, 1000);
            const int top = pick(-600, 600);
            displays.push_back(
                DisplayEntry{i == 0, Rect{left, top, left + pick(1, 700), top + pick(1, 500)}});
        }
        const Rect& m = displays[0].rcMonitor;
        const Rect workArea{m.left + pick(0, 1) * 30, m.top + pick(0, 1) * 30, m.right,
                            m.bottom - pick(0, 1) * 30};
        WindowList windows;
        const int windowCount = pick(1, 40);
        for (int i = 0; i < windowCount; ++i) {
            WindowEntry e;
            // Most windows lie around a display, some anywhere.
            const Rect& near = displays[static_cast<size_t>(pick(0, displayCount - 1))].rcMonitor;
            const bool anywhere = pick(0, 3) == 0;
            const int left = anywhere ? pick(-1200, 1200) : near.left + pick(-100, 600);
            const int top = anywhere ? pick(-800, 800) : near.top + pick(-100, 400);
            e.windowRect = Rect{left, top, left + pick(-20, 600), top + pick(-20, 400)};
            windows.push_back(e);
        }
        const int pitch = pick(1, 250);
        const bool byAppli = pick(0, 3) != 0;

        const LiteralGrid expected = BuildLiterally(displays, windows, pitch, byAppli, workArea);
        const LiteralGrid plain = BuildLiterally(displays, windows, pitch, false, workArea);
        edgeLines +=
            expected.vert.size() + expected.horz.size() - plain.vert.size() - plain.horz.size();
        CScreenGrid grid;
        grid.BuildGrid(displays, windows, GridParams{pitch, byAppli}, workArea);
        ASSERT_EQ(Vertical(grid.VertLines()), Vertical(expected.vert))
            << "scene " << scene << "\n  got     " << Describe(Vertical(grid.VertLines()))
            << "\n  expected" << Describe(Vertical(expected.vert));
        ASSERT_EQ(Horizontal(grid.HorzLines()), Horizontal(expected.horz))
            << "scene " << scene << "\n  got     " << Describe(Horizontal(grid.HorzLines()))
            << "\n  expected" << Describe(Horizontal(expected.horz));
    }
    // The scenes must exercise the insertions, not just the regular lines.
    EXPECT_GT(edgeLines, 1000u);
}

}  // namespace
}  // namespace orv
