// Timed run of the real Orvandel.exe with hundreds and thousands of real windows, under Wine (or
// Windows).
//
//   orvandel_wine_bench.exe --orvandel=Z:\path\Orvandel.exe [--sizes=300,1000,3000]
//                           [--repeat=3] [--startup-runs=15] [--spread=monitors]
//   orvandel_wine_bench.exe --orvandel=Z:\path\Orvandel.exe --apply-scale=2000 [--repeat=3]
//                           [--deadline=120]
//
// With --spread=monitors the windows are spread over every monitor's work area in turn (run
// on the three-monitor set-up by scripts/bench-wine.sh --monitors).
// For each size, a child process of this program (the host) opens that many windows and pumps
// their messages, so that they belong to another process, as the user's windows do for
// Orvandel. Then it times Orvandel's capture (button 1000) and restore (button 1001) with the
// debug log on and off, next to a bare loop here that makes the same Win32 calls without any of
// the program's bookkeeping. Between a capture and its restore every host window is moved, so
// the restore has work to do; after it, the time until every window stands where it was is
// measured too ("settled"), against the bare loop issuing the same queued calls, and the number
// of windows that came back is printed. The same is done for the arrangement slots: the store
// (button 1011) and the apply (button 1012) of every window into slot 1, next to a bare loop
// that makes their Win32 calls -- the walk, the process and module lists, the shell's window
// list, the registry keys and values (in a profile of its own, deleted afterwards), the short
// path names and the placements.
//
// The clicks are posted, as a user's are, and the time a click takes is the time until a marker
// posted behind it has been handled (the state of a check box that matters only in grid mode,
// set by a posted BM_SETCHECK): a thread
// answers sent messages before posted ones, so a message sent after a posted click could come
// back before the click had even started. The walk limit (MaxHWNDCount, which counts invisible
// windows too) is raised for the run, so that no host window lies beyond it.
//
// With --apply-scale=N, instead, the apply alone is timed against N like windows (one program,
// one title, one class): slots of 1,000 records matching none of them, log on and off, of 100
// and 1,000 records matching all of them, and a slot the program stored from them, next to a
// bare loop that places each window once; a click not handled by the deadline (seconds) is
// reported as such and the program ended.
//
// Last, the start-up of Orvandel is timed against a minimal dialog from an in-memory template
// and against Orvandel's own dialog without its logic (bench/wine/startup_dialog.cpp).
// Figures are printed, not judged.
#include <windows.h>
// shellapi.h and the others need windows.h first
#include <exdisp.h>
#include <shellapi.h>
#include <shldisp.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "e2e_support.h"

namespace {

constexpr wchar_t kHostClass[] = L"OrvandelBenchWindow";
constexpr wchar_t kHostControlClass[] = L"OrvandelBenchHostControl";
constexpr UINT kHostShiftAll = WM_APP + 1;  // every window to its shifted rectangle
constexpr UINT kHostPutHome = WM_APP + 2;   // every window to its home rectangle
constexpr DWORD kCommandTimeoutMs = 120000;
constexpr DWORD kSettleTimeoutMs = 60000;
constexpr int kMarkerBox = 1039;  // "格子線描画有": read only when grid mode is switched on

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

// With --spread=monitors the windows are dealt out over the work areas of every monitor in
// turn (empty: one cascade over the primary desktop).
std::vector<RECT>& SpreadAreas() {
    static std::vector<RECT> areas;
    return areas;
}

void SpreadOverMonitors() {
    ::EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof(info);
            if (::GetMonitorInfoW(monitor, &info)) SpreadAreas().push_back(info.rcWork);
            return TRUE;
        },
        0);
}

// Where host window i stands at capture time: a cascade over the desktop, or over the work
// area of monitor i modulo their number (the cascade fits the smallest, 1024x768).
RECT HomeRect(int i) {
    const std::vector<RECT>& areas = SpreadAreas();
    if (!areas.empty()) {
        const RECT& area = areas[static_cast<size_t>(i) % areas.size()];
        const int j = i / static_cast<int>(areas.size());
        const LONG x = area.left + 10 + (j % 25) * 24;
        const LONG y = area.top + 10 + ((j / 25) % 16) * 24;
        return RECT{x, y, x + 360, y + 240};
    }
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

// The title every window of a host started with --same-title has: one program, one title, one
// class, as many like windows of one editor.
constexpr wchar_t kSameTitle[] = L"Orvandel bench like window";

int RunHost(int windows, const std::wstring& readyEvent, bool sameTitle = false) {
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
        state.windows.push_back(
            ::CreateWindowExW(0, kHostClass, sameTitle ? kSameTitle : HostTitle(i).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_VISIBLE, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, nullptr, nullptr, instance, nullptr));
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

    // With sameTitle every window has kSameTitle; windows then lists them in the Z order.
    bool Start(int count, bool sameTitle = false) {
        wchar_t self[MAX_PATH];
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        wchar_t eventName[64];
        std::swprintf(eventName, 64, L"OrvandelBenchReady%lu_%d", ::GetCurrentProcessId(), count);
        HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, eventName);
        const std::wstring line = L"\"" + std::wstring(self) + L"\" --windows=" +
                                  std::to_wstring(count) + L" --host=" + eventName +
                                  (SpreadAreas().empty() ? L"" : L" --spread=monitors") +
                                  (sameTitle ? L" --same-title=1" : L"");
        const bool started = process.Start(line) && ::WaitForSingleObject(ready, 120000) == 0;
        ::CloseHandle(ready);
        if (!started) return false;
        control = ::FindWindowExW(HWND_MESSAGE, nullptr, kHostControlClass, eventName);
        std::vector<HWND> found = e2e::TopLevelWindows(process.Id(), kHostClass, nullptr);
        if (sameTitle) {
            windows = found;
            return control != nullptr && windows.size() == static_cast<size_t>(count);
        }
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

// Whether a window's thread answers, asked once per thread, as the program does.
class BareThreads {
  public:
    bool Answers(HWND window) {
        const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
        auto known = m_answers.find(thread);
        if (known == m_answers.end()) {
            DWORD_PTR ignored = 0;
            const bool answers =
                ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 200,
                                      &ignored) != 0;
            known = m_answers.emplace(thread, answers).first;
        }
        return known->second;
    }

  private:
    std::map<DWORD, bool> m_answers;
};

// The gap between a placement's normal rectangle and the screen on a monitor, measured once per
// monitor on a hidden window of this process placed by SetWindowPlacement, as the program's
// gauge does: Windows keeps normal rectangles in workspace coordinates, Wine in screen ones.
POINT BareGap(HMONITOR monitor, const MONITORINFO& info) {
    static std::map<HMONITOR, POINT> gaps;
    const auto known = gaps.find(monitor);
    if (known != gaps.end()) return known->second;
    POINT gap{};
    HWND probe = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    if (probe != nullptr) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof(wp);
        wp.showCmd = SW_HIDE;
        const RECT& m = info.rcMonitor;
        wp.rcNormalPosition = RECT{m.left + 10, m.top + 10, m.left + 110, m.top + 110};
        RECT placed{};
        if (::SetWindowPlacement(probe, &wp) && ::GetWindowRect(probe, &placed)) {
            gap =
                POINT{placed.left - wp.rcNormalPosition.left, placed.top - wp.rcNormalPosition.top};
        }
        ::DestroyWindow(probe);
    }
    gaps.emplace(monitor, gap);
    return gap;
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
        HMONITOR handle = ::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST);
        if (::GetMonitorInfoW(handle, &monitor)) {
            const POINT gap = BareGap(handle, monitor);
            ::OffsetRect(&r, gap.x, gap.y);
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
    BareThreads threads;
    for (const BareRecord& c : current) {
        const auto s = std::find_if(stored.begin(), stored.end(), [&](const BareRecord& r) {
            return r.window == c.window && r.title == c.title && r.className == c.className;
        });
        if (s != stored.end() && threads.Answers(s->window)) BarePlace(s->window, s->placement);
    }
}

// ---- the bare loop of the arrangement slots ----------------------------------------------
// The store and the apply of slot 1 in a profile of their own, deleted afterwards.

constexpr wchar_t kBareProfile[] = L"Software\\Pelmark\\OrvandelBareBench";

std::wstring BareSlotKey(int slot) {
    return std::wstring(kBareProfile) + L"\\location#" + std::to_wstring(slot);
}

std::wstring BareRecordKey(size_t record) {
    return L"app#" + std::to_wstring(record);
}

// An open registry key, closed with its owner.
class BareKey {
  public:
    BareKey() = default;
    BareKey(const BareKey&) = delete;
    BareKey& operator=(const BareKey&) = delete;
    ~BareKey() {
        if (m_key != nullptr) ::RegCloseKey(m_key);
    }

    bool Open(HKEY parent, const std::wstring& name, REGSAM access) {
        return Took(::RegOpenKeyExW(parent, name.c_str(), 0, access, &m_key));
    }
    bool Create(HKEY parent, const std::wstring& name) {
        return Took(::RegCreateKeyExW(parent, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                      &m_key, nullptr));
    }
    HKEY Get() const { return m_key; }

  private:
    bool Took(LSTATUS status) {
        if (status != ERROR_SUCCESS) m_key = nullptr;
        return m_key != nullptr;
    }
    HKEY m_key = nullptr;
};

// What the census gives a window: the executable, its path, whether it takes part.
struct BareIdentity {
    std::wstring exe;
    std::wstring path;
    bool valid = true;
};

std::wstring FromBuffer(const wchar_t* text, size_t capacity) {
    size_t n = 0;
    while (n < capacity && text[n] != L'\0') ++n;
    return std::wstring(text, n);
}

bool IsFileManager(const std::wstring& exe) {
    return _wcsicmp(exe.c_str(), L"explorer.exe") == 0;
}

// Each process's executable, from one process list.
std::map<DWORD, std::wstring> BareProcessNames() {
    std::map<DWORD, std::wstring> names;
    HANDLE processes = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (processes == INVALID_HANDLE_VALUE) return names;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(processes, &entry); more;
         more = ::Process32NextW(processes, &entry)) {
        names.emplace(entry.th32ProcessID, FromBuffer(entry.szExeFile, MAX_PATH));
        entry.dwSize = sizeof(entry);
    }
    ::CloseHandle(processes);
    return names;
}

// The full path of a process's executable, its first module; empty when the list is refused.
std::wstring BareModulePath(DWORD processId) {
    std::wstring path;
    HANDLE modules = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
    if (modules == INVALID_HANDLE_VALUE) return path;
    MODULEENTRY32W module{};
    module.dwSize = sizeof(module);
    if (::Module32FirstW(modules, &module)) path = FromBuffer(module.szExePath, MAX_PATH);
    ::CloseHandle(modules);
    return path;
}

// The shell's window list, which gives the file-manager windows their addresses.
void BareListShellWindows() {
    IShellWindows* shell = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                                  reinterpret_cast<void**>(&shell))) ||
        shell == nullptr) {
        return;
    }
    long count = 0;
    shell->get_Count(&count);
    shell->Release();
}

// The start button and the desktop of the file manager never take part.
bool BareTakesPart(const BareRecord& r, const std::wstring& exe) {
    if (!IsFileManager(exe)) return true;
    return !((r.title == L"スタート" && r.className == L"Button") ||
             (r.title == L"Program Manager" && r.className == L"Progman"));
}

// The process list once, each process's first module once, the shell's window list once when a
// file-manager window is there, as the census does.
void BareCensus(const std::vector<BareRecord>& list, std::vector<BareIdentity>& out) {
    const std::map<DWORD, std::wstring> exes = BareProcessNames();
    std::map<DWORD, std::wstring> paths;
    bool comReady = false;
    bool shellListed = false;
    for (const BareRecord& r : list) {
        BareIdentity id;
        DWORD processId = 0;
        ::GetWindowThreadProcessId(r.window, &processId);
        const auto exe = exes.find(processId);
        if (exe != exes.end()) {
            id.exe = exe->second;
            auto path = paths.find(processId);
            if (path == paths.end())
                path = paths.emplace(processId, BareModulePath(processId)).first;
            id.path = path->second;
            if (!comReady) {
                ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
                comReady = true;
            }
            if (IsFileManager(id.exe) && !shellListed) {
                shellListed = true;
                BareListShellWindows();
            }
            id.valid = BareTakesPart(r, id.exe);
        }
        out.push_back(std::move(id));
    }
}

// The size first, then the value, as the program reads every value.
bool BareRead(HKEY key, const wchar_t* name, std::vector<BYTE>& data) {
    DWORD size = 0;
    if (::RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
        return false;
    }
    data.assign(size, 0);
    return ::RegQueryValueExW(key, name, nullptr, nullptr, data.empty() ? nullptr : data.data(),
                              &size) == ERROR_SUCCESS;
}

long BareReadInt(HKEY key, const wchar_t* name, long fallback) {
    std::vector<BYTE> data;
    if (!BareRead(key, name, data) || data.size() > 4) return fallback;
    DWORD v = 0;
    if (!data.empty()) std::memcpy(&v, data.data(), data.size());
    return static_cast<LONG>(v);
}

std::wstring BareReadString(HKEY key, const wchar_t* name) {
    std::vector<BYTE> data;
    if (!BareRead(key, name, data)) return std::wstring();
    return FromBuffer(reinterpret_cast<const wchar_t*>(data.data()), data.size() / 2);
}

void BareWriteInt(HKEY key, const wchar_t* name, long value) {
    const DWORD v = static_cast<DWORD>(value);
    ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4);
}

void BareWriteString(HKEY key, const wchar_t* name, const std::wstring& text) {
    ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// Depth first, each key's subkeys before itself, as the program deletes a slot.
void BareDeleteTree(HKEY parent, const std::wstring& name) {
    BareKey key;
    if (!key.Open(parent, name, KEY_ALL_ACCESS)) return;
    for (;;) {
        wchar_t child[261];
        DWORD length = 261;
        if (::RegEnumKeyExW(key.Get(), 0, child, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        BareDeleteTree(key.Get(), std::wstring(child, length));
    }
    ::RegDeleteKeyW(key.Get(), L"");
}

// A record's identity strings, in the order the program writes them.
enum BareString { kExe, kTitle, kClass, kAddress, kPath, kStringCount };
const wchar_t* const kStringNames[kStringCount] = {L"exeName", L"title", L"className",
                                                   L"addressURLName", L"fullPathName"};

// A record's placement values, in the order the program writes them (showCmd comes first).
struct PlacementValue {
    const wchar_t* name;
    LONG& (*field)(WINDOWPLACEMENT&);
};
const PlacementValue kPlacementValues[] = {
    {L"rcNorma_top", [](WINDOWPLACEMENT& p) -> LONG& { return p.rcNormalPosition.top; }},
    {L"rcNorma_bottom", [](WINDOWPLACEMENT& p) -> LONG& { return p.rcNormalPosition.bottom; }},
    {L"rcNorma_left", [](WINDOWPLACEMENT& p) -> LONG& { return p.rcNormalPosition.left; }},
    {L"rcNorma_right", [](WINDOWPLACEMENT& p) -> LONG& { return p.rcNormalPosition.right; }},
    {L"ptMaxPosition_x", [](WINDOWPLACEMENT& p) -> LONG& { return p.ptMaxPosition.x; }},
    {L"ptMaxPosition_y", [](WINDOWPLACEMENT& p) -> LONG& { return p.ptMaxPosition.y; }},
    {L"ptMinPosition_x", [](WINDOWPLACEMENT& p) -> LONG& { return p.ptMinPosition.x; }},
    {L"ptMinPosition_y", [](WINDOWPLACEMENT& p) -> LONG& { return p.ptMinPosition.y; }},
};

void BareWritePlacement(HKEY record, WINDOWPLACEMENT placement) {
    BareWriteInt(record, L"showCmd", static_cast<long>(placement.showCmd));
    for (const PlacementValue& v : kPlacementValues)
        BareWriteInt(record, v.name, v.field(placement));
}

WINDOWPLACEMENT BareReadPlacement(HKEY record) {
    WINDOWPLACEMENT placement{};
    placement.showCmd = static_cast<UINT>(BareReadInt(record, L"showCmd", 0));
    for (const PlacementValue& v : kPlacementValues)
        v.field(placement) = BareReadInt(record, v.name, 0);
    return placement;
}

void BareWriteRecord(HKEY slot, size_t index, const BareRecord& r, const BareIdentity& id) {
    BareKey record;
    if (!record.Create(slot, BareRecordKey(index))) return;
    const std::wstring strings[kStringCount] = {id.exe, r.title, r.className, L"*", id.path};
    for (int k = 0; k < kStringCount; ++k)
        BareWriteString(record.Get(), kStringNames[k], strings[k]);
    BareWritePlacement(record.Get(), r.placement);
    BareWriteInt(record.Get(), L"isValid", id.valid ? 1 : 0);
}

// The walk, the census, and slot 1 written anew: its monitors, its records, its settings.
void BareStore() {
    std::vector<BareRecord> list;
    BareWalk(list);
    std::vector<BareIdentity> ids;
    BareCensus(list, ids);
    BareDeleteTree(HKEY_CURRENT_USER, BareSlotKey(1));
    std::vector<RECT> monitors;
    BareDisplays(monitors);
    BareKey slot;
    if (!slot.Create(HKEY_CURRENT_USER, BareSlotKey(1))) return;
    BareWriteInt(slot.Get(), L"DisplayCount", static_cast<long>(monitors.size()));
    BareWriteInt(slot.Get(), L"count", static_cast<long>(list.size()));
    for (size_t j = 0; j < list.size(); ++j) BareWriteRecord(slot.Get(), j, list[j], ids[j]);
    BareWriteString(slot.Get(), L"comment", L"1:コメント");
    BareWriteInt(slot.Get(), L"DoMinimizeAnyApp", 0);
}

// The count and comment of the eight slots, as the search for the next named slot reads them.
void BareNextNamedSlot() {
    for (int n = 1; n <= 8; ++n) {
        BareKey slot;
        if (!slot.Open(HKEY_CURRENT_USER, BareSlotKey(n), KEY_READ)) continue;
        BareReadInt(slot.Get(), L"count", 0);
        BareReadString(slot.Get(), L"comment");
    }
}

// The numbers of a slot's records below its count, in order.
std::vector<DWORD> BareRecordNumbers(HKEY slot, DWORD count) {
    std::vector<DWORD> numbers;
    for (DWORD i = 0;; ++i) {
        wchar_t name[261];
        DWORD length = 261;
        if (::RegEnumKeyExW(slot, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        if (length < 5) continue;  // "app#" and a number
        const DWORD number = static_cast<DWORD>(std::wcstoul(name + 4, nullptr, 10));
        if (number < count) numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Short path names, each asked once; empty when there is none.
class BareShortPaths {
  public:
    const std::wstring& Of(const std::wstring& path) {
        auto known = m_names.find(path);
        if (known == m_names.end()) {
            wchar_t buffer[MAX_PATH];
            const DWORD n = ::GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
            const std::wstring name = n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : L"";
            known = m_names.emplace(path, name).first;
        }
        return known->second;
    }

  private:
    std::map<std::wstring, std::wstring> m_names;
};

// The desktop as the apply sees it while it goes through the records.
struct BareApplyScene {
    std::vector<BareRecord> windows;
    std::vector<BareIdentity> ids;
    BareShortPaths shortPaths;
    BareThreads threads;
};

// The program's tests in its order: the executable, the path by its short name, taking part,
// the title, the address (no file-manager window among these), the class.
bool BareMatches(const std::wstring (&stored)[kStringCount], const BareRecord& window,
                 const BareIdentity& id, BareShortPaths& shortPaths) {
    if (stored[kExe] != id.exe) return false;
    if (!id.path.empty() && id.path != L"*") {
        const std::wstring& a = shortPaths.Of(stored[kPath]);
        const std::wstring& b = a.empty() ? a : shortPaths.Of(id.path);
        if (!a.empty() && !b.empty() && a != b) return false;
    }
    if (!id.valid) return false;
    if (stored[kTitle] != L"*" && stored[kTitle] != window.title) return false;
    if (stored[kAddress] != L"*") return false;
    return stored[kClass] == L"*" || stored[kClass] == window.className;
}

// A window to a record's placement: its own placement with the record's show command and
// positions, placed when its thread answers, then invalidated as the program does.
void BarePlaceAtRecord(BareApplyScene& scene, const BareRecord& w, const WINDOWPLACEMENT& target) {
    WINDOWPLACEMENT p = w.placement;
    p.showCmd = target.showCmd;
    p.rcNormalPosition = target.rcNormalPosition;
    p.ptMaxPosition = target.ptMaxPosition;
    p.ptMinPosition = target.ptMinPosition;
    if (scene.threads.Answers(w.window)) BarePlace(w.window, p);
    ::InvalidateRect(w.window, &p.rcNormalPosition, TRUE);
}

// Slot 1 opened as the apply opens it: the count of its records read, the displays taken and
// the stored DisplayCount read. False when there is no slot 1.
bool BareOpenSlotOne(BareKey& slot, DWORD& count) {
    if (!slot.Open(HKEY_CURRENT_USER, BareSlotKey(1), KEY_READ)) return false;
    count = static_cast<DWORD>(BareReadInt(slot.Get(), L"count", 0));
    std::vector<RECT> monitors;
    BareDisplays(monitors);
    BareReadInt(slot.Get(), L"DisplayCount", -1);
    return true;
}

// Every window a record describes goes to the record's placement; the placement is read once,
// at the first match.
void BareApplyRecord(HKEY record, BareApplyScene& scene) {
    if (BareReadInt(record, L"isValid", 0) == 0) return;
    std::wstring stored[kStringCount];
    for (int k = 0; k < kStringCount; ++k) stored[k] = BareReadString(record, kStringNames[k]);
    bool placementRead = false;
    WINDOWPLACEMENT target{};
    for (size_t i = 0; i < scene.windows.size(); ++i) {
        const BareRecord& w = scene.windows[i];
        if (!BareMatches(stored, w, scene.ids[i], scene.shortPaths)) continue;
        if (!placementRead) {
            target = BareReadPlacement(record);
            placementRead = true;
        }
        BarePlaceAtRecord(scene, w, target);
    }
}

void BareApplySlot(BareApplyScene& scene) {
    BareKey slot;
    DWORD count = 0;
    if (!BareOpenSlotOne(slot, count)) return;
    for (DWORD j : BareRecordNumbers(slot.Get(), count)) {
        BareKey record;
        if (record.Open(slot.Get(), BareRecordKey(j), KEY_READ))
            BareApplyRecord(record.Get(), scene);
    }
    BareReadInt(slot.Get(), L"DoMinimizeAnyApp", 0);
}

// A full snapshot and the census first, then slot 1, then the search for the next named slot.
void BareApply() {
    BareApplyScene scene;
    BareCapture(scene.windows);
    BareCensus(scene.windows, scene.ids);
    BareApplySlot(scene);
    BareNextNamedSlot();
}

// ---- measuring ------------------------------------------------------------------------------

// A pair of the dialog's push buttons: the one that records the scene and the one that brings
// the windows back to it.
struct CommandPair {
    const char* recordName;
    int record;
    const char* bringBackName;
    int bringBack;
};
constexpr CommandPair kSnapshotCommands{"capture", 1000, "restore", 1001};
// Into the current slot: 1 in a new profile, and the apply leaves it at 1, no slot being named.
constexpr CommandPair kSlotCommands{"store", 1011, "apply", 1012};

// The rounds of one pair, round 0 (the warm-up) left out.
struct PairFigures {
    std::vector<double> record;
    std::vector<double> bringBack;
    std::vector<double> settled;
    int back = 0;          // host windows at home after the last round
    bool skipped = false;  // not measured (see kMaxLoggedApplyWindows)
};

struct Figures {
    PairFigures snapshot;  // capture and restore
    PairFigures slot;      // store and apply
};

struct RoundTimes {
    double record = 0;
    double bringBack = 0;
    double settled = 0;
    bool handled = true;
};

int CountAtHome(const std::vector<HWND>& windows) {
    int count = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        if (e2e::SameRect(e2e::RectOf(windows[i]), HomeRect(static_cast<int>(i)))) ++count;
    }
    return count;
}

// The host window lowest in the Z order: a restore places windows top first, an apply in the
// order of its records, which the store wrote top first, and the host's one thread carries out
// the queued requests in order, so this one comes back last.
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
    double settled = bench::NowMs() - start;
    if (CountAtHome(host.windows) != all) {
        e2e::WaitUntil([&] { return CountAtHome(host.windows) == all; }, kSettleTimeoutMs, 5);
        settled = bench::NowMs() - start;
    }
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(host.windows.front(), WM_NULL, 0, 0, SMTO_NORMAL, kCommandTimeoutMs,
                          &result);
    return settled;
}

template <typename Action>
double TimeMs(Action action) {
    const double start = bench::NowMs();
    action();
    return bench::NowMs() - start;
}

// One round from the home scene: record it, move every window, bring them back and wait until
// they stand home again. record and bringBack answer their time, negative when not handled.
template <typename Record, typename BringBack>
RoundTimes TimeRound(const Host& host, Record record, BringBack bringBack) {
    RoundTimes times;
    host.PutHome();
    times.record = record();
    host.ShiftAll();
    const size_t last = LowestWindow(host.windows);
    const double start = bench::NowMs();
    times.bringBack = bringBack();
    times.settled = WaitHome(host, last, start);
    times.handled = times.record >= 0 && times.bringBack >= 0;
    return times;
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

// Round 0 warms up and is not kept; stops at the first round not handled, and tells whether all
// were. who is "" for Orvandel and "bare " for the bare loop.
template <typename Round>
bool RunRounds(const char* who, const CommandPair& pair, const Host& host, int repeat, Round round,
               PairFigures& out) {
    bool ok = true;
    for (int r = 0; r <= repeat && ok; ++r) {
        const RoundTimes t = round();
        ok = t.handled;
        std::printf("  %sround %d: %s %.1f, %s %.1f, settled %.1f ms, %d back\n", who, r,
                    pair.recordName, t.record, pair.bringBackName, t.bringBack, t.settled,
                    CountAtHome(host.windows));
        if (r == 0 || !ok) continue;
        out.record.push_back(t.record);
        out.bringBack.push_back(t.bringBack);
        out.settled.push_back(t.settled);
    }
    out.back = CountAtHome(host.windows);
    PrintNotBack(host.windows);
    return ok;
}

int MarkerState(HWND dialog) {
    return e2e::CheckState(dialog, kMarkerBox);
}

// Posts the click of a push button as a user's click arrives, and the marker behind it; returns
// the time until the marker has flipped, that is until the command has been handled, or a
// negative value when it did not flip within timeoutMs. The marker is polled every pollMs: 0
// for the short commands, whose times are a few milliseconds; the long applies poll more
// gently, so that the wait takes no processor from the program it measures.
double PostedClick(HWND dialog, int id, DWORD timeoutMs = kCommandTimeoutMs, DWORD pollMs = 0) {
    const int before = MarkerState(dialog);
    const double start = bench::NowMs();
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
        timeoutMs, pollMs);
    const double took = bench::NowMs() - start;
    return flipped ? took : -1.0;
}

// A round of clicks on the dialog. A message box would be a failure of the command, and its
// modal loop would flip the marker too early.
RoundTimes OrvandelRound(HWND dialog, const Host& host, const CommandPair& pair) {
    RoundTimes times = TimeRound(
        host, [&] { return PostedClick(dialog, pair.record); },
        [&] { return PostedClick(dialog, pair.bringBack); });
    if (e2e::FindMessageBox(dialog) != nullptr) {
        std::fprintf(stderr, "bench: Orvandel showed a message in a round of %s and %s\n",
                     pair.recordName, pair.bringBackName);
        times.handled = false;
    }
    return times;
}

// What a command costs beyond its work: a sent message, and a posted click that does nothing.
void PrintDialogLatency(HWND dialog) {
    std::vector<double> trips;
    for (int i = 0; i < 20; ++i) {
        DWORD_PTR result = 0;
        const double start = bench::NowMs();
        ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, kCommandTimeoutMs, &result);
        trips.push_back(bench::NowMs() - start);
    }
    std::printf("  one message to the dialog and back: %.2f ms\n", Median(trips));
    std::vector<double> idle;
    for (int i = 0; i < 20; ++i) idle.push_back(PostedClick(dialog, IDCANCEL));
    std::printf("  a posted click that does nothing (Esc), until its marker: %.2f ms\n",
                Median(idle));
}

// The apply logs one line for every stored record compared with every running window: storing
// all n windows and applying them writes n * n lines, about 60 s at 1,000 windows under Wine and
// some 9 minutes at 3,000. Above this many windows the store and apply run with the log off only.
constexpr size_t kMaxLoggedApplyWindows = 1000;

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
    out.slot.skipped = debugLog && host.windows.size() > kMaxLoggedApplyWindows;
    if (out.slot.skipped) {
        std::printf("  store and apply with the log on: not run above %zu windows (n * n lines)\n",
                    kMaxLoggedApplyWindows);
    }
    const bool ok =
        RunRounds(
            "", kSnapshotCommands, host, repeat,
            [&] { return OrvandelRound(dialog, host, kSnapshotCommands); }, out.snapshot) &&
        (out.slot.skipped ||
         RunRounds(
             "", kSlotCommands, host, repeat,
             [&] { return OrvandelRound(dialog, host, kSlotCommands); }, out.slot));
    PrintDialogLatency(dialog);
    std::wstring log = e2e::WindowText(::GetDlgItem(dialog, 1003));
    std::printf("  Orvandel, debug log %s: log pane %zu characters after the last apply\n",
                debugLog ? "on " : "off", log.size());
    ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    app.Process().WaitForExit(e2e::kActionTimeoutMs);
    e2e::DeleteProfile();
    if (!ok) std::fprintf(stderr, "bench: Orvandel did not handle a command in time\n");
    return ok;
}

void MeasureBare(const Host& host, int repeat, Figures& out, size_t& walked) {
    std::vector<BareRecord> stored;
    const auto snapshotRound = [&] {
        stored = std::vector<BareRecord>();
        return TimeRound(
            host, [&] { return TimeMs([&] { BareCapture(stored); }); },
            [&] { return TimeMs([&] { BareRestore(stored); }); });
    };
    RunRounds("bare ", kSnapshotCommands, host, repeat, snapshotRound, out.snapshot);
    walked = stored.size();
    const auto slotRound = [&] {
        return TimeRound(
            host, [] { return TimeMs(BareStore); }, [] { return TimeMs(BareApply); });
    };
    RunRounds("bare ", kSlotCommands, host, repeat, slotRound, out.slot);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kBareProfile);
}

void PrintRow(const char* what, const std::vector<double>& orvandelOn,
              const std::vector<double>& orvandelOff, const std::vector<double>& bare) {
    const double on = Median(orvandelOn);
    const double off = Median(orvandelOff);
    const double base = Median(bare);
    std::printf("  %-22s %10.1f %10.1f %10.1f %9.2f %9.2f\n", what, on, off, base, Ratio(on, base),
                Ratio(off, base));
}

// The three rows of a pair: the record returns, the bringing back returns, and until settled.
void PrintPairRows(const CommandPair& pair, const PairFigures& on, const PairFigures& off,
                   const PairFigures& bare) {
    char what[64];
    std::snprintf(what, sizeof(what), "%s (%d)", pair.recordName, pair.record);
    PrintRow(what, on.record, off.record, bare.record);
    std::snprintf(what, sizeof(what), "%s returns (%d)", pair.bringBackName, pair.bringBack);
    PrintRow(what, on.bringBack, off.bringBack, bare.bringBack);
    std::snprintf(what, sizeof(what), "%s until settled", pair.bringBackName);
    PrintRow(what, on.settled, off.settled, bare.settled);
}

void PrintBack(const CommandPair& pair, const PairFigures& on, const PairFigures& off,
               const PairFigures& bare, int windows) {
    std::printf("  windows back after the last %s: log on %d, log off %d, bare %d (of %d)\n",
                pair.bringBackName, on.back, off.back, bare.back, windows);
}

// The figures of one size, for the summary at the end.
struct SizeResult {
    int windows = 0;
    Figures on, off, bare;
};

// Whether Orvandel brought every window back, with the log on and off, after both pairs.
bool AllBack(const SizeResult& s) {
    const int slotOn = s.on.slot.skipped ? s.windows : s.on.slot.back;
    return std::min({s.on.snapshot.back, s.off.snapshot.back, slotOn, s.off.slot.back}) ==
           s.windows;
}

bool MeasureSize(int windows, int repeat, SizeResult& result) {
    result.windows = windows;
    Host host;
    std::printf("\n== %d windows of another process\n", windows);
    const double start = bench::NowMs();
    if (!host.Start(windows)) {
        std::fprintf(stderr, "bench: the window host with %d windows did not start\n", windows);
        return false;
    }
    std::printf("  host ready in %.0f ms\n", bench::NowMs() - start);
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
    PrintPairRows(kSnapshotCommands, result.on.snapshot, result.off.snapshot, result.bare.snapshot);
    PrintPairRows(kSlotCommands, result.on.slot, result.off.slot, result.bare.slot);
    PrintBack(kSnapshotCommands, result.on.snapshot, result.off.snapshot, result.bare.snapshot,
              windows);
    PrintBack(kSlotCommands, result.on.slot, result.off.slot, result.bare.slot, windows);
    host.process.Stop();
    return ok;
}

// ---- the apply at scale ---------------------------------------------------------------------
// Slots of many records against thousands of like windows (one program, one title, one class):
// each row times one posted click of the apply (1012) by the marker, as a user's click; with
// --apply-scale the program runs these rows instead of the sizes above. The dialog cannot
// answer anything else while it handles the click, so the time is also how long it froze.

constexpr wchar_t kScaleSlot[] = L"location#1";

std::wstring SelfPath() {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::wstring(self, length);
}

std::wstring FileNameOf(const std::wstring& path) {
    return path.substr(path.find_last_of(L"\\/") + 1);
}

// Slot 1 below profileKey with records: matching ones describe the host's windows, the others a
// program that does not run. Record j places its window at a rectangle of its own.
void PlantScaleSlot(const std::wstring& profileKey, size_t records, bool matching) {
    const std::wstring slotKey = profileKey + L"\\" + kScaleSlot;
    BareDeleteTree(HKEY_CURRENT_USER, slotKey);
    BareKey slot;
    if (!slot.Create(HKEY_CURRENT_USER, slotKey)) return;
    std::vector<RECT> monitors;
    BareDisplays(monitors);
    BareWriteInt(slot.Get(), L"DisplayCount", static_cast<long>(monitors.size()));
    BareWriteInt(slot.Get(), L"count", static_cast<long>(records));
    const std::wstring self = SelfPath();
    for (size_t j = 0; j < records; ++j) {
        BareKey record;
        if (!record.Create(slot.Get(), BareRecordKey(j))) return;
        const std::wstring strings[kStringCount] = {matching ? FileNameOf(self) : L"absent.exe",
                                                    kSameTitle, kHostClass, L"*",
                                                    matching ? self : L"C:\\absent\\absent.exe"};
        for (int k = 0; k < kStringCount; ++k)
            BareWriteString(record.Get(), kStringNames[k], strings[k]);
        WINDOWPLACEMENT p{};
        p.showCmd = SW_SHOWNORMAL;
        p.rcNormalPosition = HomeRect(static_cast<int>(j));
        BareWritePlacement(record.Get(), p);
        BareWriteInt(record.Get(), L"isValid", 1);
    }
    BareWriteString(slot.Get(), L"comment", L"");
    BareWriteInt(slot.Get(), L"DoMinimizeAnyApp", 0);
}

// The bare loop of an apply that places each window once: the walk and the census, the slot's
// records read and compared with every window, then one placement per matched window, at the
// placement of the last record that matched it.
void BareApplyEachWindowOnce() {
    BareApplyScene scene;
    BareCapture(scene.windows);
    BareCensus(scene.windows, scene.ids);
    BareKey slot;
    DWORD count = 0;
    if (!BareOpenSlotOne(slot, count)) return;
    std::vector<DWORD> kept(scene.windows.size(), MAXDWORD);
    for (DWORD j : BareRecordNumbers(slot.Get(), count)) {
        BareKey record;
        if (!record.Open(slot.Get(), BareRecordKey(j), KEY_READ)) continue;
        if (BareReadInt(record.Get(), L"isValid", 0) == 0) continue;
        std::wstring stored[kStringCount];
        for (int k = 0; k < kStringCount; ++k)
            stored[k] = BareReadString(record.Get(), kStringNames[k]);
        for (size_t i = 0; i < scene.windows.size(); ++i) {
            if (BareMatches(stored, scene.windows[i], scene.ids[i], scene.shortPaths)) kept[i] = j;
        }
    }
    std::map<DWORD, WINDOWPLACEMENT> targets;
    for (size_t i = 0; i < scene.windows.size(); ++i) {
        if (kept[i] == MAXDWORD) continue;
        auto target = targets.find(kept[i]);
        if (target == targets.end()) {
            BareKey record;
            record.Open(slot.Get(), BareRecordKey(kept[i]), KEY_READ);
            target = targets.emplace(kept[i], BareReadPlacement(record.Get())).first;
        }
        BarePlaceAtRecord(scene, scene.windows[i], target->second);
    }
    BareReadInt(slot.Get(), L"DoMinimizeAnyApp", 0);
    BareNextNamedSlot();
}

// Until the host has carried out every placement queued for its windows.
void WaitHostIdle(const Host& host) {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(host.windows.front(), WM_NULL, 0, 0, SMTO_NORMAL, kCommandTimeoutMs,
                          &result);
}

struct ScaleRow {
    const char* what;
    size_t records;  // 0: a slot stored by the program from the windows on the screen
    bool matching;
    bool debugLog;
};

// One row: a fresh Orvandel on the profile, the slot planted (or stored by button 1011), then
// `repeat` clicks of 1012 from the shifted scene. Prints each click; the median, or a negative
// value when a click was not handled within the deadline (the program is then ended).
double MeasureScaleRow(const ScaleRow& row, const Host& host, int repeat, DWORD deadlineMs) {
    e2e::DeleteProfile();
    e2e::WriteProfileDword(L"Checkbox", L"EnableDebugLog", row.debugLog ? 1 : 0);
    e2e::WriteProfileDword(L"OptionParams", L"MaxHWNDCount",
                           static_cast<DWORD>(host.windows.size()) + 100000);
    if (row.records > 0) PlantScaleSlot(e2e::kProfileKey, row.records, row.matching);
    e2e::Orvandel app;
    HWND dialog = app.Start();
    if (dialog == nullptr) {
        std::fprintf(stderr, "bench: %s\n", app.Error().c_str());
        return -1.0;
    }
    std::printf("  %s\n", row.what);
    if (row.records == 0) {
        host.PutHome();
        const double stored = PostedClick(dialog, 1011, deadlineMs, 5);
        std::printf("    store (1011): %.1f ms\n", stored);
    }
    std::vector<double> times;
    bool handled = true;
    for (int r = 0; r < repeat && handled; ++r) {
        host.ShiftAll();
        WaitHostIdle(host);
        const double took = PostedClick(dialog, 1012, deadlineMs, 5);
        handled = took >= 0;
        if (!handled) {
            std::printf("    apply (1012): not handled within %.0f s\n", deadlineMs / 1000.0);
            break;
        }
        WaitHostIdle(host);
        times.push_back(took);
        std::printf("    apply (1012) round %d: %.1f ms\n", r, took);
    }
    std::wstring log = e2e::WindowText(::GetDlgItem(dialog, 1003));
    std::printf("    log pane %zu characters, message box %s\n", log.size(),
                e2e::FindMessageBox(dialog) != nullptr ? "shown" : "none");
    if (handled) {
        ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        app.Process().WaitForExit(e2e::kActionTimeoutMs);
    } else {
        app.Process().Stop();
    }
    e2e::DeleteProfile();
    return handled ? Median(times) : -1.0;
}

int MeasureApplyScale(int windows, int repeat) {
    const DWORD deadlineMs =
        static_cast<DWORD>(std::max(1, _wtoi(ArgumentValue(L"deadline", L"120").c_str()))) * 1000;
    Host host;
    std::printf("\n== the apply at scale: %d like windows of another process\n", windows);
    if (!host.Start(windows, /*sameTitle=*/true)) {
        std::fprintf(stderr, "bench: the window host with %d windows did not start\n", windows);
        return 1;
    }
    const ScaleRow rows[] = {
        {"1,000 records, none matching, log on", 1000, false, true},
        {"1,000 records, none matching, log off", 1000, false, false},
        {"100 records, all matching, log off", 100, true, false},
        {"1,000 records, all matching, log off", 1000, true, false},
        {"a slot stored from the windows on the screen, log on", 0, true, true},
    };
    // --rows=1,2 runs only those rows (numbered from 1); the bare loop runs with row 4.
    const std::wstring chosen = ArgumentValue(L"rows", L"1,2,3,4,5");
    const auto wanted = [&chosen](size_t k) {
        return chosen.find(std::to_wstring(k + 1)) != std::wstring::npos;
    };
    double figures[std::size(rows)] = {};
    for (size_t k = 0; k < std::size(rows); ++k) {
        if (wanted(k)) figures[k] = MeasureScaleRow(rows[k], host, repeat, deadlineMs);
    }
    if (!wanted(3)) {
        host.process.Stop();
        for (size_t k = 0; k < std::size(rows); ++k) {
            if (wanted(k)) std::printf("  %-55s %10.1f\n", rows[k].what, figures[k]);
        }
        return 0;
    }

    // The bare loop against the same 1,000 matching records, in its own profile.
    PlantScaleSlot(kBareProfile, 1000, true);
    std::vector<double> bare;
    for (int r = 0; r <= repeat; ++r) {
        host.ShiftAll();
        WaitHostIdle(host);
        const double took = TimeMs(BareApplyEachWindowOnce);
        WaitHostIdle(host);
        if (r > 0) bare.push_back(took);  // round 0 warms up
        std::printf("  bare loop, one placement per window, round %d: %.1f ms\n", r, took);
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kBareProfile);
    host.process.Stop();

    std::printf(
        "\napply at scale, %d like windows, median of %d clicks (ms; negative: not "
        "handled within %lu s):\n",
        windows, repeat, deadlineMs / 1000);
    for (size_t k = 0; k < std::size(rows); ++k)
        std::printf("  %-55s %10.1f\n", rows[k].what, figures[k]);
    std::printf("  %-55s %10.1f\n", "bare loop, 1,000 records, one placement per window",
                Median(bare));
    std::printf("  1,000 matching records, log off, against the bare loop: %.2fx\n",
                Ratio(figures[3], Median(bare)));
    return 0;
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
    const double start = bench::NowMs();
    if (!process.Start(L"\"" + exe + L"\"")) return -1.0;
    ::WaitForInputIdle(process.Handle(), 30000);
    TopDialog query{process.Id(), nullptr};
    e2e::WaitUntil(
        [&] {
            ::EnumWindows(FindShownDialog, reinterpret_cast<LPARAM>(&query));
            return query.found != nullptr;
        },
        30000, 1);
    const double took = bench::NowMs() - start;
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

// One line of the summary: a pair's ratios to the bare loop (log on / log off), the time until
// settled per window (log off), and the windows back after the last round.
void PrintSummaryLine(int windows, const CommandPair& pair, const PairFigures& on,
                      const PairFigures& off, const PairFigures& bare) {
    using Series = std::vector<double> PairFigures::*;
    const Series columns[] = {&PairFigures::record, &PairFigures::bringBack, &PairFigures::settled};
    char name[32];
    std::snprintf(name, sizeof(name), "%s/%s", pair.recordName, pair.bringBackName);
    std::printf("  %7d %-15s", windows, name);
    for (const Series column : columns) {
        const double base = Median(bare.*column);
        std::printf(" %7.2f / %5.2f", Ratio(Median(on.*column), base),
                    Ratio(Median(off.*column), base));
    }
    std::printf(" %12.3f %4d / %d\n", windows > 0 ? Median(off.settled) / windows : 0.0,
                std::min(on.back, off.back), windows);
}

void PrintSummary(const std::vector<SizeResult>& sizes, const StartupResult& startup) {
    std::printf("\nsummary: ratio to the bare loop (log on / log off), settled ms per window\n");
    std::printf("  %7s %-15s %15s %15s %15s %12s %10s\n", "windows", "commands", "record",
                "bring back", "until settled", "ms/window", "back");
    for (const SizeResult& s : sizes) {
        PrintSummaryLine(s.windows, kSnapshotCommands, s.on.snapshot, s.off.snapshot,
                         s.bare.snapshot);
        PrintSummaryLine(s.windows, kSlotCommands, s.on.slot, s.off.slot, s.bare.slot);
    }
    std::printf("  start-up: %.2fx the minimal dialog, %.2fx Orvandel's dialog without its logic\n",
                Ratio(startup.orvandel, startup.minimal), Ratio(startup.orvandel, startup.bare));
}

}  // namespace

int main() {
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
    for (const int size : SizesArgument()) {
        results.emplace_back();
        if (!MeasureSize(size, repeat, results.back())) return 1;
        allBack = allBack && AllBack(results.back());
    }
    StartupResult startup;
    MeasureStartup(startupRuns, startup);
    PrintSummary(results, startup);
    return allBack ? 0 : 1;
}
