// Painting the grid over the desktop: the drawing as planned (bitmap from the origin, copies,
// lines across their own display, the OR back), and the pixels the two methods leave on the fake
// desktop's screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fake/fake_desktop.h"
#include "grid/grid_drawing.h"
#include "grid/screen_grid.h"
#include "unit/grid_support.h"

namespace orv {
namespace {

std::string Describe(const BitmapLine& l) {
    return "(" + std::to_string(l.from.x) + "," + std::to_string(l.from.y) + ")->(" +
           std::to_string(l.to.x) + "," + std::to_string(l.to.y) + ")";
}

std::string Describe(const std::vector<BitmapLine>& lines) {
    std::string out;
    for (const BitmapLine& l : lines) out += " " + Describe(l);
    return out.empty() ? " (none)" : out;
}

std::string Describe(const std::vector<ScreenBlock>& blocks) {
    std::string out;
    for (const ScreenBlock& b : blocks) {
        out += " " + DescribeRect(b.screen) + "@(" + std::to_string(b.inBitmap.x) + "," +
               std::to_string(b.inBitmap.y) + ")";
    }
    return out.empty() ? " (none)" : out;
}

bool SameLines(const std::vector<BitmapLine>& a, const std::vector<BitmapLine>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].from != b[i].from || a[i].to != b[i].to) return false;
    }
    return true;
}

bool SameBlocks(const std::vector<ScreenBlock>& a, const std::vector<ScreenBlock>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].screen != b[i].screen || a[i].inBitmap != b[i].inBitmap) return false;
    }
    return true;
}

// A grid built at a pitch of 200 without window edges, the work area as given.
struct Built {
    DisplayList displays;
    WindowList windows;
    CScreenGrid grid;
    Built(DisplayList d, const Rect& workArea, WindowList w = WindowList(1), bool byAppli = false,
          std::int32_t pitch = 200)
        : displays(std::move(d)), windows(std::move(w)) {
        grid.BuildGrid(displays, windows, GridParams{pitch, byAppli}, workArea);
    }
};

// ---- The drawing of the copy-and-OR method --------------------------------------------------

struct PlanCase {
    const char* name;
    DisplayList displays;
    Rect workArea;
    Size bitmapSize;
    std::vector<ScreenBlock> blocks;  // copied in and ORed back, display by display
    std::vector<BitmapLine> lines;
};

void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

class CopyAndOrPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(CopyAndOrPlan, CopiesDrawsAndOrsBackEveryDisplay) {
    const PlanCase& c = GetParam();
    Built built(c.displays, c.workArea);
    const DesktopDrawing d = PlanGridDrawing(built.grid, GridDrawMethod::kCopyAndOr);

    EXPECT_EQ(d.bitmapSize.cx, c.bitmapSize.cx);
    EXPECT_EQ(d.bitmapSize.cy, c.bitmapSize.cy);
    EXPECT_FALSE(d.startBlack);
    EXPECT_EQ(d.penColour, 0x20F020u);
    EXPECT_TRUE(SameBlocks(d.copiesIn, c.blocks))
        << "copies in\n  got     " << Describe(d.copiesIn) << "\n  expected" << Describe(c.blocks);
    EXPECT_TRUE(SameBlocks(d.orBack, c.blocks))
        << "OR back\n  got     " << Describe(d.orBack) << "\n  expected" << Describe(c.blocks);
    EXPECT_TRUE(SameLines(d.lines, c.lines))
        << "lines\n  got     " << Describe(d.lines) << "\n  expected" << Describe(c.lines);
}

std::string PlanName(const ::testing::TestParamInfo<PlanCase>& info) {
    return info.param.name;
}

BitmapLine L(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    return BitmapLine{Point{x0, y0}, Point{x1, y1}};
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, CopyAndOrPlan,
    ::testing::Values(
        // Vertical lines 0, 200, 399 over the full height, then horizontal 0, 200, 299.
        PlanCase{"OneDisplay",
                 {DisplayEntry{true, Rect{0, 0, 400, 300}}},
                 Rect{0, 0, 400, 300},
                 Size{400, 300},
                 {ScreenBlock{Rect{0, 0, 400, 300}, Point{0, 0}}},
                 {L(0, 0, 0, 300), L(200, 0, 200, 300), L(399, 0, 399, 300), L(0, 0, 400, 0),
                  L(0, 200, 400, 200), L(0, 299, 400, 299)}},
        // The primary display's lines span its work area, below a task bar of 40.
        PlanCase{"PrimaryWorkArea",
                 {DisplayEntry{true, Rect{0, 0, 400, 300}}},
                 Rect{0, 40, 400, 300},
                 Size{400, 300},
                 {ScreenBlock{Rect{0, 40, 400, 300}, Point{0, 40}}},
                 {L(0, 40, 0, 300), L(200, 40, 200, 300), L(399, 40, 399, 300), L(0, 40, 400, 40),
                  L(0, 240, 400, 240), L(0, 299, 400, 299)}},
        // The bitmap starts at (0, 0) although no display touches the origin.
        PlanCase{"AwayFromTheOrigin",
                 {DisplayEntry{true, Rect{100, 50, 300, 150}}},
                 Rect{100, 50, 300, 150},
                 Size{300, 150},
                 {ScreenBlock{Rect{100, 50, 300, 150}, Point{100, 50}}},
                 {L(100, 50, 100, 150), L(299, 50, 299, 150), L(100, 50, 300, 50),
                  L(100, 149, 300, 149)}},
        // A display left of and above the primary shifts every place in the bitmap.
        PlanCase{
            "SecondDisplayUpperLeft",
            {DisplayEntry{true, Rect{0, 0, 400, 300}},
             DisplayEntry{false, Rect{-300, -100, 0, 100}}},
            Rect{0, 0, 400, 300},
            Size{700, 400},
            {ScreenBlock{Rect{0, 0, 400, 300}, Point{300, 100}},
             ScreenBlock{Rect{-300, -100, 0, 100}, Point{0, 0}}},
            {L(300, 100, 300, 400), L(500, 100, 500, 400), L(699, 100, 699, 400),
             L(300, 100, 700, 100), L(300, 300, 700, 300), L(300, 399, 700, 399), L(0, 0, 0, 200),
             L(200, 0, 200, 200), L(299, 0, 299, 200), L(0, 0, 300, 0), L(0, 199, 300, 199)}}),
    PlanName);

TEST(GridDrawingPlan, WithoutDisplaysTheBitmapIsEmptyAndNothingIsDrawn) {
    CScreenGrid grid;
    for (GridDrawMethod method : {GridDrawMethod::kCopyAndOr, GridDrawMethod::kLineStrips}) {
        const DesktopDrawing d = PlanGridDrawing(grid, method);
        EXPECT_EQ(d.bitmapSize.cx, 0);
        EXPECT_EQ(d.bitmapSize.cy, 0);
        EXPECT_TRUE(d.copiesIn.empty());
        EXPECT_TRUE(d.lines.empty());
        EXPECT_TRUE(d.orBack.empty());
    }
}

// A first build that stopped for want of windows has displays but no lines: the screen is
// copied out and ORed back unchanged.
TEST(GridDrawingPlan, DisplaysWithoutLinesAreCopiedAndOredBackUnchanged) {
    Built built({DisplayEntry{true, Rect{0, 0, 400, 300}}}, Rect{0, 0, 400, 300}, WindowList{});
    const DesktopDrawing d = PlanGridDrawing(built.grid, GridDrawMethod::kCopyAndOr);
    EXPECT_EQ(d.copiesIn.size(), 1u);
    EXPECT_EQ(d.orBack.size(), 1u);
    EXPECT_TRUE(d.lines.empty());
    EXPECT_TRUE(PlanGridDrawing(built.grid, GridDrawMethod::kLineStrips).orBack.empty());
}

// ---- The line-strip method -------------------------------------------------------------------

TEST(GridDrawingPlan, StripsCoverTheLinesWithinTheDisplaysOnly) {
    // A window edge at x -50 lies left of the primary display: on the display at -300..0 its
    // line (spanning the primary's height, 0..300) is seen where that display reaches, 0..100.
    WindowList windows(1);
    windows[0].windowRect = Rect{-50, 20, 250, 120};
    Built built(
        {DisplayEntry{true, Rect{0, 0, 400, 300}}, DisplayEntry{false, Rect{-300, -100, 0, 100}}},
        Rect{0, 0, 400, 300}, windows, true, 400);
    const DesktopDrawing strips = PlanGridDrawing(built.grid, GridDrawMethod::kLineStrips);
    const DesktopDrawing copy = PlanGridDrawing(built.grid, GridDrawMethod::kCopyAndOr);

    EXPECT_TRUE(strips.startBlack);
    EXPECT_TRUE(strips.copiesIn.empty());
    EXPECT_TRUE(SameLines(strips.lines, copy.lines)) << Describe(strips.lines);
    std::set<std::string> got;
    for (const ScreenBlock& b : strips.orBack) {
        // Every strip is a row or a column and lies inside one display, at its bitmap place.
        EXPECT_TRUE(b.screen.right - b.screen.left == 1 || b.screen.bottom - b.screen.top == 1)
            << DescribeRect(b.screen);
        EXPECT_EQ(b.inBitmap, (Point{b.screen.left + 300, b.screen.top + 100}));
        got.insert(DescribeRect(b.screen));
    }
    EXPECT_EQ(got.size(), strips.orBack.size()) << "a strip is sent twice";
    EXPECT_EQ(got.count(DescribeRect(Rect{-50, 0, -49, 100})), 1u) << Describe(strips.orBack);
    EXPECT_EQ(got.count(DescribeRect(Rect{-50, 0, -49, 300})), 0u) << Describe(strips.orBack);
    EXPECT_EQ(got.count(DescribeRect(Rect{250, 0, 251, 300})), 1u) << Describe(strips.orBack);
    EXPECT_EQ(got.count(DescribeRect(Rect{0, 20, 400, 21})), 1u) << Describe(strips.orBack);
}

// Both methods leave the same pixels on the screen: the lines in their colour where the screen
// was black, white in the gaps of the dots, and every other pixel as it was.
struct PixelScene {
    const char* name;
    DisplayList displays;
    Rect workArea;
    WindowList windows;
    bool byAppli;
};

void PrintTo(const PixelScene& s, std::ostream* os) {
    *os << s.name;
}

class SamePixels : public ::testing::TestWithParam<PixelScene> {};

// A screen that is not uniform: black, with a grey square and a blue band.
void PaintScene(FakeDesktop& desktop, const Rect& area) {
    desktop.enableScreenPixels(area, 0);
    desktop.fillScreenPixels(Rect{50, 30, 170, 130}, 0x808080);
    desktop.fillScreenPixels(Rect{-250, 60, 380, 75}, 0x7F0000);
}

TEST_P(SamePixels, BothMethodsPaintTheSamePixels) {
    const PixelScene& s = GetParam();
    Built built(s.displays, s.workArea, s.windows, s.byAppli, 40);
    Rect area{-320, -120, 420, 320};

    FakeDesktop part;
    FakeDesktop strips;
    PaintScene(part, area);
    PaintScene(strips, area);
    ASSERT_TRUE(DrawGrid(part, built.grid, GridDrawMethod::kCopyAndOr));
    ASSERT_TRUE(DrawGrid(strips, built.grid, GridDrawMethod::kLineStrips));

    int differences = 0;
    int green = 0;
    std::string first;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        for (std::int32_t x = area.left; x < area.right; ++x) {
            const ColourRef a = part.screenPixel(Point{x, y});
            const ColourRef b = strips.screenPixel(Point{x, y});
            if (a == kGridPenColour) ++green;
            if (a != b && differences++ == 0) {
                first = "(" + std::to_string(x) + "," + std::to_string(y) +
                        "): " + std::to_string(a) + " against " + std::to_string(b);
            }
        }
    }
    EXPECT_EQ(differences, 0) << "first at " << first;
    EXPECT_GT(green, 0) << "nothing was drawn";
}

std::string PixelName(const ::testing::TestParamInfo<PixelScene>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SamePixels,
    ::testing::Values(PixelScene{"OneDisplay",
                                 {DisplayEntry{true, Rect{0, 0, 400, 300}}},
                                 Rect{0, 0, 400, 300},
                                 WindowList(1),
                                 false},
                      PixelScene{"WorkAreaAndWindowEdges",
                                 {DisplayEntry{true, Rect{0, 0, 400, 300}}},
                                 Rect{30, 20, 400, 300},
                                 WindowsAt({Rect{-10, 50, 150, 133}, Rect{101, 101, 257, 299}}),
                                 true},
                      // Lines of one display that fall on the other, crossings of dots and gaps,
                      // and a box corner (the bitmap's upper right) that no display covers.
                      PixelScene{"TwoDisplaysAndEdgesOutsideTheirDisplay",
                                 {DisplayEntry{true, Rect{0, 0, 400, 300}},
                                  DisplayEntry{false, Rect{-300, -100, 0, 100}}},
                                 Rect{0, 0, 400, 300},
                                 WindowsAt({Rect{-60, 10, 130, 90}, Rect{-290, -90, 50, 60},
                                            Rect{-200, -95, -20, 95}}),
                                 true}),
    PixelName);

TEST(DrawGrid, ReportsADesktopThatCannotBeDrawnOn) {
    Built built({DisplayEntry{true, Rect{0, 0, 400, 300}}}, Rect{0, 0, 400, 300});
    FakeDesktop desktop;
    desktop.desktopDcFails = true;
    EXPECT_FALSE(DrawGrid(desktop, built.grid, GridDrawMethod::kLineStrips));
    EXPECT_TRUE(desktop.drawings.empty());
}

}  // namespace
}  // namespace orv
