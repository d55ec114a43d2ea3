// The restore when the monitors come back, timed under Wine on the three monitors of
// scripts/monitors-env.sh: 1,000 windows of another process dealt out over the three work areas,
// a snapshot, the left monitor shrunk and its windows moved onto the primary as Windows would
// move them, then the three monitors back. Printed: the time from the last display signal until
// every window stands where it was captured, against the settle time "DisplayReturnSettleMs".
//   orvandel_wine_return_bench.exe --orvandel=Z:\path\Orvandel.exe [--windows=1000]
//       [--settle=0,1000,3000] [--repeat=3]     (0: the option off, the restore button instead)
//   orvandel_wine_return_bench.exe --host=EVENT --windows=N   (the window host, started by it)
//   orvandel_wine_return_bench.exe --reset-displays            (started by the layout change)
// The figures are printed, never asserted.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "e2e_support.h"
#include "monitors_support.h"
#include "resource_ids.h"

namespace {

constexpr wchar_t kHostClass[] = L"OrvandelReturnBenchWindow";
constexpr wchar_t kHostControlClass[] = L"OrvandelReturnBenchControl";
constexpr UINT kHostPutHome = WM_APP + 1;
constexpr UINT kHostLeftOntoPrimary = WM_APP + 2;
constexpr DWORD kTimeoutMs = 120000;
const RECT kSmallerLeft{-1024, 0, 0, 768};

// The gap between the two reads of the layout, as the program has it.
constexpr double CDisplayReturnConfirmGapMs() {
    return 1000.0;
}

// The work areas of the three monitors at the start, in the order Wine enumerates them.
std::vector<RECT> WorkAreas() {
    std::vector<RECT> areas;
    for (const e2e::MonitorSeen& m : e2e::Monitors()) areas.push_back(m.work);
    return areas;
}

// Window i stands on monitor i modulo three, in a cascade that fits the smallest (1024x768).
RECT HomeRect(const std::vector<RECT>& areas, size_t i) {
    const RECT& area = areas[i % areas.size()];
    const LONG j = static_cast<LONG>(i / areas.size());
    const LONG x = area.left + 10 + (j % 25) * 24;
    const LONG y = area.top + 10 + ((j / 25) % 16) * 24;
    return RECT{x, y, x + 360, y + 240};
}

bool OnLeftMonitor(size_t i) {
    return i % 3 == 1;  // the left monitor is the second one enumerated
}

// Where Windows would have put a window of the missing monitor: onto the primary.
RECT OnPrimary(size_t i) {
    const LONG j = static_cast<LONG>(i / 3);
    const LONG x = 600 + (j % 25) * 20;
    const LONG y = 100 + ((j / 25) % 16) * 20;
    return RECT{x, y, x + 360, y + 240};
}

struct HostState {
    std::vector<HWND> windows;
    std::vector<RECT> areas;
};

LRESULT CALLBACK HostControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<HostState*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (state == nullptr || (message != kHostPutHome && message != kHostLeftOntoPrimary)) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    for (size_t i = 0; i < state->windows.size(); ++i) {
        if (message == kHostLeftOntoPrimary && !OnLeftMonitor(i)) continue;
        const RECT r = message == kHostPutHome ? HomeRect(state->areas, i) : OnPrimary(i);
        ::SetWindowPos(state->windows[i], nullptr, r.left, r.top, r.right - r.left,
                       r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
}

int RunHost(size_t count, const std::wstring& readyEvent) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    e2e::RegisterHostWindowClasses(kHostClass, kHostControlClass, HostControlProcedure);
    HostState state;
    state.areas = WorkAreas();
    for (size_t i = 0; i < count; ++i) {
        const RECT r = HomeRect(state.areas, i);
        wchar_t title[64];
        std::swprintf(title, 64, L"Orvandel return bench %04zu", i);
        state.windows.push_back(::CreateWindowExW(
            0, kHostClass, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, r.left, r.top, r.right - r.left,
            r.bottom - r.top, nullptr, nullptr, instance, nullptr));
    }
    HWND control = ::CreateWindowExW(0, kHostControlClass, readyEvent.c_str(), 0, 0, 0, 0, 0,
                                     HWND_MESSAGE, nullptr, instance, nullptr);
    ::SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    if (HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, readyEvent.c_str())) {
        ::SetEvent(ready);
        ::CloseHandle(ready);
    }
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
    return 0;
}

struct Host {
    e2e::ChildProcess process;
    std::vector<HWND> windows;
    std::vector<RECT> areas;
    HWND control = nullptr;

    bool Start(size_t count) {
        areas = WorkAreas();
        wchar_t self[MAX_PATH];
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        wchar_t eventName[64];
        std::swprintf(eventName, 64, L"OrvandelReturnBenchReady%lu", ::GetCurrentProcessId());
        HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, eventName);
        const std::wstring line = L"\"" + std::wstring(self) + L"\" --windows=" +
                                  std::to_wstring(count) + L" --host=" + eventName;
        const bool started = process.Start(line) && ::WaitForSingleObject(ready, kTimeoutMs) == 0;
        ::CloseHandle(ready);
        if (!started) return false;
        control = ::FindWindowExW(HWND_MESSAGE, nullptr, kHostControlClass, eventName);
        windows.assign(count, nullptr);
        wchar_t title[64];
        for (HWND w : e2e::TopLevelWindows(process.Id(), kHostClass, nullptr)) {
            const int length = ::GetWindowTextW(w, title, 64);
            const int i = length > 22 ? _wtoi(title + 22) : -1;
            if (i >= 0 && static_cast<size_t>(i) < count) windows[static_cast<size_t>(i)] = w;
        }
        return control != nullptr &&
               std::find(windows.begin(), windows.end(), nullptr) == windows.end();
    }
    bool Ask(UINT request) const {
        DWORD_PTR result = 0;
        return ::SendMessageTimeoutW(control, request, 0, 0, SMTO_NORMAL, kTimeoutMs, &result) != 0;
    }
    size_t CountHome() const {
        size_t n = 0;
        for (size_t i = 0; i < windows.size(); ++i) {
            if (e2e::SameRect(e2e::RectOf(windows[i]), HomeRect(areas, i))) ++n;
        }
        return n;
    }
};

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Round {
    double firstHome = -1;  // from the end of the layout change until the first window is home
    double allHome = -1;    // until every window is
    double changing = -1;   // how long the layout change itself took (the reset's broadcast)
};

bool IsHome(const Host& host, size_t i) {
    return e2e::SameRect(e2e::RectOf(host.windows[i]), HomeRect(host.areas, i));
}

// One return: capture, the left monitor shrinks, its windows go to the primary, it comes back.
// The windows were created bottom first, and a restore places them top first: the highest one
// of the left monitor comes home first, window 1 last. Only those two are watched until they
// are home, so as not to load the window system while it works; then all are checked.
// With byButton the option is off and the restore button is clicked once the layout is back:
// the yardstick of the same restore without the settle time and the second read.
bool RunRound(e2e::Orvandel& app, const Host& host, bool byButton, Round& round) {
    if (!host.Ask(kHostPutHome) || !app.Command(IDC_CAPTURE, kTimeoutMs)) return false;
    if (!e2e::ChangeLayout(e2e::kLeftSmallerHeads,
                           {e2e::kPrimaryMonitor, kSmallerLeft, e2e::kTopMonitor})) {
        return false;
    }
    if (!host.Ask(kHostLeftOntoPrimary)) return false;
    size_t first = 1;
    for (size_t i = 1; i < host.windows.size(); i += 3) first = i;
    const double changeStart = bench::NowMs();
    if (!e2e::ChangeLayout(e2e::kThreeHeads, e2e::ThreeMonitors())) return false;
    round.changing = bench::NowMs() - changeStart;
    if (byButton && !app.PostCommand(IDC_RESTORE)) return false;
    const double changed = bench::NowMs();
    const bool ok = e2e::WaitUntil([&] { return IsHome(host, first); }, kTimeoutMs, 2);
    round.firstHome = bench::NowMs() - changed;
    if (!ok || !e2e::WaitUntil([&] { return IsHome(host, 1); }, kTimeoutMs, 5) ||
        !e2e::WaitUntil([&] { return host.CountHome() == host.windows.size(); }, kTimeoutMs, 50)) {
        std::printf("    only %zu of %zu windows came home\n", host.CountHome(),
                    host.windows.size());
        return false;
    }
    round.allHome = bench::NowMs() - changed;
    return true;
}

bool MeasureSettle(const Host& host, int settleMs, int repeat) {
    e2e::DeleteProfile();
    const bool trace = std::getenv("ORVANDEL_RETURN_BENCH_TRACE") != nullptr;
    e2e::WriteProfileDword(L"Checkbox", L"EnableDebugLog", trace ? 1 : 0);
    e2e::WriteProfileDword(L"OptionParams", L"MaxHWNDCount",
                           static_cast<DWORD>(host.windows.size()) + 100000);
    e2e::WriteProfileDword(L"OptionParams", L"AutoRestoreOnDisplayReturn", settleMs == 0 ? 0 : 1);
    e2e::WriteProfileDword(L"OptionParams", L"DisplayReturnSettleMs", static_cast<DWORD>(settleMs));
    e2e::Orvandel app;
    if (app.Start() == nullptr) {
        std::fprintf(stderr, "bench: %s\n", app.Error().c_str());
        return false;
    }
    std::vector<double> first;
    std::vector<double> all;
    std::vector<double> changing;
    bool ok = true;
    for (int r = 0; r < repeat && ok; ++r) {
        Round round;
        ok = RunRound(app, host, settleMs == 0, round);
        if (ok) {
            first.push_back(round.firstHome);
            all.push_back(round.allHome);
            changing.push_back(round.changing);
        }
    }
    if (std::getenv("ORVANDEL_RETURN_BENCH_TRACE") != nullptr) {
        // The return's own lines of the trace (with the log on), for looking at.
        const std::wstring log = e2e::WindowText(::GetDlgItem(app.Dialog(), IDC_LOG));
        size_t at = 0;
        while (at < log.size()) {
            size_t end = log.find(L"\r\n", at);
            if (end == std::wstring::npos) end = log.size();
            const std::wstring line = log.substr(at, end - at);
            if (line.find(L"ディスプレー構成") != std::wstring::npos) {
                std::printf("    trace: %s\n", e2e::Utf8(line).c_str());
            }
            at = end + 2;
        }
    }
    ::PostMessageW(app.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
    app.Process().WaitForExit(e2e::kActionTimeoutMs);
    e2e::DeleteProfile();
    if (!ok) {
        std::fprintf(stderr, "bench: a round did not end (settle %d ms)\n", settleMs);
        return false;
    }
    const double beyond =
        settleMs == 0 ? Median(all) : Median(all) - settleMs - CDisplayReturnConfirmGapMs();
    if (settleMs == 0) {
        std::printf("| option off, the restore button clicked |");
    } else {
        std::printf("| %d ms |", settleMs);
    }
    std::printf(" %.0f ms | %.0f ms | %.0f ms | %.0f ms | %zu of %zu |\n", Median(changing),
                Median(first), Median(all), beyond, host.windows.size(), host.windows.size());
    return true;
}

std::vector<int> SettleTimes(const std::wstring& list) {
    std::vector<int> values;
    size_t at = 0;
    while (at < list.size()) {
        values.push_back(_wtoi(list.c_str() + at));
        const size_t comma = list.find(L',', at);
        if (comma == std::wstring::npos) break;
        at = comma + 1;
    }
    return values;
}

std::wstring TextOption(int argc, wchar_t** argv, const wchar_t* name) {
    const size_t length = std::wcslen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::wcsncmp(argv[i], name, length) == 0) return argv[i] + length;
    }
    return {};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (!TextOption(argc, argv, L"--reset-displays").empty() ||
        (argc > 1 && std::wcscmp(argv[1], L"--reset-displays") == 0)) {
        return e2e::ResetDisplaysNow();
    }
    const size_t windows = static_cast<size_t>(bench::IntOption(argc, argv, L"--windows=", 1000));
    const std::wstring hostEvent = TextOption(argc, argv, L"--host=");
    if (!hostEvent.empty()) return RunHost(windows, hostEvent);

    const std::wstring exe = TextOption(argc, argv, L"--orvandel=");
    if (exe.empty()) {
        std::fprintf(stderr, "orvandel_wine_return_bench: --orvandel=PATH\\Orvandel.exe\n");
        return 2;
    }
    e2e::SetOrvandelExePath(exe);
    if (!e2e::HasMonitors(e2e::ThreeMonitors()) &&
        !e2e::ChangeLayout(e2e::kThreeHeads, e2e::ThreeMonitors())) {
        std::fprintf(stderr,
                     "orvandel_wine_return_bench: run it on the three monitors of "
                     "scripts/monitors-env.sh\n");
        return 5;
    }
    const int repeat = bench::IntOption(argc, argv, L"--repeat=", 3);
    std::wstring settleList = TextOption(argc, argv, L"--settle=");
    if (settleList.empty()) settleList = L"0,1000,3000";

    Host host;
    if (!host.Start(windows)) {
        std::fprintf(stderr, "bench: the window host did not start\n");
        return 1;
    }
    std::printf("%zu windows on three monitors, a third of them on the left one; medians of %d\n",
                windows, repeat);
    // Times are counted from the end of the layout change (the reset waits until every window
    // has answered its WM_DISPLAYCHANGE), or from the click.
    std::printf(
        "| settle time | the layout change | first window home | all home | "
        "all home, beyond settle + 1 s | home |\n|---|---|---|---|---|---|\n");
    bool ok = true;
    for (int settle : SettleTimes(settleList)) ok = MeasureSettle(host, settle, repeat) && ok;
    host.process.Stop();
    e2e::ChangeLayout(e2e::kThreeHeads, e2e::ThreeMonitors());
    return ok ? 0 : 1;
}
