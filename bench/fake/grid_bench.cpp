// The grid build with the application windows' edges, for 250, 1,000 and 4,000 windows spread
// over three displays, and one snap against the grid so built. Each window adds up to four
// lines, so the time per window should stay flat as the windows grow. Then the platform calls of
// one grid-timer tick that snaps, on the fake desktop. Figures are printed, not asserted.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "fake/fake_desktop.h"
#include "grid/grid_snap.h"
#include "grid/grid_snapper.h"
#include "grid/screen_grid.h"

namespace orv {
namespace {

const DisplayList kThreeDisplays{
    DisplayEntry{false, Rect{-1280, 0, 0, 1024}},
    DisplayEntry{true, Rect{0, 0, 1920, 1080}},
    DisplayEntry{false, Rect{1920, -200, 4480, 1240}},
};
const Rect kWorkArea{0, 0, 1920, 1040};

WindowList SpreadWindows(int count) {
    WindowList windows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::int32_t left = -1280 + (i * 337) % 5600;
        const std::int32_t top = -150 + (i * 211) % 1300;
        windows[static_cast<size_t>(i)].windowRect =
            Rect{left, top, left + 200 + i % 500, top + 150 + i % 300};
    }
    return windows;
}

void BM_BuildGridByAppli(benchmark::State& state) {
    const WindowList windows = SpreadWindows(static_cast<int>(state.range(0)));
    CScreenGrid grid;
    for (auto _ : state) {
        DisplayList displays = kThreeDisplays;
        grid.BuildGrid(displays, windows, GridParams{GridPitchFor(80, true), true}, kWorkArea);
        benchmark::DoNotOptimize(grid.VertLines().data());
        benchmark::ClobberMemory();
    }
    const double lines = static_cast<double>(grid.VertLines().size() + grid.HorzLines().size());
    state.counters["windows"] = static_cast<double>(windows.size());
    state.counters["lines"] = lines;
    state.counters["time_per_window"] = benchmark::Counter(
        static_cast<double>(windows.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildGridByAppli)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// One snap scans the lines once per edge: linear in the lines, which the windows added.
void BM_SnapAgainstTheGrid(benchmark::State& state) {
    const WindowList windows = SpreadWindows(static_cast<int>(state.range(0)));
    DisplayList displays = kThreeDisplays;
    CScreenGrid grid;
    grid.BuildGrid(displays, windows, GridParams{GridPitchFor(80, true), true}, kWorkArea);
    const Rect window{3000, 300, 3500, 800};
    for (auto _ : state) {
        Rect snapped;
        benchmark::DoNotOptimize(SnapWindowRect(grid, window, false, snapped));
        benchmark::DoNotOptimize(snapped);
    }
}
BENCHMARK(BM_SnapAgainstTheGrid)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// One tick with the right button held past its third tick over a window with the standard
// Japanese system menu, the cursor on a control nested `depth` windows deep: the calls each
// method of the platform gets per snap.
void BM_SnapTickPlatformCalls(benchmark::State& state) {
    FakeDesktop desktop;
    desktop.addMonitor(Rect{0, 0, 1920, 1080});
    const WndHandle editor = desktop.addWindow(u"メモ帳", u"Notepad", Rect{130, 130, 330, 330});
    desktop.setSystemMenu(editor, FakeJapaneseSystemMenu(0));
    WndHandle under = editor;
    for (int64_t i = 0; i < state.range(0); ++i) {
        under = desktop.addChildWindow(under, Rect{140, 140, 320, 320});
    }
    DisplayList displays;
    WindowList windows(1);
    displays.push_back(DisplayEntry{true, Rect{0, 0, 1920, 1080}});
    CScreenGrid grid;
    grid.BuildGrid(displays, windows, GridParams{80, false}, Rect{0, 0, 1920, 1080});
    CGridSnapper snapper(desktop, desktop, desktop);
    desktop.cursor = Point{200, 200};
    desktop.rightButtonDown = true;
    snapper.OnGridTick(grid);
    snapper.OnGridTick(grid);
    for (auto _ : state) {
        desktop.resetCallCounts();
        desktop.moveWindow(editor, Rect{130, 130, 330, 330});
        snapper.OnGridTick(grid);
    }
    state.counters["calls_per_snap"] = static_cast<double>(desktop.totalCalls());
    for (const auto& [call, count] : desktop.callCounts()) {
        state.counters[PlatformCallName(call)] = static_cast<double>(count);
    }
}
BENCHMARK(BM_SnapTickPlatformCalls)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
