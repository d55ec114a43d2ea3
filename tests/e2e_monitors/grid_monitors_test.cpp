// The grid mode on three monitors: a window snaps to the lines of the monitor that holds its
// centre (the left one with its bar at the top, the top one at negative coordinates, and across
// two monitors), and the drawing covers every monitor and is wiped at the switch-off.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "monitors_support.h"
#include "screen_pixels.h"

namespace {

using e2e::Describe;

constexpr LONG kPitch = 75;  // GridPitch, without the application windows' edges

// One axis of the grid as the grid model builds it: per display in list order, lines from its
// start every pitch below its end and the closing line on its last pixel; each line reaches
// half-way to the next one in the list, the very last one to its display's end.
struct AxisLine {
    LONG position;
    LONG reach;
    size_t display;
    bool closing;
};

std::vector<AxisLine> BuildAxis(const std::vector<std::pair<LONG, LONG>>& spans, LONG pitch) {
    std::vector<AxisLine> lines;
    for (size_t d = 0; d < spans.size(); ++d) {
        for (LONG p = spans[d].first; p < spans[d].second; p += pitch) {
            lines.push_back({p, 0, d, false});
        }
        lines.push_back({spans[d].second - 1, spans[d].second, d, true});
    }
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        lines[i].reach = (lines[i].position + lines[i + 1].position) / 2;
    }
    return lines;
}

// The displays of the grid: the primary one is its work area, the others their monitors.
std::vector<RECT> GridDisplays() {
    std::vector<RECT> displays;
    for (const e2e::MonitorSeen& m : e2e::Monitors()) {
        displays.push_back(m.primary ? e2e::PrimaryWorkArea() : m.monitor);
    }
    return displays;
}

struct Grid {
    std::vector<RECT> displays;
    std::vector<AxisLine> vertical;
    std::vector<AxisLine> horizontal;
};

Grid BuildGrid(LONG pitch) {
    Grid grid;
    grid.displays = GridDisplays();
    std::vector<std::pair<LONG, LONG>> xs, ys;
    for (const RECT& r : grid.displays) {
        xs.emplace_back(r.left, r.right);
        ys.emplace_back(r.top, r.bottom);
    }
    grid.vertical = BuildAxis(xs, pitch);
    grid.horizontal = BuildAxis(ys, pitch);
    return grid;
}

LONG SnapLow(const std::vector<AxisLine>& lines, size_t d, LONG edge) {
    for (const AxisLine& l : lines) {
        if (l.display == d && l.reach >= edge) return l.position;
    }
    return edge;
}

LONG SnapHigh(const std::vector<AxisLine>& lines, size_t d, LONG edge) {
    for (const AxisLine& l : lines) {
        if (l.display == d && (l.reach >= edge || l.closing)) return l.position;
    }
    return edge;
}

// Where a window that keeps its size lands: each axis moves by the smaller of its two snaps
// (a tie keeps the low edge's), on the lines of the last display holding the centre.
RECT SnapKeepingSize(const Grid& grid, const RECT& r) {
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    size_t d = grid.displays.size();
    for (size_t i = 0; i < grid.displays.size(); ++i) {
        if (::PtInRect(&grid.displays[i], centre)) d = i;
    }
    if (d == grid.displays.size()) return r;
    RECT s{SnapLow(grid.vertical, d, r.left), SnapLow(grid.horizontal, d, r.top),
           SnapHigh(grid.vertical, d, r.right), SnapHigh(grid.horizontal, d, r.bottom)};
    const LONG w = r.right - r.left;
    const LONG h = r.bottom - r.top;
    if (std::labs(r.left - s.left) > std::labs(r.right - s.right)) {
        s.left = s.right - w;
    } else {
        s.right = s.left + w;
    }
    if (std::labs(r.top - s.top) > std::labs(r.bottom - s.bottom)) {
        s.top = s.bottom - h;
    } else {
        s.bottom = s.top + h;
    }
    return s;
}

class GridMonitorsTest : public e2e::MonitorsTest {
  protected:
    void SetUp() override {
        e2e::MonitorsTest::SetUp();
        ASSERT_TRUE(e2e::WriteProfileDword(L"OptionParams", L"GridPitch", kPitch));
    }
};

TEST_F(GridMonitorsTest, AWindowSnapsToTheLinesOfTheMonitorThatHoldsItsCentre) {
    // Fixed frames: every program keeps these windows' sizes, whether or not it can read their
    // system menus.
    const DWORD fixed = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    struct Case {
        const char* what;
        RECT from;
    };
    const Case cases[] = {
        {"on the left monitor, below its bar", RECT{-1130, 121, -830, 321}},
        {"on the top monitor", RECT{530, -610, 830, -410}},
        {"across the left and the primary monitor, centre on the left", RECT{-260, 201, 100, 401}},
        {"across the top and the primary monitor, centre on the top", RECT{905, -150, 1205, 110}},
    };
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(SwitchGridOn(false));
    const Grid grid = BuildGrid(kPitch);

    for (const Case& c : cases) {
        e2e::WitnessWindow window(L"Orvandel grid witness", c.from, fixed);
        ASSERT_NE(window.Handle(), nullptr);
        const RECT before = e2e::RectOf(window.Handle());
        const RECT expected = SnapKeepingSize(grid, before);
        ASSERT_FALSE(e2e::SameRect(expected, before)) << c.what << ": the case snaps nothing";
        bool landed = false;
        {
            e2e::RightButtonHold hold(e2e::ClientCentre(window.Handle()));
            ASSERT_TRUE(hold.Down()) << c.what << ": the button could not be pressed";
            landed = e2e::WaitUntil(
                [&] {
                    return hold.HeldMs() >= 500 &&
                           e2e::SameRect(e2e::RectOf(window.Handle()), expected);
                },
                e2e::kActionTimeoutMs);
        }
        EXPECT_TRUE(landed) << c.what << ": from " << Describe(before) << " expected "
                            << Describe(expected) << ", got "
                            << Describe(e2e::RectOf(window.Handle()));
    }
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr);
}

// Every green pixel lies on a column or row of the grid of the display it is on, every column
// and row of every display shows some, and the switch-off leaves none anywhere.
TEST_F(GridMonitorsTest, TheLinesCoverEveryMonitorAndTheSwitchOffWipesThem) {
    e2e::Backdrop backdrop;
    ASSERT_TRUE(backdrop.Ready()) << "no backdrop over every monitor";
    ASSERT_NE(StartOrvandel(), nullptr);
    e2e::VirtualScreenImage image;
    ASSERT_TRUE(image.Capture()) << "the screen cannot be read";
    ASSERT_EQ(image.Count(e2e::kGridGreen), 0) << "green on the screen before the grid mode";
    const std::vector<RECT> displays = GridDisplays();
    std::vector<e2e::GridLinesOnScreen> grids;
    for (const RECT& d : displays) grids.push_back(e2e::RegularGrid(d, kPitch));

    struct Check {
        long onLines = 0;
        long offLines = 0;
        std::string firstOff;
        std::string missing;
    };
    auto check = [&](const e2e::VirtualScreenImage& shot) {
        Check result;
        const RECT b = shot.Bounds();
        std::vector<std::vector<long>> perColumn(grids.size()), perRow(grids.size());
        for (size_t i = 0; i < grids.size(); ++i) {
            perColumn[i].assign(grids[i].columns.size(), 0);
            perRow[i].assign(grids[i].rows.size(), 0);
        }
        for (LONG y = b.top; y < b.bottom; ++y) {
            for (LONG x = b.left; x < b.right; ++x) {
                if (shot.At(x, y) != e2e::kGridGreen) continue;
                bool on = false;
                for (size_t i = 0; i < grids.size(); ++i) {
                    const POINT p{x, y};
                    if (!::PtInRect(&grids[i].area, p)) continue;
                    for (size_t k = 0; k < grids[i].columns.size(); ++k) {
                        if (grids[i].columns[k] == x) ++perColumn[i][k], on = true;
                    }
                    for (size_t k = 0; k < grids[i].rows.size(); ++k) {
                        if (grids[i].rows[k] == y) ++perRow[i][k], on = true;
                    }
                }
                if (on) {
                    ++result.onLines;
                } else if (result.offLines++ == 0) {
                    result.firstOff = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
                }
            }
        }
        for (size_t i = 0; i < grids.size(); ++i) {
            for (size_t k = 0; k < grids[i].columns.size(); ++k) {
                if (perColumn[i][k] == 0) {
                    result.missing += " display " + std::to_string(i + 1) + " column " +
                                      std::to_string(grids[i].columns[k]);
                }
            }
            for (size_t k = 0; k < grids[i].rows.size(); ++k) {
                if (perRow[i][k] == 0) {
                    result.missing += " display " + std::to_string(i + 1) + " row " +
                                      std::to_string(grids[i].rows[k]);
                }
            }
        }
        return result;
    };

    ASSERT_TRUE(SwitchGridOn(true));
    Check last;
    const bool drawn = e2e::WaitUntil(
        [&] {
            if (!image.Capture()) return false;
            last = check(image);
            return last.missing.empty();
        },
        e2e::kActionTimeoutMs, 100);
    image.SaveForLooking(L"grid-three-monitors.bmp");
    EXPECT_TRUE(drawn) << "lines without any green:" << last.missing;
    EXPECT_EQ(last.offLines, 0) << last.offLines << " green pixels off the lines, the first at "
                                << last.firstOff;
    EXPECT_GT(last.onLines, 3000) << last.onLines << " green pixels on the lines";
    std::printf("%ld green pixels on the lines of the three displays\n", last.onLines);

    ASSERT_TRUE(SetBox(IDC_GRID_MODE, 0));
    const bool wiped =
        e2e::WaitUntil([&] { return image.Capture() && image.Count(e2e::kGridGreen) == 0; },
                       e2e::kActionTimeoutMs, 100);
    image.SaveForLooking(L"grid-three-monitors-wiped.bmp");
    EXPECT_TRUE(wiped) << image.Count(e2e::kGridGreen)
                       << " green pixels stayed after the switch-off";
}

}  // namespace
