// Timed run of the real Orvandel.exe with hundreds and thousands of real windows, under Wine (or
// Windows).
//
//   orvandel_wine_bench.exe --orvandel=Z:\path\Orvandel.exe [--sizes=300,1000,3000]
//                           [--repeat=3] [--startup-runs=15]
//
// For each size, a child process of this program (the host) opens that many windows and pumps
// their messages, so that they belong to another process, as the user's windows do for
// Orvandel. Then it times Orvandel's capture (button 1000) and restore (button 1001) with the
// debug log on and off, next to a bare loop here that makes the same Win32 calls without any of
// the program's bookkeeping. Between a capture and its restore every host window is moved, so
// the restore has work to do; after it, the time until every window stands where it was is
// measured too ("settled"), against the bare loop issuing the same queued calls, and the number
// of windows that came back is printed.
//
// The clicks are posted, as a user's are, and the time a click takes is the time until a marker
// posted behind it has been handled (the state of a check box that matters only in grid mode,
// set by a posted BM_SETCHECK): a thread
// answers sent messages before posted ones, so a message sent after a posted click could come
// back before the click had even started. The walk limit (MaxHWNDCount, which counts invisible
// windows too) is raised for the run, so that no host window lies beyond it.
//
// Last, the start-up of Orvandel is timed against a minimal dialog from an in-memory template
// and against Orvandel's own dialog without its logic (bench/wine/startup_dialog.cpp).
// Figures are printed, not judged.
#include <windows.h>
// shellapi.h needs windows.h first
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

constexpr wchar_t kHostClass[] = L"OrvandelBenchWindow";
constexpr wchar_t kHostControlClass[] = L"OrvandelBenchHostControl";
constexpr UINT kHostShiftAll = WM_APP + 1;  // every window to its shifted rectangle
constexpr UINT kHostPutHome = WM_APP + 2;   // every window to its home rectangle
constexpr DWORD kCommandTimeoutMs = 120000;
constexpr DWORD kSettleTimeoutMs = 60000;
constexpr int kMarkerBox = 1039;  // "格子線描画有": read only when grid mode is switched on

double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Ratio(double value, double base) {
    return base > 0 ? value / base : 0.0;
}

std::wstring ArgumentValue(const wchar_t* name, const std::wstring& fallback) {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::wstring value = fallback;
    const std::wstring prefix = std::wstring(L"--") + name + L"=";
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        const std::wstring argument = arguments[i];
        if (argument.compare(0, prefix.size(), prefix) == 0) value = argument.substr(prefix.size());
    }
    if (arguments != nullptr) ::LocalFree(arguments);
    return value;
}

std::vector<int> SizesArgument() {
    std::vector<int> sizes;
    const std::wstring list = ArgumentValue(L"sizes", ArgumentValue(L"windows", L"300,1000,3000"));
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(L',', start), list.size());
        const int size = _wtoi(list.substr(start, comma - start).c_str());
        if (size > 0) sizes.push_back(size);
        start = comma + 1;
    }
    return sizes;
}

// Where host window i stands at capture time: a cascade over the desktop.
RECT HomeRect(int i) {
    const LONG x = 10 + (i % 25) * 48;
    const LONG y = 10 + ((i / 25) % 16) * 36;
    return RECT{x, y, x + 360, y + 240};
}

RECT Shifted(const RECT& r) {
    return RECT{r.left + 23, r.top + 17, r.right + 23, r.bottom + 17};
}

std::wstring HostTitle(int i) {
    wchar_t title[64];
    std::swprintf(title, 64, L"Orvandel bench window %04d", i);
    return title;
}

// ---- the host: owns the windows -----------------------------------------------------------

struct HostState {
    std::vector<HWND> windows;
};

// The host moves its own windows on request: a thread places its own windows at once, where
// another process waits for the host's thread for each of them.
LRESULT CALLBACK HostControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<HostState*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (state == nullptr || (message != kHostShiftAll && message != kHostPutHome)) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    for (size_t i = 0; i < state->windows.size(); ++i) {
        const RECT home = HomeRect(static_cast<int>(i));
        const RECT r = message == kHostShiftAll ? Shifted(home) : home;
        ::SetWindowPos(state->windows[i], nullptr, r.left, r.top, r.right - r.left,
                       r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
}

int RunHost(int windows, const std::wstring& readyEvent) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kHostClass;
    ::RegisterClassExW(&windowClass);
    windowClass.lpfnWndProc = HostControlProcedure;
    windowClass.lpszClassName = kHostControlClass;
    ::RegisterClassExW(&windowClass);
    HostState state;
    for (int i = 0; i < windows; ++i) {
        const RECT r = HomeRect(i);
        state.windows.push_back(::CreateWindowExW(
            0, kHostClass, HostTitle(i).c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, r.left, r.top,
            r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr));
    }
    // Message-only: not a top-level window of the walk.
    HWND control = ::CreateWindowExW(0, kHostControlClass, readyEvent.c_str(), 0, 0, 0, 0, 0,
                                     HWND_MESSAGE, nullptr, instance, nullptr);
    ::SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, readyEvent.c_str());
    if (ready != nullptr) {
        ::SetEvent(ready);
        ::CloseHandle(ready);
    }
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
    return 0;
}

// The host process, its windows and its control window, seen from here.
struct Host {
    e2e::ChildProcess process;
    std::vector<HWND> windows;
    HWND control = nullptr;

    bool Start(int count) {
        wchar_t self[MAX_PATH];
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        wchar_t eventName[64];
        std::swprintf(eventName, 64, L"OrvandelBenchReady%lu_%d", ::GetCurrentProcessId(), count);
        HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, eventName);
        const std::wstring line = L"\"" + std::wstring(self) + L"\" --windows=" +
                                  std::to_wstring(count) + L" --host=" + eventName;
        const bool started = process.Start(line) && ::WaitForSingleObject(ready, 120000) == 0;
        ::CloseHandle(ready);
        if (!started) return false;
        control = ::FindWindowExW(HWND_MESSAGE, nullptr, kHostControlClass, eventName);
        std::vector<HWND> found = e2e::TopLevelWindows(process.Id(), kHostClass, nullptr);
        windows.assign(static_cast<size_t>(count), nullptr);
        wchar_t title[64];
        for (HWND w : found) {
            const int length = ::GetWindowTextW(w, title, 64);
            const int i = length > 22 ? _wtoi(title + 22) : -1;
            if (i >= 0 && i < count) windows[static_cast<size_t>(i)] = w;
        }
        return control != nullptr &&
               std::find(windows.begin(), windows.end(), nullptr) == windows.end();
    }

    bool Ask(UINT request) const {
        DWORD_PTR result = 0;
        return ::SendMessageTimeoutW(control, request, 0, 0, SMTO_NORMAL, kCommandTimeoutMs,
                                     &result) != 0;
    }
    // Every window to its home rectangle, so that each round starts from the same scene.
    bool PutHome() const { return Ask(kHostPutHome); }
    bool ShiftAll() const { return Ask(kHostShiftAll); }
};

// ---- the bare loop: the same Win32 calls, nothing else ---------------------------------

struct BareRecord {
    HWND window;
    std::wstring title;
    std::wstring className;
    RECT rect;
    bool iconic;
    WINDOWPLACEMENT placement;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

void BareWalk(std::vector<BareRecord>& list) {
    wchar_t title[1000];
    wchar_t className[1000];
    ::GetDesktopWindow();
    std::vector<HWND> topLevel;
    ::EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&topLevel));
    for (HWND h : topLevel) {
        if (!::IsWindowVisible(h)) continue;
        if (::GetWindowTextW(h, title, 999) == 0) continue;
        ::GetClassNameW(h, className, 999);
        BareRecord record{h, title, className, {}, false, {}};
        ::GetWindowRect(h, &record.rect);
        record.iconic = ::IsIconic(h) != FALSE;
        record.placement.length = sizeof(WINDOWPLACEMENT);
        ::GetWindowPlacement(h, &record.placement);
        list.push_back(std::move(record));
    }
}

// SetWindowPlacement, and where it is refused (Wine, another process) the queued calls of the
// program's fallback.
void BarePlace(HWND h, const WINDOWPLACEMENT& placement) {
    if (::SetWindowPlacement(h, &placement)) return;
    if (::IsIconic(h))
        ::ShowWindowAsync(h, SW_SHOWNOACTIVATE);
    else if (::IsZoomed(h))
        ::ShowWindowAsync(h, SW_RESTORE);
    RECT r = placement.rcNormalPosition;
    if ((::GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (::GetMonitorInfoW(::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &monitor)) {
            ::OffsetRect(&r, monitor.rcWork.left - monitor.rcMonitor.left,
                         monitor.rcWork.top - monitor.rcMonitor.top);
        }
    }
    ::SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_ASYNCWINDOWPOS | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindowAsync(h,
                      placement.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNOACTIVATE);
}

// The display list of a capture or restore: the primary monitor and every monitor's rectangle.
void BareDisplays(std::vector<RECT>& monitors) {
    ::MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTOPRIMARY);
    ::EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT rect, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<RECT>*>(list)->push_back(*rect);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
}

void BareCapture(std::vector<BareRecord>& list) {
    std::vector<RECT> monitors;
    BareDisplays(monitors);
    BareWalk(list);
}

void BareRestore(const std::vector<BareRecord>& stored) {
    std::vector<RECT> monitors;
    BareDisplays(monitors);
    std::vector<BareRecord> current;
    BareWalk(current);
    // Whether a window's thread answers, asked once per thread, as the program does.
    std::vector<std::pair<DWORD, bool>> threads;
    for (const BareRecord& c : current) {
        for (const BareRecord& s : stored) {
            if (s.window == c.window && s.title == c.title && s.className == c.className) {
                const DWORD thread = ::GetWindowThreadProcessId(s.window, nullptr);
                bool answers = false;
                bool known = false;
                for (const auto& t : threads) {
                    if (t.first == thread) {
                        answers = t.second;
                        known = true;
                    }
                }
                if (!known) {
                    DWORD_PTR ignored = 0;
                    answers =
                        ::SendMessageTimeoutW(s.window, WM_NULL, 0, 0,
                                              SMTO_ABORTIFHUNG | SMTO_BLOCK, 200, &ignored) != 0;
                    threads.emplace_back(thread, answers);
                }
                if (answers) BarePlace(s.window, s.placement);
                break;
            }
        }
    }
}

// ---- measuring ------------------------------------------------------------------------------

struct Figures {
    std::vector<double> capture;
    std::vector<double> restore;
    std::vector<double> settled;
    int back = 0;  // host windows at home after the last restore
};

int CountAtHome(const std::vector<HWND>& windows) {
    int count = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        if (e2e::SameRect(e2e::RectOf(windows[i]), HomeRect(static_cast<int>(i)))) ++count;
    }
    return count;
}

// The host window lowest in the Z order: a restore places windows top first, and the host's one
// thread carries out the queued requests in order, so this one comes back last.
size_t LowestWindow(const std::vector<HWND>& windows) {
    std::vector<HWND> topLevel;
    ::EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&topLevel));
    size_t lowest = windows.size() - 1;
    for (HWND h : topLevel) {
        const auto it = std::find(windows.begin(), windows.end(), h);
        if (it != windows.end()) lowest = static_cast<size_t>(it - windows.begin());
    }
    return lowest;
}

// Waits until every window is home; the time it took, from start. It watches the window that
// comes back last, so as not to load the window system while it works, and then checks them
// all. Then waits until the host has handled every request queued before (a sent message is
// handled after the asynchronous placements queued earlier), so that no late show request
// reorders the windows in the middle of the next walk.
double WaitHome(const Host& host, size_t last, double start) {
    const int all = static_cast<int>(host.windows.size());
    const RECT lastHome = HomeRect(static_cast<int>(last));
    e2e::WaitUntil([&] { return e2e::SameRect(e2e::RectOf(host.windows[last]), lastHome); },
                   kSettleTimeoutMs, 1);
    double settled = NowMs() - start;
    if (CountAtHome(host.windows) != all) {
        e2e::WaitUntil([&] { return CountAtHome(host.windows) == all; }, kSettleTimeoutMs, 5);
        settled = NowMs() - start;
    }
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(host.windows.front(), WM_NULL, 0, 0, SMTO_NORMAL, kCommandTimeoutMs,
                          &result);
    return settled;
}

int MarkerState(HWND dialog) {
    return e2e::CheckState(dialog, kMarkerBox);
}

// Posts the click of a push button as a user's click arrives, and the marker behind it; returns
// the time until the marker has flipped, that is until the command has been handled, or a
// negative value when it never flipped.
double PostedClick(HWND dialog, int id) {
    const int before = MarkerState(dialog);
    const double start = NowMs();
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    // BM_SETCHECK, not a click: it moves no focus and sends no command, so it costs nothing
    // that the command itself would not.
    ::PostMessageW(::GetDlgItem(dialog, kMarkerBox), BM_SETCHECK,
                   before == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    const bool flipped = e2e::WaitUntil(
        [&] {
            const int now = MarkerState(dialog);
            return now >= 0 && now != before;
        },
        kCommandTimeoutMs, 0);
    const double took = NowMs() - start;
    return flipped ? took : -1.0;
}

void PrintNotBack(const std::vector<HWND>& windows) {
    int shown = 0;
    for (size_t i = 0; i < windows.size() && shown < 5; ++i) {
        const RECT home = HomeRect(static_cast<int>(i));
        if (e2e::SameRect(e2e::RectOf(windows[i]), home)) continue;
        ++shown;
        std::printf("  not back: window %04zu expected %s, got %s\n", i,
                    e2e::Describe(home).c_str(), e2e::Describe(e2e::RectOf(windows[i])).c_str());
    }
}

bool MeasureOrvandel(bool debugLog, const Host& host, int repeat, Figures& out) {
    e2e::DeleteProfile();
    e2e::WriteProfileDword(L"Checkbox", L"EnableDebugLog", debugLog ? 1 : 0);
    // Every host window within the walk, whatever else is open on the desktop.
    e2e::WriteProfileDword(L"OptionParams", L"MaxHWNDCount",
                           static_cast<DWORD>(host.windows.size()) + 100000);
    e2e::Orvandel app;
    HWND dialog = app.Start();
    if (dialog == nullptr) {
        std::fprintf(stderr, "bench: %s\n", app.Error().c_str());
        return false;
    }
    bool ok = true;
    for (int round = 0; round <= repeat && ok; ++round) {  // round 0 warms up
        host.PutHome();
        const double capture = PostedClick(dialog, 1000);
        host.ShiftAll();
        const size_t last = LowestWindow(host.windows);
        const double start = NowMs();
        const double restore = PostedClick(dialog, 1001);
        const double settled = WaitHome(host, last, start);
        ok = capture >= 0 && restore >= 0;
        std::printf("  round %d: capture %.1f, restore %.1f, settled %.1f ms, %d back\n", round,
                    capture, restore, settled, CountAtHome(host.windows));
        if (round == 0) continue;
        out.capture.push_back(capture);
        out.restore.push_back(restore);
        out.settled.push_back(settled);
    }
    out.back = CountAtHome(host.windows);
    PrintNotBack(host.windows);
    std::vector<double> trips;
    for (int i = 0; i < 20; ++i) {
        DWORD_PTR result = 0;
        const double start = NowMs();
        ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, kCommandTimeoutMs, &result);
        trips.push_back(NowMs() - start);
    }
    std::printf("  one message to the dialog and back: %.2f ms\n", Median(trips));
    std::vector<double> idle;
    for (int i = 0; i < 20; ++i) idle.push_back(PostedClick(dialog, IDCANCEL));
    std::printf("  a posted click that does nothing (Esc), until its marker: %.2f ms\n",
                Median(idle));
    std::wstring log = e2e::WindowText(::GetDlgItem(dialog, 1003));
    std::printf("  Orvandel, debug log %s: log pane %zu characters after the last restore\n",
                debugLog ? "on " : "off", log.size());
    ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    app.Process().WaitForExit(e2e::kActionTimeoutMs);
    e2e::DeleteProfile();
    if (!ok) std::fprintf(stderr, "bench: Orvandel did not handle a command in time\n");
    return ok;
}

void MeasureBare(const Host& host, int repeat, Figures& out, size_t& walked) {
    for (int round = 0; round <= repeat; ++round) {
        std::vector<BareRecord> stored;
        host.PutHome();
        double start = NowMs();
        BareCapture(stored);
        const double capture = NowMs() - start;
        walked = stored.size();
        host.ShiftAll();
        const size_t last = LowestWindow(host.windows);
        start = NowMs();
        BareRestore(stored);
        const double restore = NowMs() - start;
        const double settled = WaitHome(host, last, start);
        std::printf("  bare round %d: capture %.1f, restore %.1f, settled %.1f ms, %d back\n",
                    round, capture, restore, settled, CountAtHome(host.windows));
        if (round == 0) continue;
        out.capture.push_back(capture);
        out.restore.push_back(restore);
        out.settled.push_back(settled);
    }
    out.back = CountAtHome(host.windows);
}

void PrintRow(const char* what, const std::vector<double>& orvandelOn,
              const std::vector<double>& orvandelOff, const std::vector<double>& bare) {
    const double on = Median(orvandelOn);
    const double off = Median(orvandelOff);
    const double base = Median(bare);
    std::printf("  %-22s %10.1f %10.1f %10.1f %9.2f %9.2f\n", what, on, off, base, Ratio(on, base),
                Ratio(off, base));
}

// The figures of one size, for the summary at the end.
struct SizeResult {
    int windows = 0;
    Figures on, off, bare;
};

bool MeasureSize(int windows, int repeat, SizeResult& result) {
    result.windows = windows;
    Host host;
    std::printf("\n== %d windows of another process\n", windows);
    const double start = NowMs();
    if (!host.Start(windows)) {
        std::fprintf(stderr, "bench: the window host with %d windows did not start\n", windows);
        return false;
    }
    std::printf("  host ready in %.0f ms\n", NowMs() - start);
    size_t walked = 0;
    MeasureBare(host, repeat, result.bare, walked);
    const bool ok = MeasureOrvandel(true, host, repeat, result.on) &&
                    MeasureOrvandel(false, host, repeat, result.off);
    std::printf(
        "\n%d windows of another process, %zu visible titled windows in the walk, "
        "median of %d rounds (ms):\n",
        windows, walked, repeat);
    std::printf("  %-22s %10s %10s %10s %9s %9s\n", "", "log on", "log off", "bare loop", "on/bare",
                "off/bare");
    PrintRow("capture (1000)", result.on.capture, result.off.capture, result.bare.capture);
    PrintRow("restore returns (1001)", result.on.restore, result.off.restore, result.bare.restore);
    PrintRow("restore until settled", result.on.settled, result.off.settled, result.bare.settled);
    std::printf("  windows back after the last restore: log on %d, log off %d, bare %d (of %d)\n",
                result.on.back, result.off.back, result.bare.back, windows);
    host.process.Stop();
    return ok;
}

// ---- start-up -------------------------------------------------------------------------------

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

struct StartupResult {
    double minimal = 0;
    double bare = 0;
    double orvandel = 0;
};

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

void PrintSummary(const std::vector<SizeResult>& sizes, const StartupResult& startup) {
    std::printf("\nsummary: ratio to the bare loop (log on / log off), settled ms per window\n");
    std::printf("  %7s %15s %15s %15s %12s %10s\n", "windows", "capture", "restore returns",
                "restore settled", "ms/window", "back");
    for (const SizeResult& s : sizes) {
        const double base[] = {Median(s.bare.capture), Median(s.bare.restore),
                               Median(s.bare.settled)};
        const double on[] = {Median(s.on.capture), Median(s.on.restore), Median(s.on.settled)};
        const double off[] = {Median(s.off.capture), Median(s.off.restore), Median(s.off.settled)};
        std::printf("  %7d %7.2f / %5.2f %7.2f / %5.2f %7.2f / %5.2f %12.3f %4d / %d\n", s.windows,
                    Ratio(on[0], base[0]), Ratio(off[0], base[0]), Ratio(on[1], base[1]),
                    Ratio(off[1], base[1]), Ratio(on[2], base[2]), Ratio(off[2], base[2]),
                    s.windows > 0 ? off[2] / s.windows : 0.0, std::min(s.on.back, s.off.back),
                    s.windows);
    }
    std::printf("  start-up: %.2fx the minimal dialog, %.2fx Orvandel's dialog without its logic\n",
                Ratio(startup.orvandel, startup.minimal), Ratio(startup.orvandel, startup.bare));
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::wstring hostEvent = ArgumentValue(L"host", L"");
    if (!hostEvent.empty()) {
        return RunHost(std::max(1, _wtoi(ArgumentValue(L"windows", L"300").c_str())), hostEvent);
    }

    const int repeat = std::max(1, _wtoi(ArgumentValue(L"repeat", L"3").c_str()));
    const int startupRuns = std::max(1, _wtoi(ArgumentValue(L"startup-runs", L"15").c_str()));
    e2e::SetOrvandelExePath(ArgumentValue(L"orvandel", L""));
    if (e2e::OrvandelExePath().empty()) {
        std::fprintf(stderr,
                     "usage: orvandel_wine_bench --orvandel=PATH [--sizes=300,1000,3000] "
                     "[--repeat=3] [--startup-runs=15]\n");
        return 2;
    }

    std::vector<SizeResult> results;
    bool allBack = true;
    for (const int size : SizesArgument()) {
        results.emplace_back();
        if (!MeasureSize(size, repeat, results.back())) return 1;
        allBack = allBack && results.back().on.back == size && results.back().off.back == size;
    }
    StartupResult startup;
    MeasureStartup(startupRuns, startup);
    PrintSummary(results, startup);
    return allBack ? 0 : 1;
}
