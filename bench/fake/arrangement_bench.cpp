// The arrangement slots on the fake desktop: the store of 1,000 windows, and the apply of a slot
// of 200 records against 1,000 windows of 50 programs, with the debug log on and off. The figures
// that matter are the registry operations per stored record and the platform and registry calls
// per record and per window of an apply, which the fake counts; times are those of the fake and
// of this build (sanitizers included). Figures are printed, not asserted.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "common/control_ids.h"
#include "common/text.h"
#include "fake/fake_desktop.h"
#include "shell/orvandel_dlg.h"

namespace orv {
namespace {

constexpr int kProcesses = 50;
const WString kOptions = u"Software\\Pelmark\\Orvandel\\OptionParams";
const WString kCheckboxes = u"Software\\Pelmark\\Orvandel\\Checkbox";

long RegistryCalls(const FakeDesktop& desktop) {
    long calls = 0;
    for (PlatformCall call : {PlatformCall::kOpenRegistryKey, PlatformCall::kCreateRegistryKey,
                              PlatformCall::kCloseRegistryKey, PlatformCall::kReadRegistryValue,
                              PlatformCall::kWriteRegistryValue, PlatformCall::kEnumRegistrySubkey,
                              PlatformCall::kDeleteRegistryKey}) {
        calls += desktop.callsOf(call);
    }
    return calls;
}

// windows top-level windows (the dialog among them) of 50 programs, each program's path with a
// short form; the program started on them.
struct SlotBench {
    FakeDesktop desktop;
    std::unique_ptr<COrvandelDlg> dlg;
    std::vector<std::uint32_t> pids;
    int opened = 0;

    SlotBench(int windows, bool log) {
        desktop.addMonitor(Rect{0, 0, 1920, 1080}, Rect{0, 0, 1920, 1040});
        desktop.registry.setDword(kOptions, u"MaxHWNDCount", 4000);
        desktop.registry.setDword(kCheckboxes, u"EnableDebugLog", log ? 1 : 0);
        for (int p = 0; p < kProcesses; ++p) {
            const WString path = u"C:\\Programs\\App" + DecimalText(p) + u"\\app.exe";
            pids.push_back(desktop.addProcess(u"app" + DecimalText(p) + u".exe", path));
            desktop.shortPathNames[path] = u"C:\\PROGRA~1\\APP" + DecimalText(p) + u"\\app.exe";
        }
        open(windows - 1);
        desktop.openDialog();
        dlg = std::make_unique<COrvandelDlg>(desktop, u"Orvandel");
        dlg->OnInitDialog();
    }

    void open(int count) {
        for (int k = 0; k < count; ++k, ++opened) {
            const int i = opened;
            FakeWindowOptions options;
            options.processId = pids[static_cast<size_t>(i % kProcesses)];
            options.atBottom = true;  // below the dialog and the windows opened before
            desktop.addWindow(u"Document " + DecimalText(i), u"DocumentFrame",
                              Rect{i % 800, i % 500, i % 800 + 640, i % 500 + 480}, options);
        }
    }

    // Every window moves a little, so that the apply has work to do.
    void disturb() {
        for (WndHandle h : desktop.zOrder()) {
            const FakeWindow* w = desktop.window(h);
            if (w == nullptr || h == desktop.DialogWindow()) continue;
            const Rect r = w->normalRect;
            desktop.moveWindow(h, Rect{r.left + 7, r.top + 5, r.right + 7, r.bottom + 5});
        }
    }
};

// replace 0: the slot is empty before each store; 1: it holds the previous store's records,
// which the store renames away once the new ones are written beside them and then deletes (five
// registry operations per old record, in the deletion of the old tree).
void BM_StoreArrangement(benchmark::State& state) {
    const int windows = static_cast<int>(state.range(0));
    SlotBench b(windows, state.range(1) != 0);
    const bool replace = state.range(2) != 0;
    b.dlg->OnCommand(kIdStoreArrangementButton);
    long calls = 0;
    long registry = 0;
    for (auto _ : state) {
        if (!replace) {
            state.PauseTiming();
            RegistryProfile(b.desktop, kProfileCompanyName, u"Orvandel").DeleteTree(u"location#1");
            state.ResumeTiming();
        }
        b.desktop.resetCallCounts();
        b.dlg->OnCommand(kIdStoreArrangementButton);
        calls = b.desktop.totalCalls();
        registry = RegistryCalls(b.desktop);
    }
    state.counters["records"] = static_cast<double>(windows);
    state.counters["registry_ops_per_record"] = static_cast<double>(registry) / windows;
    state.counters["platform_calls_per_window"] = static_cast<double>(calls) / windows;
}

// A slot of 200 records (199 documents and the dialog) applied when 800 more windows are open.
void BM_ApplyArrangement(benchmark::State& state) {
    constexpr int kRecords = 200;
    constexpr int kWindows = 1000;
    SlotBench b(kRecords, state.range(0) != 0);
    b.dlg->OnCommand(kIdStoreArrangementButton);
    b.open(kWindows - kRecords);
    long calls = 0;
    long registry = 0;
    long placed = 0;
    long shortPaths = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.disturb();
        b.desktop.clearAppliedPlacements();
        b.desktop.resetCallCounts();
        state.ResumeTiming();
        b.dlg->OnCommand(kIdApplyArrangementButton);
        calls = b.desktop.totalCalls();
        registry = RegistryCalls(b.desktop);
        placed = static_cast<long>(b.desktop.appliedPlacements().size());
        shortPaths = b.desktop.callsOf(PlatformCall::kShortPathName);
    }
    state.counters["records"] = kRecords;
    state.counters["windows"] = static_cast<double>(b.dlg->Snapshot().Windows().size());
    state.counters["placed"] = static_cast<double>(placed);
    state.counters["short_path_asks"] = static_cast<double>(shortPaths);
    state.counters["platform_calls_per_window"] = static_cast<double>(calls) / kWindows;
    state.counters["platform_calls_per_record"] = static_cast<double>(calls) / kRecords;
    state.counters["registry_calls_per_record"] = static_cast<double>(registry) / kRecords;
    state.counters["registry_calls_per_window"] = static_cast<double>(registry) / kWindows;
}

BENCHMARK(BM_StoreArrangement)
    ->ArgNames({"windows", "log", "replace"})
    ->Args({1000, 1, 0})
    ->Args({1000, 0, 0})
    ->Args({1000, 0, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyArrangement)->ArgName("log")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
