// Timed run of the real Orvandel.exe with hundreds and thousands of real windows, under Wine (or
// Windows).
//
//   orvandel_wine_bench.exe --orvandel=Z:\path\Orvandel.exe [--sizes=300,1000,3000]
//                           [--repeat=3] [--startup-runs=15] [--spread=monitors]
//   orvandel_wine_bench.exe --orvandel=Z:\path\Orvandel.exe --apply-scale=2000 [--repeat=3]
//                           [--deadline=120] [--rows=1,2,3,4,5]
//
// The windows belong to a child process of this program, the window host (window_host.h), as
// the user's windows belong to other programs than Orvandel; with --spread=monitors they are
// spread over every monitor's work area in turn (run on the three-monitor set-up by
// scripts/bench-wine.sh --monitors). For each size, the round trips of capture and restore,
// store and apply are timed with the debug log on and off, next to bare loops making the same
// Win32 calls without any of the program's bookkeeping (round_trip_bench.h, bare_snapshot.h,
// bare_slots.h). Clicks are posted, as a user's are, and timed until a marker posted behind them
// has been handled (posted_click.h). The walk limit (MaxHWNDCount, which counts invisible
// windows too) is raised for the run, so that no host window lies beyond it. Last, the start-up
// of Orvandel is timed against two yardsticks (startup_bench.h), and a summary is printed.
//
// With --apply-scale=N, instead, the apply alone is timed against N like windows
// (apply_scale_bench.h). Figures are printed, not judged.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "apply_scale_bench.h"
#include "command_line.h"
#include "e2e_support.h"
#include "round_trip_bench.h"
#include "startup_bench.h"
#include "window_host.h"

int main() {
    using namespace bench;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (ArgumentValue(L"spread", L"") == L"monitors") SpreadOverMonitors();
    const std::wstring hostEvent = ArgumentValue(L"host", L"");
    if (!hostEvent.empty()) {
        return RunHost(std::max(1, _wtoi(ArgumentValue(L"windows", L"300").c_str())), hostEvent,
                       !ArgumentValue(L"same-title", L"").empty());
    }

    const int repeat = std::max(1, _wtoi(ArgumentValue(L"repeat", L"3").c_str()));
    const int startupRuns = std::max(1, _wtoi(ArgumentValue(L"startup-runs", L"15").c_str()));
    e2e::SetOrvandelExePath(ArgumentValue(L"orvandel", L""));
    if (e2e::OrvandelExePath().empty()) {
        std::fprintf(stderr,
                     "usage: orvandel_wine_bench --orvandel=PATH [--sizes=300,1000,3000] "
                     "[--repeat=3] [--startup-runs=15] | --apply-scale=N [--deadline=S]\n");
        return 2;
    }

    if (!ArgumentValue(L"apply-scale", L"").empty()) {
        return MeasureApplyScale(std::max(1, _wtoi(ArgumentValue(L"apply-scale", L"2000").c_str())),
                                 repeat);
    }

    std::vector<SizeResult> results;
    bool allBack = true;
    for (const int size :
         SizeList(ArgumentValue(L"sizes", ArgumentValue(L"windows", L"300,1000,3000")))) {
        results.emplace_back();
        if (!MeasureSize(size, repeat, results.back())) return 1;
        allBack = allBack && AllBack(results.back());
    }
    StartupResult startup;
    MeasureStartup(startupRuns, startup);
    PrintSummary(results, startup);
    return allBack ? 0 : 1;
}
