// The grid's drawing and snapping on the real window system, through the program's own Win32
// services and grid code in this process: both ways of painting the lines leave the same pixels
// on the screen, and a window whose system menu this process can read is resized when the menu
// offers an enabled "サイズ変更" and keeps its size otherwise.
#include <gtest/gtest.h>
#include <windows.h>

#include "e2e_support.h"
#include "grid/grid_drawing.h"
#include "grid/grid_snapper.h"
#include "grid/screen_grid.h"
#include "platform/win32/win32_platform.h"
#include "screen_pixels.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/display_list.h"
#include "snapshot/window_enumeration.h"

namespace {

using e2e::Describe;

constexpr std::int32_t kPitch = 80;

RECT Rect(LONG left, LONG top, LONG right, LONG bottom) {
    return RECT{left, top, right, bottom};
}

// The grid of the monitors and windows of this moment, built as the grid mode builds it (the
// regular lines only).
class GridServicesTest : public ::testing::Test {
  protected:
    GridServicesTest()
        : m_platform(::GetModuleHandleW(nullptr)),
          m_log(m_platform, m_platform),
          m_displayList(m_platform, m_log),
          m_walk(m_platform, m_log) {
        m_walk.SetMaxHWNDCount(1000);
    }

    void BuildGrid() {
        m_displays.clear();
        m_windows.clear();
        m_displayList.BuildDisplayList(m_displays);
        m_walk.EnumerateWindows(m_windows);
        m_grid.BuildGrid(m_displays, m_windows, orv::GridParams{kPitch, false},
                         m_platform.PrimaryWorkArea());
    }

    // Every window repaints, as the grid mode has them repaint, which wipes the lines; true once
    // no green is left.
    bool Wipe(e2e::ScreenImage& image) {
        m_platform.InvalidateArea(0, nullptr, true);
        return e2e::WaitUntil([&] { return image.Capture() && image.Count(e2e::kGridGreen) == 0; },
                              e2e::kActionTimeoutMs, 50);
    }

    orv::win32::Win32Platform m_platform;
    orv::CDiagnosticLog m_log;  // no pane: stays off
    orv::CDisplayList m_displayList;
    orv::CWindowWalk m_walk;
    orv::DisplayList m_displays;
    orv::WindowList m_windows;
    orv::CScreenGrid m_grid;
};

TEST_F(GridServicesTest, BothWaysOfPaintingLeaveTheSamePixelsOnTheGrid) {
    // A window on the screen, whose area the desktop's drawing leaves alone.
    e2e::WitnessWindow witness(L"Orvandel witness under the grid", Rect(530, 310, 930, 610));
    ASSERT_NE(witness.Handle(), nullptr);
    ASSERT_TRUE(e2e::Answers(witness.Handle()));
    BuildGrid();
    ASSERT_FALSE(m_grid.VertLines().empty());
    const e2e::GridLinesOnScreen lines = e2e::RegularGrid(e2e::PrimaryWorkArea(), kPitch);

    struct Way {
        const char* name;
        orv::GridDrawMethod method;
    };
    const Way ways[] = {{"copy and OR", orv::GridDrawMethod::kCopyAndOr},
                        {"line strips", orv::GridDrawMethod::kLineStrips}};
    e2e::ScreenImage drawn[2];
    e2e::ScreenImage scratch;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Wipe(scratch)) << ways[i].name << ": green on the screen before the drawing";
        ASSERT_TRUE(orv::DrawGrid(m_platform, m_grid, ways[i].method)) << ways[i].name;
        ASSERT_TRUE(drawn[i].Capture());
        e2e::SaveForLooking(drawn[i], i == 0 ? L"grid-copy-and-or.bmp" : L"grid-line-strips.bmp");
        const e2e::GridPixelCheck check = e2e::CheckGridPixels(drawn[i], lines);
        EXPECT_EQ(check.offLines, 0) << ways[i].name << ": " << check.Describe();
        EXPECT_TRUE(check.columnsWithout.empty() && check.rowsWithout.empty())
            << ways[i].name << ": " << check.Describe();
        std::printf("%s: %s\n", ways[i].name, check.Describe().c_str());
    }
    EXPECT_TRUE(Wipe(scratch));

    ASSERT_EQ(drawn[0].Width(), drawn[1].Width());
    ASSERT_EQ(drawn[0].Height(), drawn[1].Height());
    long differences = 0;
    std::string first;
    for (int y = 0; y < drawn[0].Height(); ++y) {
        for (int x = 0; x < drawn[0].Width(); ++x) {
            if (drawn[0].Pixel(x, y) == drawn[1].Pixel(x, y)) continue;
            if (differences++ == 0) {
                char text[80];
                std::snprintf(text, sizeof(text), "(%d,%d): %06X against %06X", x, y,
                              drawn[0].Pixel(x, y), drawn[1].Pixel(x, y));
                first = text;
            }
        }
    }
    EXPECT_EQ(differences, 0) << "pixels that differ; the first at " << first;
}

// The windows of this process: their system menus can be read here. Under Wine an untouched
// system menu offers every item enabled, whatever the frame; the test greys the size item of
// one window as a program that forbids resizing does.
TEST_F(GridServicesTest, ASystemMenuWithAnEnabledSizeItemLetsTheWindowBeResized) {
    e2e::WitnessWindow sizable(L"Orvandel witness resizable", Rect(530, 310, 730, 490));
    e2e::WitnessWindow greyed(L"Orvandel witness size greyed", Rect(1130, 310, 1330, 490));
    ASSERT_NE(sizable.Handle(), nullptr);
    ASSERT_NE(greyed.Handle(), nullptr);
    HMENU greyedMenu = ::GetSystemMenu(greyed.Handle(), FALSE);
    ASSERT_NE(greyedMenu, nullptr) << "this process cannot read its own window's system menu";
    ::EnableMenuItem(greyedMenu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
    BuildGrid();

    struct Case {
        const char* what;
        HWND window;
        RECT expected;
    };
    const Case cases[] = {
        // Each edge on its own line.
        {"enabled サイズ変更", sizable.Handle(), Rect(560, 320, 720, 480)},
        // Moved by the smaller snap on each axis (the top edge on the vertical tie).
        {"greyed サイズ変更", greyed.Handle(), Rect(1120, 320, 1320, 500)},
    };
    orv::CGridSnapper snapper(m_platform, m_platform, m_platform);
    for (const Case& c : cases) {
        const RECT before = e2e::RectOf(c.window);
        snapper.SnapWindow(m_grid, reinterpret_cast<orv::WndHandle>(c.window));
        const bool landed =
            e2e::WaitUntil([&] { return e2e::SameRect(e2e::RectOf(c.window), c.expected); },
                           e2e::kActionTimeoutMs);
        EXPECT_TRUE(landed) << c.what << ": from " << Describe(before) << " expected "
                            << Describe(c.expected) << ", got " << Describe(e2e::RectOf(c.window));
    }
}

}  // namespace
