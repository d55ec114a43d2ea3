// The window host: its windows' rectangles, the host process's own loop, and the handle on it
// that the benchmark keeps.
#include "window_host.h"

#include <algorithm>
#include <cstdio>

#include "bench_timing.h"

namespace bench {

const wchar_t kHostClass[] = L"OrvandelBenchWindow";
const wchar_t kSameTitle[] = L"Orvandel bench like window";

namespace {

constexpr wchar_t kHostControlClass[] = L"OrvandelBenchHostControl";
constexpr UINT kHostShiftAll = WM_APP + 1;  // every window to its shifted rectangle
constexpr UINT kHostPutHome = WM_APP + 2;   // every window to its home rectangle

// Empty: one cascade over the primary desktop.
std::vector<RECT>& SpreadAreas() {
    static std::vector<RECT> areas;
    return areas;
}

}  // namespace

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

namespace {

RECT Shifted(const RECT& r) {
    return RECT{r.left + 23, r.top + 17, r.right + 23, r.bottom + 17};
}

std::wstring HostTitle(int i) {
    wchar_t title[64];
    std::swprintf(title, 64, L"Orvandel bench window %04d", i);
    return title;
}

struct HostState {
    std::vector<HWND> windows;
};

// The host's requests, carried out on its own thread.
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

}  // namespace

int RunHost(int windows, const std::wstring& readyEvent, bool sameTitle) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    e2e::RegisterHostWindowClasses(kHostClass, kHostControlClass, HostControlProcedure);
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

bool Host::Start(int count, bool sameTitle) {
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

bool Host::Ask(UINT request) const {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(control, request, 0, 0, SMTO_NORMAL, kCommandTimeoutMs, &result) !=
           0;
}

bool Host::PutHome() const {
    return Ask(kHostPutHome);
}

bool Host::ShiftAll() const {
    return Ask(kHostShiftAll);
}

void Host::WaitIdle() const {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(windows.front(), WM_NULL, 0, 0, SMTO_NORMAL, kCommandTimeoutMs, &result);
}

void RaiseWalkLimitAbove(const Host& host) {
    e2e::WriteProfileDword(L"OptionParams", L"MaxHWNDCount",
                           static_cast<DWORD>(host.windows.size()) + 100000);
}

}  // namespace bench
