// Timed run of the real Orvandel.exe with hundreds of real windows, under Wine (or Windows).
//
//   orvandel_wine_bench.exe --orvandel=Z:\path\Orvandel.exe [--windows=300] [--repeat=3]
//
// A child process of this program (the host) opens the windows and pumps their messages, so
// that they belong to another process, as the user's windows do for Orvandel. Then it times
// Orvandel's capture (button 1000) and restore (button 1001) with the debug log on and off,
// each as the time the dialog takes to handle the command (a synchronous SendMessageTimeout),
// and the same work done by a bare loop here that makes the same Win32 calls without any of the
// program's bookkeeping. Between a capture and its restore every host window is moved, so the
// restore has work to do; after it, the time until every window stands where it was is measured
// too, and the number of windows that came back is printed. The same is done for the arrangement
// slots: the store (button 1011) and the apply (button 1012) of every window, next to a bare loop
// that makes their Win32 calls -- the walk, the process and module lists, the shell's window list,
// the registry keys and values, the short path names and the placements. Figures are printed, not
// judged.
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

#include "e2e_support.h"

namespace {

constexpr wchar_t kHostClass[] = L"OrvandelBenchWindow";
constexpr DWORD kCommandTimeoutMs = 120000;
constexpr DWORD kSettleTimeoutMs = 15000;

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

// Where host window i stands at capture time: a cascade over the desktop.
RECT HomeRect(int i) {
    const LONG x = 10 + (i % 25) * 48;
    const LONG y = 10 + ((i / 25) % 16) * 36;
    return RECT{x, y, x + 360, y + 240};
}

RECT Shifted(const RECT& r) {
    return RECT{r.left + 23, r.top + 17, r.right + 23, r.bottom + 17};
}

// ---- the host: owns the windows -----------------------------------------------------------

int RunHost(int windows, const std::wstring& readyEvent) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kHostClass;
    ::RegisterClassExW(&windowClass);
    for (int i = 0; i < windows; ++i) {
        wchar_t title[64];
        std::swprintf(title, 64, L"Orvandel bench window %03d", i);
        const RECT r = HomeRect(i);
        ::CreateWindowExW(0, kHostClass, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, r.left, r.top,
                          r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                          windowClass.hInstance, nullptr);
    }
    HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, readyEvent.c_str());
    if (ready != nullptr) {
        ::SetEvent(ready);
        ::CloseHandle(ready);
    }
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
    return 0;
}

// ---- the bare loop: the same Win32 calls, nothing else ---------------------------------

struct BareRecord {
    HWND window;
    std::wstring title;
    std::wstring className;
    RECT rect;
    bool iconic;
    WINDOWPLACEMENT placement;
};

void BareWalk(std::vector<BareRecord>& list) {
    wchar_t title[1000];
    wchar_t className[1000];
    HWND desktop = ::GetDesktopWindow();
    for (HWND h = ::FindWindowExW(desktop, nullptr, nullptr, nullptr); h != nullptr;
         h = ::FindWindowExW(desktop, h, nullptr, nullptr)) {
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

// ---- the bare loop of the arrangement slots ---------------------------------------------------

const wchar_t kBareProfile[] = L"Software\\Pelmark\\OrvandelBareBench";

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

// The process list once, each process's first module once, the shell's window list once when a
// file-manager window is there, as the census does.
void BareCensus(const std::vector<BareRecord>& list, std::vector<BareIdentity>& out) {
    std::map<DWORD, std::wstring> exes;
    HANDLE processes = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(processes, &entry); more;
         more = ::Process32NextW(processes, &entry)) {
        exes.emplace(entry.th32ProcessID, FromBuffer(entry.szExeFile, MAX_PATH));
        entry.dwSize = sizeof(entry);
    }
    ::CloseHandle(processes);
    std::map<DWORD, std::wstring> paths;
    bool comReady = false;
    bool shellListed = false;
    for (const BareRecord& r : list) {
        BareIdentity id;
        DWORD pid = 0;
        ::GetWindowThreadProcessId(r.window, &pid);
        const auto exe = exes.find(pid);
        if (exe != exes.end()) {
            id.exe = exe->second;
            auto path = paths.find(pid);
            if (path == paths.end()) {
                std::wstring module;
                HANDLE modules = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
                if (modules != INVALID_HANDLE_VALUE) {
                    MODULEENTRY32W m{};
                    m.dwSize = sizeof(m);
                    if (::Module32FirstW(modules, &m)) module = FromBuffer(m.szExePath, MAX_PATH);
                    ::CloseHandle(modules);
                }
                path = paths.emplace(pid, module).first;
            }
            id.path = path->second;
            if (!comReady) {
                ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
                comReady = true;
            }
            if (_wcsicmp(id.exe.c_str(), L"explorer.exe") == 0 && !shellListed) {
                shellListed = true;
                IShellWindows* shell = nullptr;
                if (SUCCEEDED(::CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL,
                                                 IID_IShellWindows,
                                                 reinterpret_cast<void**>(&shell))) &&
                    shell != nullptr) {
                    long count = 0;
                    shell->get_Count(&count);
                    shell->Release();
                }
            }
            id.valid = !(_wcsicmp(id.exe.c_str(), L"explorer.exe") == 0 &&
                         ((r.title == L"スタート" && r.className == L"Button") ||
                          (r.title == L"Program Manager" && r.className == L"Progman")));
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
long BareReadInt(HKEY key, const wchar_t* name, long def) {
    std::vector<BYTE> data;
    if (!BareRead(key, name, data) || data.size() > 4) return def;
    DWORD v = 0;
    std::memcpy(&v, data.data(), data.size());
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
    HKEY key = nullptr;
    if (::RegOpenKeyExW(parent, name.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    for (;;) {
        wchar_t child[261];
        DWORD length = 261;
        if (::RegEnumKeyExW(key, 0, child, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        BareDeleteTree(key, std::wstring(child, length));
    }
    ::RegDeleteKeyW(key, L"");
    ::RegCloseKey(key);
}

const wchar_t* const kStringNames[] = {L"exeName", L"title", L"className", L"addressURLName",
                                       L"fullPathName"};

void BareStore(std::vector<BareRecord>& list) {
    list.clear();
    BareWalk(list);
    std::vector<BareIdentity> ids;
    BareCensus(list, ids);
    BareDeleteTree(HKEY_CURRENT_USER, std::wstring(kBareProfile) + L"\\location#1");
    std::vector<RECT> monitors;
    BareDisplays(monitors);
    HKEY slot = nullptr;
    ::RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(kBareProfile) + L"\\location#1").c_str(), 0,
                      nullptr, 0, KEY_ALL_ACCESS, nullptr, &slot, nullptr);
    BareWriteInt(slot, L"DisplayCount", static_cast<long>(monitors.size()));
    BareWriteInt(slot, L"count", static_cast<long>(list.size()));
    for (size_t j = 0; j < list.size(); ++j) {
        HKEY record = nullptr;
        ::RegCreateKeyExW(slot, (L"app#" + std::to_wstring(j)).c_str(), 0, nullptr, 0,
                          KEY_ALL_ACCESS, nullptr, &record, nullptr);
        const BareRecord& r = list[j];
        const std::wstring strings[] = {ids[j].exe, r.title, r.className, L"*", ids[j].path};
        for (int k = 0; k < 5; ++k) BareWriteString(record, kStringNames[k], strings[k]);
        const WINDOWPLACEMENT& p = r.placement;
        BareWriteInt(record, L"showCmd", static_cast<long>(p.showCmd));
        BareWriteInt(record, L"rcNorma_top", p.rcNormalPosition.top);
        BareWriteInt(record, L"rcNorma_bottom", p.rcNormalPosition.bottom);
        BareWriteInt(record, L"rcNorma_left", p.rcNormalPosition.left);
        BareWriteInt(record, L"rcNorma_right", p.rcNormalPosition.right);
        BareWriteInt(record, L"ptMaxPosition_x", p.ptMaxPosition.x);
        BareWriteInt(record, L"ptMaxPosition_y", p.ptMaxPosition.y);
        BareWriteInt(record, L"ptMinPosition_x", p.ptMinPosition.x);
        BareWriteInt(record, L"ptMinPosition_y", p.ptMinPosition.y);
        BareWriteInt(record, L"isValid", ids[j].valid ? 1 : 0);
        ::RegCloseKey(record);
    }
    BareWriteString(slot, L"comment", L"1:コメント");
    BareWriteInt(slot, L"DoMinimizeAnyApp", 0);
    ::RegCloseKey(slot);
}

// The count and comment of the eight slots, as the search for the next named slot reads them.
void BareNextNamedSlot() {
    for (int n = 1; n <= 8; ++n) {
        HKEY slot = nullptr;
        const std::wstring key = std::wstring(kBareProfile) + L"\\location#" + std::to_wstring(n);
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &slot) != ERROR_SUCCESS) {
            continue;
        }
        BareReadInt(slot, L"count", 0);
        BareReadString(slot, L"comment");
        ::RegCloseKey(slot);
    }
}

void BareApply() {
    std::vector<BareRecord> windows;
    BareCapture(windows);
    std::vector<BareIdentity> ids;
    BareCensus(windows, ids);
    HKEY slot = nullptr;
    ::RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kBareProfile) + L"\\location#1").c_str(), 0,
                    KEY_READ, &slot);
    const DWORD count = static_cast<DWORD>(BareReadInt(slot, L"count", 0));
    std::vector<RECT> monitors;
    BareDisplays(monitors);
    BareReadInt(slot, L"DisplayCount", -1);
    std::vector<DWORD> indices;
    for (DWORD i = 0;; ++i) {
        wchar_t name[261];
        DWORD length = 261;
        if (::RegEnumKeyExW(slot, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        const DWORD index = static_cast<DWORD>(std::wcstoul(name + 4, nullptr, 10));
        if (index < count) indices.push_back(index);
    }
    std::sort(indices.begin(), indices.end());
    std::map<std::wstring, std::wstring> shortPaths;  // "" when there is none
    auto shortOf = [&](const std::wstring& path) -> const std::wstring& {
        auto it = shortPaths.find(path);
        if (it == shortPaths.end()) {
            wchar_t buffer[MAX_PATH];
            const DWORD n = ::GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
            it =
                shortPaths
                    .emplace(path, n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : std::wstring())
                    .first;
        }
        return it->second;
    };
    std::map<DWORD, bool> threads;
    for (DWORD j : indices) {
        HKEY record = nullptr;
        if (::RegOpenKeyExW(slot, (L"app#" + std::to_wstring(j)).c_str(), 0, KEY_READ, &record) !=
            ERROR_SUCCESS) {
            continue;
        }
        if (BareReadInt(record, L"isValid", 0) != 0) {
            std::wstring s[5];
            for (int k = 0; k < 5; ++k) s[k] = BareReadString(record, kStringNames[k]);
            bool placementRead = false;
            WINDOWPLACEMENT stored{};
            for (size_t i = 0; i < windows.size(); ++i) {
                const BareRecord& w = windows[i];
                if (s[0] != ids[i].exe) continue;
                if (!ids[i].path.empty() && ids[i].path != L"*") {
                    const std::wstring& a = shortOf(s[4]);
                    const std::wstring& b = a.empty() ? a : shortOf(ids[i].path);
                    if (!a.empty() && !b.empty() && a != b) continue;
                }
                if (!ids[i].valid) continue;
                if (s[1] != L"*" && s[1] != w.title) continue;
                const std::wstring address = L"*";  // no file-manager window among these
                if (s[3] != L"*" && s[3] != address) continue;
                if (s[2] != L"*" && s[2] != w.className) continue;
                if (!placementRead) {
                    placementRead = true;
                    stored.showCmd = static_cast<UINT>(BareReadInt(record, L"showCmd", 0));
                    stored.rcNormalPosition.bottom = BareReadInt(record, L"rcNorma_bottom", 0);
                    stored.rcNormalPosition.top = BareReadInt(record, L"rcNorma_top", 0);
                    stored.rcNormalPosition.left = BareReadInt(record, L"rcNorma_left", 0);
                    stored.rcNormalPosition.right = BareReadInt(record, L"rcNorma_right", 0);
                    stored.ptMaxPosition.x = BareReadInt(record, L"ptMaxPosition_x", 0);
                    stored.ptMaxPosition.y = BareReadInt(record, L"ptMaxPosition_y", 0);
                    stored.ptMinPosition.x = BareReadInt(record, L"ptMinPosition_x", 0);
                    stored.ptMinPosition.y = BareReadInt(record, L"ptMinPosition_y", 0);
                }
                WINDOWPLACEMENT p = w.placement;
                p.showCmd = stored.showCmd;
                p.rcNormalPosition = stored.rcNormalPosition;
                p.ptMaxPosition = stored.ptMaxPosition;
                p.ptMinPosition = stored.ptMinPosition;
                const DWORD thread = ::GetWindowThreadProcessId(w.window, nullptr);
                auto known = threads.find(thread);
                if (known == threads.end()) {
                    DWORD_PTR ignored = 0;
                    const bool answers =
                        ::SendMessageTimeoutW(w.window, WM_NULL, 0, 0,
                                              SMTO_ABORTIFHUNG | SMTO_BLOCK, 200, &ignored) != 0;
                    known = threads.emplace(thread, answers).first;
                }
                if (known->second) BarePlace(w.window, p);
                ::InvalidateRect(w.window, &p.rcNormalPosition, TRUE);
            }
        }
        ::RegCloseKey(record);
    }
    BareReadInt(slot, L"DoMinimizeAnyApp", 0);
    ::RegCloseKey(slot);
    BareNextNamedSlot();
}

// ---- measuring ------------------------------------------------------------------------------

struct Figures {
    std::vector<double> capture;
    std::vector<double> restore;
    std::vector<double> settled;
    int back = 0;  // host windows at home after the last restore
    std::vector<double> store;
    std::vector<double> apply;
    std::vector<double> applySettled;
    int applyBack = 0;  // host windows at home after the last apply
};

void ShiftAll(const std::vector<HWND>& windows) {
    for (size_t i = 0; i < windows.size(); ++i) {
        const RECT r = Shifted(HomeRect(static_cast<int>(i)));
        ::SetWindowPos(windows[i], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int CountAtHome(const std::vector<HWND>& windows) {
    int count = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        if (e2e::SameRect(e2e::RectOf(windows[i]), HomeRect(static_cast<int>(i)))) ++count;
    }
    return count;
}

// Waits until every window is home; the time it took, from start. Then waits until the host
// has handled every request queued before (a sent message is handled after the asynchronous
// placements queued earlier), so that no late show request reorders the windows in the middle
// of the next walk.
double WaitHome(const std::vector<HWND>& windows, double start) {
    const int all = static_cast<int>(windows.size());
    e2e::WaitUntil([&] { return CountAtHome(windows) == all; }, kSettleTimeoutMs, 2);
    const double settled = NowMs() - start;
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(windows.front(), WM_NULL, 0, 0, SMTO_NORMAL, kCommandTimeoutMs, &result);
    return settled;
}

// Puts every window home with synchronous calls, so that each round starts from the same scene.
void PutHome(const std::vector<HWND>& windows) {
    for (size_t i = 0; i < windows.size(); ++i) {
        const RECT r = HomeRect(static_cast<int>(i));
        if (e2e::SameRect(e2e::RectOf(windows[i]), r)) continue;
        ::SetWindowPos(windows[i], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool SendCommand(HWND dialog, int id) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)), SMTO_NORMAL,
                                 kCommandTimeoutMs, &result) != 0;
}

bool MeasureOrvandel(bool debugLog, const std::vector<HWND>& windows, int repeat, Figures& out) {
    e2e::DeleteProfile();
    e2e::WriteProfileDword(L"Checkbox", L"EnableDebugLog", debugLog ? 1 : 0);
    e2e::Orvandel app;
    HWND dialog = app.Start();
    if (dialog == nullptr) {
        std::fprintf(stderr, "bench: %s\n", app.Error().c_str());
        return false;
    }
    bool ok = true;
    for (int round = 0; round <= repeat && ok; ++round) {  // round 0 warms up
        PutHome(windows);
        double start = NowMs();
        ok = SendCommand(dialog, 1000);
        const double capture = NowMs() - start;
        ShiftAll(windows);
        start = NowMs();
        ok = ok && SendCommand(dialog, 1001);
        const double restore = NowMs() - start;
        const double settled = WaitHome(windows, start);
        std::printf("  round %d: capture %.1f, restore %.1f, settled %.1f ms, %d back\n", round,
                    capture, restore, settled, CountAtHome(windows));
        if (round == 0) continue;
        out.capture.push_back(capture);
        out.restore.push_back(restore);
        out.settled.push_back(settled);
    }
    out.back = CountAtHome(windows);
    // The arrangement slots: store every window into slot 1, move them, apply the slot.
    for (int round = 0; round <= repeat && ok; ++round) {  // round 0 warms up
        PutHome(windows);
        double start = NowMs();
        ok = SendCommand(dialog, 1011);
        const double store = NowMs() - start;
        ShiftAll(windows);
        start = NowMs();
        ok = ok && SendCommand(dialog, 1012);
        const double apply = NowMs() - start;
        const double settled = WaitHome(windows, start);
        std::printf("  round %d: store %.1f, apply %.1f, settled %.1f ms, %d back\n", round, store,
                    apply, settled, CountAtHome(windows));
        if (e2e::FindMessageBox(dialog) != nullptr) {
            std::fprintf(stderr, "bench: the apply showed a message\n");
            ok = false;
        }
        if (round == 0) continue;
        out.store.push_back(store);
        out.apply.push_back(apply);
        out.applySettled.push_back(settled);
    }
    out.applyBack = CountAtHome(windows);
    int shown = 0;
    for (size_t i = 0; i < windows.size() && shown < 5; ++i) {
        const RECT home = HomeRect(static_cast<int>(i));
        if (e2e::SameRect(e2e::RectOf(windows[i]), home)) continue;
        ++shown;
        std::printf("  not back: window %03zu expected %s, got %s\n", i,
                    e2e::Describe(home).c_str(), e2e::Describe(e2e::RectOf(windows[i])).c_str());
    }
    std::vector<double> trips;
    for (int i = 0; i < 20; ++i) {
        DWORD_PTR result = 0;
        const double start = NowMs();
        ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, kCommandTimeoutMs, &result);
        trips.push_back(NowMs() - start);
    }
    std::printf("  one message to the dialog and back: %.2f ms\n", Median(trips));
    std::wstring log = e2e::WindowText(::GetDlgItem(dialog, 1003));
    std::printf("  Orvandel, debug log %s: log pane %zu characters after the last capture\n",
                debugLog ? "on " : "off", log.size());
    ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    app.Process().WaitForExit(e2e::kActionTimeoutMs);
    e2e::DeleteProfile();
    if (!ok) std::fprintf(stderr, "bench: Orvandel did not answer a command in time\n");
    return ok;
}

void MeasureBare(const std::vector<HWND>& windows, int repeat, Figures& out, size_t& walked) {
    for (int round = 0; round <= repeat; ++round) {
        std::vector<BareRecord> stored;
        PutHome(windows);
        double start = NowMs();
        BareCapture(stored);
        const double capture = NowMs() - start;
        walked = stored.size();
        ShiftAll(windows);
        start = NowMs();
        BareRestore(stored);
        const double restore = NowMs() - start;
        const double settled = WaitHome(windows, start);
        std::printf("  bare round %d: capture %.1f, restore %.1f, settled %.1f ms, %d back\n",
                    round, capture, restore, settled, CountAtHome(windows));
        if (round == 0) continue;
        out.capture.push_back(capture);
        out.restore.push_back(restore);
        out.settled.push_back(settled);
    }
    out.back = CountAtHome(windows);
    for (int round = 0; round <= repeat; ++round) {
        std::vector<BareRecord> stored;
        PutHome(windows);
        double start = NowMs();
        BareStore(stored);
        const double store = NowMs() - start;
        ShiftAll(windows);
        start = NowMs();
        BareApply();
        const double apply = NowMs() - start;
        const double settled = WaitHome(windows, start);
        std::printf("  bare round %d: store %.1f, apply %.1f, settled %.1f ms, %d back\n", round,
                    store, apply, settled, CountAtHome(windows));
        if (round == 0) continue;
        out.store.push_back(store);
        out.apply.push_back(apply);
        out.applySettled.push_back(settled);
    }
    out.applyBack = CountAtHome(windows);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kBareProfile);
}

void PrintRow(const char* what, const std::vector<double>& orvandelOn,
              const std::vector<double>& orvandelOff, const std::vector<double>& bare) {
    const double on = Median(orvandelOn);
    const double off = Median(orvandelOff);
    const double base = Median(bare);
    std::printf("  %-22s %10.1f %10.1f %10.1f %9.2f %9.2f\n", what, on, off, base,
                base > 0 ? on / base : 0.0, base > 0 ? off / base : 0.0);
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int windows = std::max(1, _wtoi(ArgumentValue(L"windows", L"300").c_str()));
    const std::wstring host = ArgumentValue(L"host", L"");
    if (!host.empty()) return RunHost(windows, host);

    const int repeat = std::max(1, _wtoi(ArgumentValue(L"repeat", L"3").c_str()));
    e2e::SetOrvandelExePath(ArgumentValue(L"orvandel", L""));
    if (e2e::OrvandelExePath().empty()) {
        std::fprintf(stderr, "usage: orvandel_wine_bench --orvandel=PATH [--windows=N]\n");
        return 2;
    }

    // The host process with its windows.
    wchar_t self[MAX_PATH];
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t eventName[64];
    std::swprintf(eventName, 64, L"OrvandelBenchReady%lu", ::GetCurrentProcessId());
    HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, eventName);
    e2e::ChildProcess hostProcess;
    const std::wstring hostLine = L"\"" + std::wstring(self) + L"\" --windows=" +
                                  std::to_wstring(windows) + L" --host=" + eventName;
    if (!hostProcess.Start(hostLine) ||
        ::WaitForSingleObject(ready, e2e::kStartTimeoutMs) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "bench: the window host did not start\n");
        return 1;
    }
    ::CloseHandle(ready);
    std::vector<HWND> hostWindows;
    for (int i = 0; i < windows; ++i) {
        wchar_t title[64];
        std::swprintf(title, 64, L"Orvandel bench window %03d", i);
        HWND w = nullptr;
        for (HWND candidate : e2e::TopLevelWindows(hostProcess.Id(), kHostClass, title))
            w = candidate;
        if (w == nullptr) {
            std::fprintf(stderr, "bench: host window %d not found\n", i);
            return 1;
        }
        hostWindows.push_back(w);
    }

    Figures on, off, bare;
    size_t walked = 0;
    MeasureBare(hostWindows, repeat, bare, walked);
    if (!MeasureOrvandel(true, hostWindows, repeat, on)) return 1;
    if (!MeasureOrvandel(false, hostWindows, repeat, off)) return 1;

    std::printf(
        "\n%d windows of another process, %zu visible titled windows in the walk, "
        "median of %d rounds (ms):\n",
        windows, walked, repeat);
    std::printf("  %-22s %10s %10s %10s %9s %9s\n", "", "log on", "log off", "bare loop", "on/bare",
                "off/bare");
    PrintRow("capture (1000)", on.capture, off.capture, bare.capture);
    PrintRow("restore (1001)", on.restore, off.restore, bare.restore);
    PrintRow("restore until settled", on.settled, off.settled, bare.settled);
    PrintRow("store (1011)", on.store, off.store, bare.store);
    PrintRow("apply (1012)", on.apply, off.apply, bare.apply);
    PrintRow("apply until settled", on.applySettled, off.applySettled, bare.applySettled);
    std::printf("  windows back after the last restore: log on %d, log off %d, bare %d (of %d)\n",
                on.back, off.back, bare.back, windows);
    std::printf("  windows back after the last apply: log on %d, log off %d, bare %d (of %d)\n",
                on.applyBack, off.applyBack, bare.applyBack, windows);
    hostProcess.Stop();
    return on.back == windows && off.back == windows && on.applyBack == windows &&
                   off.applyBack == windows
               ? 0
               : 1;
}
