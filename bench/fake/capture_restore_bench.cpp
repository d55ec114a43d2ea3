// Capture and restore of 1,000 top-level windows on the fake desktop with the debug log on.
// The figure that matters is the number of platform calls per window, which the fake counts;
// times are those of the fake and of this build (sanitizers included). The runs with 250 and
// 4,000 windows show how the time grows with the count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/control_ids.h"
#include "common/timer_ids.h"
#include "fake/fake_desktop.h"
#include "shell/orvandel_dlg.h"

namespace orv {
namespace {

constexpr int kWindows = 1000;  // the dialog included, so that the default limit takes them all

struct Bench {
    FakeDesktop desktop;
    std::unique_ptr<COrvandelDlg> dlg;

    explicit Bench(int windows = kWindows) {
        desktop.addMonitor(Rect{0, 0, 1920, 1080}, Rect{0, 0, 1920, 1040});
        // The walk's limit is raised with the count, as a user with that many windows would.
        desktop.registry.setDword(u"Software\\Pelmark\\Orvandel\\OptionParams", u"MaxHWNDCount",
                                  windows);
        for (int i = 1; i < windows; ++i) {
            WString title = u"Document " + WString(1, static_cast<char16_t>(u'A' + i % 26));
            for (int n = i; n > 0; n /= 10) title.push_back(static_cast<char16_t>(u'0' + n % 10));
            const WndHandle h = desktop.addWindow(
                title, u"DocumentFrame", Rect{i % 800, i % 500, i % 800 + 640, i % 500 + 480});
            if (i % 10 == 0) desktop.minimize(h);
            if (i % 10 == 5) desktop.maximize(h);
        }
        desktop.openDialog();
        dlg = std::make_unique<COrvandelDlg>(desktop, u"Orvandel");
        dlg->OnInitDialog();
    }
};

void BM_Capture(benchmark::State& state) {
    const int windows = static_cast<int>(state.range(0));
    Bench b(windows);
    long calls = 0;
    for (auto _ : state) {
        b.desktop.resetCallCounts();
        b.dlg->OnCommand(kIdCaptureButton);
        calls = b.desktop.totalCalls();
    }
    state.counters["windows"] = static_cast<double>(b.dlg->Snapshot().Windows().size());
    state.counters["calls_per_window"] = static_cast<double>(calls) / windows;
}

void BM_Restore(benchmark::State& state) {
    const int windows = static_cast<int>(state.range(0));
    Bench b(windows);
    b.dlg->OnCommand(kIdCaptureButton);
    long calls = 0;
    for (auto _ : state) {
        b.desktop.clearAppliedPlacements();
        b.desktop.resetCallCounts();
        b.dlg->OnCommand(kIdRestoreButton);
        calls = b.desktop.totalCalls();
    }
    state.counters["placed"] = static_cast<double>(b.desktop.appliedPlacements().size());
    state.counters["calls_per_window"] = static_cast<double>(calls) / windows;
}

// The look after a restore when every window stands at its record: what the check costs when
// there is nothing to correct, next to the restore itself.
void BM_CheckAfterRestore(benchmark::State& state) {
    const int windows = static_cast<int>(state.range(0));
    Bench b(windows);
    b.dlg->OnCommand(kIdCaptureButton);
    long calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.dlg->OnCommand(kIdRestoreButton);
        b.desktop.resetCallCounts();
        b.desktop.clearAppliedPlacements();
        state.ResumeTiming();
        b.dlg->OnTimer(kPlacementCheckTimerId);
        calls = b.desktop.totalCalls();
    }
    state.counters["calls_per_window"] = static_cast<double>(calls) / windows;
    state.counters["placed_again"] = static_cast<double>(b.desktop.appliedPlacements().size());
}

BENCHMARK(BM_Capture)->Arg(250)->Arg(kWindows)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Arg(250)->Arg(kWindows)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAfterRestore)->Arg(kWindows)->Unit(benchmark::kMillisecond);

// One capture and one restore, with the calls of each method per window.
void PrintCallBreakdown() {
    Bench b;
    const auto report = [&](const char* what) {
        std::printf("\n%s of %d windows: %ld platform calls, %.2f per window\n", what, kWindows,
                    b.desktop.totalCalls(), static_cast<double>(b.desktop.totalCalls()) / kWindows);
        for (const auto& [call, count] : b.desktop.callCounts()) {
            std::printf("  %-28s %8ld  %6.2f per window\n", PlatformCallName(call), count,
                        static_cast<double>(count) / kWindows);
        }
    };
    b.desktop.resetCallCounts();
    b.dlg->OnCommand(kIdCaptureButton);
    report("Capture");
    std::printf("  log pane: %zu characters, %d whole-text writes\n", b.desktop.logText().size(),
                b.desktop.control(kIdLogEdit)->setTextCount);
    b.desktop.resetCallCounts();
    b.dlg->OnCommand(kIdRestoreButton);
    report("Restore");
    std::printf("  placements applied: %zu\n", b.desktop.appliedPlacements().size());
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orv::PrintCallBreakdown();
    return 0;
}
