// The window census timed on the real window system (under Wine here): this program opens a few
// hundred top-level windows of its own and starts notepad, then runs the program's own window
// walk and census on the desktop, through the program's Win32 services, a few times. Prints
// milliseconds; asserts nothing.
//   orvandel_wine_census_bench.exe [--windows=250] [--repeat=5]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <set>
#include <vector>

#include "bench_timing.h"
#include "common/message_reporter.h"
#include "platform/win32/win32_platform.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/window_census.h"
#include "snapshot/window_enumeration.h"

namespace {

// A census of a non-empty list reports only a process list that cannot be taken.
class PrintingReporter : public orv::MessageReporter {
  public:
    // The text is dropped and nothing is thrown, so the round goes on and its time still counts
    // towards the median.
    void ReportMessage(const orv::WString&) override {
        std::printf("  census reported a failure\n");
    }
};

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // A value of zero, below zero or without digits becomes 1. For the repeat count this also
    // keeps times from being empty when the median is taken from it.
    const int windows = std::max(1, bench::IntOption(argc, argv, L"--windows=", 250));
    const int repeat = std::max(1, bench::IntOption(argc, argv, L"--repeat=", 5));
    HINSTANCE instance = ::GetModuleHandleW(nullptr);

    WNDCLASSW wc{};
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.lpszClassName = L"OrvandelCensusBenchWindow";
    ::RegisterClassW(&wc);
    std::vector<HWND> own;
    for (int i = 0; i < windows; ++i) {
        wchar_t title[64];
        std::swprintf(title, 64, L"Census bench window %d", i);
        // The positions step by 20 pixels and wrap at 40 columns and 30 rows: window 45 goes to x
        // = 20 + 5 * 20 = 120 and y = 20 + 15 * 20 = 320. A position comes round again after 120
        // windows.
        own.push_back(::CreateWindowExW(
            0, wc.lpszClassName, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20 + i % 40 * 20,
            20 + i % 30 * 20, 300, 200, nullptr, nullptr, instance, nullptr));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION notepad{};
    // CreateProcessW may write into its command line, so this is an array and not a pointer to a
    // literal.
    wchar_t commandLine[] = L"notepad.exe";
    const bool notepadStarted = ::CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0,
                                                 nullptr, nullptr, &startup, &notepad) != FALSE;
    if (notepadStarted) ::WaitForInputIdle(notepad.hProcess, 10000);
    // Empties this thread's queue without blocking, so that messages left from creating the
    // windows are handled before the first timed walk.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);

    orv::win32::Win32Platform platform(instance);
    orv::CDiagnosticLog log(platform, platform);
    orv::CWindowWalk walk(platform, log);
    orv::CWindowCensus census(platform, log);
    PrintingReporter reporter;
    walk.SetMaxHWNDCount(100000);
    std::vector<double> times;
    // Each round overwrites these, so the summary gives the counts of the last round beside the
    // median of all the timed ones.
    size_t listed = 0, withProcess = 0, processes = 0;
    // Runs repeat + 1 rounds: with 5, rounds 0 to 5 are printed, but round 0 is a warm-up left out
    // of times.
    for (int round = 0; round <= repeat; ++round) {
        orv::WindowList list;
        const double start = bench::NowMs();
        walk.EnumerateWindows(list);
        const double walked = bench::NowMs();
        census.GetRelocationInfoPC(list, reporter);
        const double done = bench::NowMs();
        // The counting starts after done is read, so it adds nothing to the census time.
        std::set<std::u16string> exes;
        withProcess = 0;
        for (const orv::WindowEntry& e : list) {
            if (e.exeName.empty()) continue;
            ++withProcess;
            // Several windows or processes of one executable count once. A file name cannot hold
            // '|', so different pairs never join into the same key.
            exes.insert(e.fullPathName + u"|" + e.exeName);
        }
        listed = list.size();
        processes = exes.size();
        std::printf("  round %d: walk %.1f ms, census %.1f ms (%zu windows)\n", round,
                    walked - start, done - walked, list.size());
        if (round > 0) times.push_back(done - walked);
    }
    // For an even number of rounds the upper middle value is taken: with 4, index 2, the third
    // smallest.
    std::sort(times.begin(), times.end());
    std::printf(
        "census of %zu windows (%zu with process data, %zu distinct executables), median of %d "
        "rounds: %.1f ms, %.3f ms per window\n",
        listed, withProcess, processes, repeat, times[times.size() / 2],
        times[times.size() / 2] / static_cast<double>(std::max<size_t>(listed, 1)));

    // The handles in notepad are filled in only when the start succeeded.
    if (notepadStarted) {
        ::TerminateProcess(notepad.hProcess, 0);
        ::WaitForSingleObject(notepad.hProcess, 5000);
        ::CloseHandle(notepad.hThread);
        ::CloseHandle(notepad.hProcess);
    }
    // DestroyWindow works only on the thread that created the window, which is this one.
    for (HWND h : own) ::DestroyWindow(h);
    return 0;
}
