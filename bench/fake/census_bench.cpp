// The census of 1,000 windows of 50 processes on the fake desktop: how often it reads a
// process's module list and creates the shell's window list (the expensive platform calls),
// and the time. Figures are printed, not asserted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "common/message_reporter.h"
#include "common/text.h"
#include "fake/fake_desktop.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/window_census.h"
#include "snapshot/window_enumeration.h"

namespace orv {
namespace {

constexpr int kCensusWindows = 1000;
constexpr int kProcesses = 50;

// Reports nothing: the bench's list is never empty.
class SilentReporter : public MessageReporter {
  public:
    void ReportMessage(const WString&) override {}
};

struct CensusBench {
    FakeDesktop desktop;
    CDiagnosticLog log{desktop, desktop};
    CWindowWalk walk{desktop, log};
    CWindowCensus censusOfWindows{desktop, log};
    SilentReporter reporter;
    WindowList windows;

    CensusBench() {
        desktop.addMonitor(Rect{0, 0, 1920, 1080});
        // Every tenth process is a file manager whose windows show a focused file.
        std::vector<std::uint32_t> pids;
        for (int p = 0; p < kProcesses; ++p) {
            const bool fileManager = p % 10 == 0;
            const WString exe =
                fileManager ? WString(u"explorer.exe") : u"app" + DecimalText(p) + u".exe";
            pids.push_back(desktop.addProcess(exe, u"C:\\Programs\\" + exe, p % 7 != 3));
        }
        for (int i = 1; i < kCensusWindows; ++i) {
            FakeWindowOptions options;
            options.processId = pids[static_cast<size_t>(i % kProcesses)];
            const WndHandle h =
                desktop.addWindow(u"Window " + DecimalText(i), u"Frame",
                                  Rect{i % 900, i % 500, i % 900 + 400, i % 500 + 300}, options);
            if (i % kProcesses % 10 == 0) {
                ShellWindow shell;
                shell.hWnd = h;
                shell.isWebBrowserApp = true;
                shell.isWebBrowser2 = true;
                shell.hasFocusedItem = true;
                shell.focusedItemPath = u"C:\\Work\\file" + DecimalText(i) + u".txt";
                desktop.shellWindows.push_back(shell);
            }
        }
        desktop.openDialog();
        // The log is on, as it is by default.
        log.SetEnabled(true);
        log.ResetLog();
        walk.SetMaxHWNDCount(1000);
        walk.EnumerateWindows(windows);
    }

    void census() {
        for (WindowEntry& e : windows) {
            e.exeName.clear();
            e.fullPathName.clear();
            e.addressURLName.clear();
        }
        censusOfWindows.GetRelocationInfoPC(windows, reporter);
    }
};

void BM_Census(benchmark::State& state) {
    CensusBench b;
    for (auto _ : state) {
        b.desktop.resetCallCounts();
        b.census();
    }
    const double windows = static_cast<double>(b.windows.size());
    state.counters["windows"] = windows;
    state.counters["module_list_reads"] =
        static_cast<double>(b.desktop.callsOf(PlatformCall::kReadFirstModulePath));
    state.counters["shell_list_creations"] =
        static_cast<double>(b.desktop.callsOf(PlatformCall::kListShellWindows));
    state.counters["calls_per_window"] = static_cast<double>(b.desktop.totalCalls()) / windows;
}

BENCHMARK(BM_Census)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
