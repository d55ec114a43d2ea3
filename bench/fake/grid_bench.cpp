// The grid build with the application windows' edges, for 250, 1,000 and 4,000 windows spread
// over three displays, and one snap against the grid so built. Each window adds up to four
// lines, so the time per window should stay flat as the windows grow. Figures are printed, not
// asserted.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "grid/grid_snap.h"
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

}  // namespace
}  // namespace orv
