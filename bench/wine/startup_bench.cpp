// Timing the start-up of Orvandel and of its two yardsticks.
#include "startup_bench.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "e2e_support.h"

namespace bench {

namespace {

struct TopDialog {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindShownDialog(HWND window, LPARAM context) {
    auto* query = reinterpret_cast<TopDialog*>(context);
    if (e2e::ProcessOf(window) != query->processId || !::IsWindowVisible(window)) return TRUE;
    if (e2e::ClassName(window) != L"#32770") return TRUE;
    query->found = window;
    return FALSE;
}

// From CreateProcess until the program's dialog is shown and waits for input (its
// initialisation and first painting are over); negative on failure. The dialog is closed again.
double TimeStartup(const std::wstring& exe) {
    e2e::ChildProcess process;
    const double start = NowMs();
    if (!process.Start(L"\"" + exe + L"\"")) return -1.0;
    ::WaitForInputIdle(process.Handle(), 30000);
    TopDialog query{process.Id(), nullptr};
    e2e::WaitUntil(
        [&] {
            ::EnumWindows(FindShownDialog, reinterpret_cast<LPARAM>(&query));
            return query.found != nullptr;
        },
        30000, 1);
    const double took = NowMs() - start;
    if (query.found == nullptr) return -1.0;
    ::PostMessageW(query.found, WM_SYSCOMMAND, SC_CLOSE, 0);
    process.WaitForExit(e2e::kActionTimeoutMs);
    return took;
}

// Beside the bench program.
std::wstring SiblingProgram(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

}  // namespace

void MeasureStartup(int runs, StartupResult& result) {
    const std::wstring programs[] = {SiblingProgram(L"orvandel_minimal_dialog.exe"),
                                     SiblingProgram(L"orvandel_bare_dialog.exe"),
                                     e2e::OrvandelExePath()};
    std::vector<double> times[3];
    e2e::DeleteProfile();
    // Interleaved, so that a busy moment of the machine falls on all three alike; the first
    // round warms the file cache up (and leaves Orvandel's profile as a first run does).
    for (int run = 0; run <= runs; ++run) {
        for (int p = 0; p < 3; ++p) {
            const double took = TimeStartup(programs[p]);
            if (run > 0 && took >= 0) times[p].push_back(took);
        }
    }
    e2e::DeleteProfile();
    result.minimal = Median(times[0]);
    result.bare = Median(times[1]);
    result.orvandel = Median(times[2]);
    std::printf("\nstart-up until the dialog waits for input, median of %d runs (ms):\n", runs);
    std::printf("  minimal dialog, in-memory template with a caption only  %8.1f\n",
                result.minimal);
    std::printf("  Orvandel's template 102 in memory, no logic             %8.1f\n", result.bare);
    std::printf(
        "  Orvandel                                                %8.1f   %.2fx minimal"
        "   %.2fx its bare dialog\n",
        result.orvandel, Ratio(result.orvandel, result.minimal),
        Ratio(result.orvandel, result.bare));
}

}  // namespace bench
