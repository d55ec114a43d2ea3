#include "monitors_support.h"

#include <algorithm>
#include <cstdio>

#include "screen_pixels.h"

namespace e2e {

namespace {

BOOL CALLBACK CollectMonitor(HMONITOR handle, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    MonitorSeen seen;
    seen.handle = handle;
    if (::GetMonitorInfoW(handle, &info)) {
        seen.monitor = info.rcMonitor;
        seen.work = info.rcWork;
        seen.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    }
    reinterpret_cast<std::vector<MonitorSeen>*>(data)->push_back(seen);
    return TRUE;
}

std::wstring Environment(const wchar_t* name) {
    wchar_t value[1024] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, 1024);
    if (length == 0 || length >= 1024) return {};
    return value;
}

// A Unix path as Wine sees it: drive Z: is the root.
std::wstring WinePath(const std::wstring& unixPath) {
    std::wstring path = L"Z:" + unixPath;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

std::wstring OwnPath() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

}  // namespace

std::vector<MonitorSeen> Monitors() {
    std::vector<MonitorSeen> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

bool HasMonitors(const std::vector<RECT>& rects) {
    const std::vector<MonitorSeen> seen = Monitors();
    if (seen.size() != rects.size()) return false;
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!SameRect(seen[i].monitor, rects[i])) return false;
    }
    return true;
}

std::vector<RECT> ThreeMonitors() {
    return {kPrimaryMonitor, kLeftMonitor, kTopMonitor};
}

bool ChangeLayout(const char* heads, const std::vector<RECT>& expected) {
    const std::wstring file = Environment(L"ORVANDEL_XINERAMA_HEADS_FILE");
    if (file.empty()) {
        std::printf("ORVANDEL_XINERAMA_HEADS_FILE is not set: the layout cannot change\n");
        return false;
    }
    FILE* out = _wfopen(WinePath(file).c_str(), L"wb");
    if (out == nullptr) return false;
    const bool written = std::fputs(heads, out) >= 0;
    std::fclose(out);
    if (!written) return false;
    ChildProcess reset;
    DWORD exitCode = 1;
    if (!reset.Start(L"\"" + OwnPath() + L"\" --reset-displays") ||
        !reset.WaitForExit(kActionTimeoutMs, &exitCode) || exitCode != 0) {
        std::printf("the display reset did not run (exit code %lu)\n", exitCode);
        return false;
    }
    return WaitUntil([&] { return HasMonitors(expected); }, kActionTimeoutMs, 50);
}

int ResetDisplaysNow() {
    // The reset to the registry's mode makes Wine refresh its display devices from what this
    // process's X11 driver read at its start, and announce the change to every program.
    const LONG result = ::ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr);
    return result == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
}

bool VirtualScreenImage::Capture() {
    const RECT bounds{
        ::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
        ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
        ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    if (!CaptureScreenPixels(bounds, m_pixels)) return false;
    m_bounds = bounds;
    return true;
}

long VirtualScreenImage::Count(std::uint32_t colour) const {
    return static_cast<long>(std::count(m_pixels.begin(), m_pixels.end(), colour));
}

void VirtualScreenImage::SaveForLooking(const wchar_t* name) const {
    e2e::SaveForLooking(name, m_bounds.right - m_bounds.left, m_bounds.bottom - m_bounds.top,
                        m_pixels);
}

RightButtonHold::RightButtonHold(POINT at) {
    if (!::SetCursorPos(at.x, at.y)) return;
    POINT now{};
    if (!WaitUntil([&] { return ::GetCursorPos(&now) && now.x == at.x && now.y == at.y; },
                   kAnswerTimeoutMs)) {
        std::printf("the cursor did not reach (%ld,%ld): (%ld,%ld)\n", at.x, at.y, now.x, now.y);
        return;
    }
    INPUT down{};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    m_down = ::SendInput(1, &down, sizeof(INPUT)) == 1;
    m_pressedAt = ::GetTickCount64();
}

RightButtonHold::~RightButtonHold() {
    if (!m_down) return;
    INPUT up{};
    up.type = INPUT_MOUSE;
    up.mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    ::SendInput(1, &up, sizeof(INPUT));
}

Backdrop::Backdrop() {
    m_created = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_thread = std::thread([this] { Run(); });
    ::WaitForSingleObject(m_created, kStartTimeoutMs);
}

Backdrop::~Backdrop() {
    if (m_threadId != 0) ::PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
    if (m_thread.joinable()) m_thread.join();
    if (m_created != nullptr) ::CloseHandle(m_created);
}

void Backdrop::Run() {
    static const wchar_t kClass[] = L"OrvandelE2EBackdrop";
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kClass;
    ::RegisterClassW(&windowClass);  // fails harmlessly when an earlier backdrop registered it
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, for WM_QUIT
    m_threadId = ::GetCurrentThreadId();
    for (const MonitorSeen& m : Monitors()) {
        const RECT& r = m.monitor;
        HWND window = ::CreateWindowExW(WS_EX_NOACTIVATE, kClass, L"", WS_POPUP, r.left, r.top,
                                        r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                        windowClass.hInstance, nullptr);
        if (window == nullptr) continue;
        ::SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::UpdateWindow(window);
        m_windows.push_back(window);
    }
    ::SetEvent(m_created);
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
    for (HWND window : m_windows) ::DestroyWindow(window);
}

POINT ClientCentre(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
}

bool RectInside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

HMONITOR MonitorOf(HWND window) {
    return ::MonitorFromWindow(window, MONITOR_DEFAULTTONULL);
}

void MonitorsTest::SetUp() {
    OrvandelWithNotepadTest::SetUp();
    if (!HasMonitors(ThreeMonitors())) {
        ASSERT_TRUE(ChangeLayout(kThreeHeads, ThreeMonitors()))
            << "the three monitors could not be set up again";
    }
}

void MonitorsTest::TearDown() {
    OrvandelWithNotepadTest::TearDown();
    if (m_changed) {
        EXPECT_TRUE(ChangeLayout(kThreeHeads, ThreeMonitors()))
            << "the three monitors did not come back";
    }
}

bool MonitorsTest::UseLayout(const char* heads, const std::vector<RECT>& expected) {
    m_changed = true;
    return ChangeLayout(heads, expected);
}

}  // namespace e2e
