// The flock: a thousand top-level windows on one thread of the test's own, which can move them
// all at once, keep sinking them to the bottom of the Z order, and tell when it has caught up.
#include <cwchar>

#include "e2e_support.h"

namespace e2e {

namespace {

constexpr wchar_t kFlockClass[] = L"OrvandelE2EFlock";
constexpr wchar_t kFlockControlClass[] = L"OrvandelE2EFlockControl";
constexpr UINT kFlockMoveAll = WM_APP + 31;  // wParam dx, lParam dy
constexpr UINT kFlockSink = WM_APP + 32;     // wParam 1 to start, 0 to stop
constexpr UINT kFlockSettle = WM_APP + 33;
// Wine makes a thousand windows in about a second on an idle machine, and in many times that on
// two cores shared with Wine's server and the X server.
constexpr DWORD kFlockReadyTimeoutMs = 90000;

LPARAM SignedParam(int value) {
    return static_cast<LPARAM>(value);
}
int FromSignedParam(LPARAM value) {
    return static_cast<int>(value);
}

}  // namespace

WindowFlock::WindowFlock(const std::wstring& prefix, int count)
    : m_prefix(prefix),
      m_ready(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_begun(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    m_thread = std::thread(&WindowFlock::Run, this, count);
    m_isReady = ::WaitForSingleObject(m_ready, kFlockReadyTimeoutMs) == WAIT_OBJECT_0;
}

WindowFlock::~WindowFlock() {
    m_sinking = false;
    // The thread makes its control window last: until then there is nothing to close, and
    // joining a thread that never hears WM_CLOSE would hang the test.
    ::WaitForSingleObject(m_ready, INFINITE);
    if (m_control != nullptr) ::PostMessageW(m_control, WM_CLOSE, 0, 0);
    if (m_thread.joinable()) m_thread.join();
    ::CloseHandle(m_ready);
    ::CloseHandle(m_begun);
}

RECT WindowFlock::Home(int i) {
    const LONG x = 10 + (i % 25) * 48;
    const LONG y = 10 + ((i / 25) % 16) * 36;
    return RECT{x, y, x + 360, y + 240};
}

std::wstring WindowFlock::Title(int i) const {
    wchar_t number[16];
    std::swprintf(number, 16, L"%03d", i);
    return m_prefix + number;
}

int WindowFlock::CountAtHome() const {
    int count = 0;
    for (size_t i = 0; i < Windows().size(); ++i) {
        if (SameRect(RectOf(m_windows[i]), Home(static_cast<int>(i)))) ++count;
    }
    return count;
}

bool WindowFlock::StartMovingAll(int dx, int dy) {
    ::ResetEvent(m_begun);
    if (!::PostMessageW(m_control, kFlockMoveAll, static_cast<WPARAM>(SignedParam(dx)),
                        SignedParam(dy))) {
        return false;
    }
    return ::WaitForSingleObject(m_begun, kActionTimeoutMs) == WAIT_OBJECT_0;
}

bool WindowFlock::StartSinking() {
    ::ResetEvent(m_begun);
    if (!::PostMessageW(m_control, kFlockSink, 1, 0)) return false;
    return ::WaitForSingleObject(m_begun, kActionTimeoutMs) == WAIT_OBJECT_0;
}

bool WindowFlock::StopSinking() {
    m_sinking = false;
    return Settle();
}

bool WindowFlock::Settle(DWORD timeoutMs) {
    ::ResetEvent(m_begun);
    if (!::PostMessageW(m_control, kFlockSettle, 0, 0)) return false;
    return ::WaitForSingleObject(m_begun, timeoutMs) == WAIT_OBJECT_0;
}

LRESULT CALLBACK WindowFlock::ControlProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    auto* self = reinterpret_cast<WindowFlock*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case kFlockMoveAll: {
            ::SetEvent(self->m_begun);
            const int dx = FromSignedParam(static_cast<LPARAM>(wParam));
            const int dy = FromSignedParam(lParam);
            int moved = 0;
            for (size_t i = 0; i < self->m_windows.size(); ++i) {
                const RECT home = Home(static_cast<int>(i));
                const RECT away{home.left + dx, home.top + dy, home.right + dx, home.bottom + dy};
                ::SetWindowPos(self->m_windows[i], HWND_TOP, away.left, away.top,
                               away.right - away.left, away.bottom - away.top, SWP_NOACTIVATE);
                if (SameRect(RectOf(self->m_windows[i]), away)) ++moved;
            }
            self->m_movedAway = moved;
            return 0;
        }
        case kFlockSink:
            self->m_sinking = wParam != 0;
            ::SetEvent(self->m_begun);
            return 0;
        case kFlockSettle:
            ::SetEvent(self->m_begun);
            return 0;
        case WM_CLOSE:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterHostWindowClasses(const wchar_t* windowClass, const wchar_t* controlClass,
                               WNDPROC controlProcedure) {
    WNDCLASSEXW windowClassInfo{};
    windowClassInfo.cbSize = sizeof(windowClassInfo);
    windowClassInfo.lpfnWndProc = ::DefWindowProcW;
    windowClassInfo.hInstance = ::GetModuleHandleW(nullptr);
    windowClassInfo.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClassInfo.lpszClassName = windowClass;
    ::RegisterClassExW(&windowClassInfo);
    windowClassInfo.lpfnWndProc = controlProcedure;
    windowClassInfo.lpszClassName = controlClass;
    ::RegisterClassExW(&windowClassInfo);
}

void WindowFlock::Run(int count) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterHostWindowClasses(kFlockClass, kFlockControlClass, &WindowFlock::ControlProcedure);

    // Titled pop-ups without a frame: to the walk they are windows like any other, and Wine
    // creates them in half the time of framed ones.
    for (int i = 0; i < count; ++i) {
        const RECT r = Home(i);
        HWND w = ::CreateWindowExW(0, kFlockClass, Title(i).c_str(), WS_POPUP | WS_VISIBLE, r.left,
                                   r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                   instance, nullptr);
        if (w != nullptr) m_windows.push_back(w);
    }
    m_control = ::CreateWindowExW(0, kFlockControlClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  instance, nullptr);
    if (m_control == nullptr) {
        // Nothing could ever ask the thread to end: it ends now, and its windows with it.
        ::SetEvent(m_ready);
        return;
    }
    ::SetWindowLongPtrW(m_control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetEvent(m_ready);

    size_t next = 0;
    MSG message;
    for (;;) {
        if (m_sinking && !m_windows.empty()) {
            // Between messages, one more window goes to the bottom.
            bool quit = false;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) quit = true;
                ::DispatchMessageW(&message);
            }
            if (quit) break;
            ::SetWindowPos(m_windows[next++ % m_windows.size()], HWND_BOTTOM, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            continue;
        }
        if (::GetMessageW(&message, nullptr, 0, 0) <= 0) break;
        ::DispatchMessageW(&message);
    }
    // The windows go with the thread: the system frees them when it ends.
    ::DestroyWindow(m_control);
}

}  // namespace e2e
