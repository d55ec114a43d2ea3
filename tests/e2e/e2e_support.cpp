#include "e2e_support.h"

#include <cstdio>
#include <cwchar>
#include <mutex>

namespace e2e {

namespace {

std::wstring g_orvandelExe;

constexpr UINT kStopPumpingMessage = WM_APP + 17;
constexpr UINT kAdjustItselfMessage = WM_APP + 18;
constexpr DWORD kLongestStopMs = 120000;  // a stopped witness resumes by itself after this
constexpr wchar_t kWitnessClass[] = L"OrvandelE2EWitness";

struct WindowQuery {
    DWORD processId;
    const wchar_t* className;
    const wchar_t* caption;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
    auto* query = reinterpret_cast<WindowQuery*>(context);
    if (ProcessOf(window) != query->processId) return TRUE;
    if (query->className != nullptr && ClassName(window) != query->className) return TRUE;
    if (query->caption != nullptr) {
        wchar_t text[256] = {};
        ::GetWindowTextW(window, text, 256);  // the caption as the system keeps it, no message
        if (std::wcscmp(text, query->caption) != 0) return TRUE;
    }
    query->found.push_back(window);
    return TRUE;
}

}  // namespace

const std::wstring& OrvandelExePath() {
    return g_orvandelExe;
}
void SetOrvandelExePath(const std::wstring& path) {
    g_orvandelExe = path;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                          nullptr, nullptr);
    return out;
}

std::string Describe(const RECT& r) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

std::string Describe(const WINDOWPLACEMENT& wp) {
    return "show=" + std::to_string(wp.showCmd) + " flags=" + std::to_string(wp.flags) +
           " normal " + Describe(wp.rcNormalPosition);
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::wstring WindowText(HWND window, bool* ok) {
    if (ok != nullptr) *ok = false;
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                               &length)) {
        return {};
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXT, text.size(),
                               reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                               kAnswerTimeoutMs, &copied)) {
        return {};
    }
    text.resize(copied < text.size() ? copied : text.size() - 1);
    if (ok != nullptr) *ok = true;
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    const int length = ::GetClassNameW(window, name, 256);
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

DWORD ProcessOf(HWND window) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    return processId;
}

int CheckState(HWND dialog, int controlId) {
    HWND control = ::GetDlgItem(dialog, controlId);
    if (control == nullptr) return -1;
    DWORD_PTR state = 0;
    if (!::SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                               &state)) {
        return -1;
    }
    return static_cast<int>(state);
}

WINDOWPLACEMENT PlacementOf(HWND window) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    ::GetWindowPlacement(window, &wp);
    return wp;
}

RECT RectOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                                 &result) != 0;
}

std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className,
                                  const wchar_t* caption) {
    WindowQuery query{processId, className, caption, {}};
    ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND FindMessageBox(HWND dialog) {
    for (HWND box : TopLevelWindows(ProcessOf(dialog), L"#32770", kMessageBoxCaption)) {
        if (::GetWindow(box, GW_OWNER) == dialog) return box;
    }
    return nullptr;
}

HWND WaitForMessageBox(HWND dialog, DWORD timeoutMs) {
    HWND box = nullptr;
    WaitUntil([&] { return (box = FindMessageBox(dialog)) != nullptr; }, timeoutMs);
    return box;
}

std::wstring MessageBoxText(HWND box) {
    HWND text = ::GetDlgItem(box, 0xFFFF);
    return text != nullptr ? WindowText(text) : std::wstring();
}

bool CloseMessageBox(HWND box) {
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return WaitUntil([&] { return !::IsWindow(box); }, kActionTimeoutMs);
}

ChildProcess::~ChildProcess() {
    Stop();
}

bool ChildProcess::Start(const std::wstring& commandLine) {
    Stop();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring line = commandLine;  // CreateProcessW may write into it
    return ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &m_info) != FALSE;
}

bool ChildProcess::Running() const {
    return m_info.hProcess != nullptr && ::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

bool ChildProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
    if (m_info.hProcess == nullptr) return false;
    if (::WaitForSingleObject(m_info.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    if (exitCode != nullptr) ::GetExitCodeProcess(m_info.hProcess, exitCode);
    return true;
}

void ChildProcess::Stop() {
    if (m_info.hProcess != nullptr) {
        if (Running()) {
            ::TerminateProcess(m_info.hProcess, 1);
            ::WaitForSingleObject(m_info.hProcess, kActionTimeoutMs);
        }
        ::CloseHandle(m_info.hProcess);
    }
    if (m_info.hThread != nullptr) ::CloseHandle(m_info.hThread);
    m_info = PROCESS_INFORMATION{};
}

HWND Orvandel::Start(bool visible, const std::wstring& arguments) {
    m_dialog = nullptr;
    m_error.clear();
    const std::wstring& exe = OrvandelExePath();
    if (::GetFileAttributesW(exe.c_str()) == INVALID_FILE_ATTRIBUTES) {
        m_error = "the program " + Utf8(exe) + " does not exist";
        return nullptr;
    }
    const std::wstring line =
        L"\"" + exe + L"\"" + (arguments.empty() ? std::wstring() : L" " + arguments);
    if (!m_process.Start(line)) {
        m_error = "CreateProcess failed with error " + std::to_string(::GetLastError());
        return nullptr;
    }
    const DWORD processId = m_process.Id();
    const bool found = WaitUntil(
        [&] {
            const auto dialogs = TopLevelWindows(processId, L"#32770", kDialogCaption);
            if (!dialogs.empty()) m_dialog = dialogs.front();
            return m_dialog != nullptr || !m_process.Running();
        },
        kStartTimeoutMs);
    if (!found || m_dialog == nullptr) {
        m_error = m_process.Running() ? "no dialog \"Orvandel V1.04a\" appeared"
                                      : "the program ended before showing its dialog";
        return nullptr;
    }
    if (visible && WaitShown(kStartTimeoutMs) == nullptr) {
        m_error = "the dialog was found but never shown and painted";
        return nullptr;
    }
    return m_dialog;
}

// Showing the dialog invalidates it in the same step that makes it visible, so a visible dialog
// with nothing left to paint has been through its paint handler at least once.
HWND Orvandel::WaitShown(DWORD timeoutMs) {
    const bool shown = WaitUntil(
        [&] {
            return ::IsWindowVisible(m_dialog) != FALSE &&
                   ::GetUpdateRect(m_dialog, nullptr, FALSE) == FALSE;
        },
        timeoutMs);
    return shown ? m_dialog : nullptr;
}

bool Orvandel::Command(int id, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(Control(id)), SMTO_NORMAL, timeoutMs,
                                 &result) != 0;
}

bool Orvandel::PostCommand(int id) {
    return ::PostMessageW(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(Control(id))) != FALSE;
}

bool Orvandel::ClickCheckBox(int id, int wantedState, DWORD timeoutMs) {
    HWND box = Control(id);
    if (box == nullptr) return false;
    ::PostMessageW(box, BM_CLICK, 0, 0);
    return WaitUntil([&] { return CheckState(m_dialog, id) == wantedState; }, timeoutMs);
}

HWND Notepad::Start() {
    m_window = nullptr;
    if (!m_process.Start(L"notepad.exe")) return nullptr;
    const DWORD processId = m_process.Id();
    WaitUntil(
        [&] {
            for (HWND window : TopLevelWindows(processId, L"Notepad", nullptr)) {
                if (::IsWindowVisible(window)) m_window = window;
            }
            return m_window != nullptr;
        },
        kStartTimeoutMs);
    return m_window;
}

WitnessWindow::WitnessWindow(const std::wstring& title, const RECT& rect, DWORD style)
    : m_created(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_stopped(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_resume(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    m_thread = std::thread(&WitnessWindow::Run, this, title, rect, style);
    ::WaitForSingleObject(m_created, kStartTimeoutMs);
}

WitnessWindow::~WitnessWindow() {
    m_slownessMs = 0;
    ResumePumping();
    if (m_window != nullptr) ::PostMessageW(m_window, WM_CLOSE, 0, 0);
    if (m_thread.joinable()) m_thread.join();
    ::CloseHandle(m_created);
    ::CloseHandle(m_stopped);
    ::CloseHandle(m_resume);
}

bool WitnessWindow::StopPumping() {
    ::ResetEvent(m_resume);
    ::ResetEvent(m_stopped);
    if (!::PostMessageW(m_window, kStopPumpingMessage, 0, reinterpret_cast<LPARAM>(this))) {
        return false;
    }
    return ::WaitForSingleObject(m_stopped, kActionTimeoutMs) == WAIT_OBJECT_0;
}

void WitnessWindow::ResumePumping() {
    ::SetEvent(m_resume);
}

void WitnessWindow::ShiftItselfOnceWhenMoved(int dx, int dy) {
    AdjustItselfOnceWhenMoved(dx, dy, 0, 0);
}

void WitnessWindow::ResizeItselfOnceWhenMoved(int dw, int dh) {
    AdjustItselfOnceWhenMoved(0, 0, dw, dh);
}

void WitnessWindow::AdjustItselfOnceWhenMoved(int dx, int dy, int dw, int dh) {
    m_shiftX = dx;
    m_shiftY = dy;
    m_growX = dw;
    m_growY = dh;
    m_adjusted = false;
    m_adjustArmed = true;  // last: the thread reads the amounts only once this is set
}

namespace {

std::mutex g_powerOffMutex;
std::vector<ULONGLONG> g_powerOffArrivals;

}  // namespace

std::vector<ULONGLONG> MonitorPowerOffArrivals() {
    std::lock_guard<std::mutex> lock(g_powerOffMutex);
    return g_powerOffArrivals;
}

LRESULT CALLBACK WitnessWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* owner =
        reinterpret_cast<const WitnessWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner != nullptr) {
        const unsigned slowness = owner->m_slownessMs;
        if (slowness > 0) ::Sleep(slowness);
    }
    switch (message) {
        case WM_SYSCOMMAND:
            // The monitor-off broadcast reaches every top-level window: the witnesses note it
            // and do not pass it on, so a test run never switches a display off.
            if ((wParam & 0xFFF0) == SC_MONITORPOWER) {
                std::lock_guard<std::mutex> lock(g_powerOffMutex);
                g_powerOffArrivals.push_back(::GetTickCount64());
                return 0;
            }
            return ::DefWindowProcW(window, message, wParam, lParam);
        case WM_WINDOWPOSCHANGED: {
            auto* self = const_cast<WitnessWindow*>(owner);
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            // Posted: the move that armed it is over before the window moves itself.
            if (self != nullptr && (pos->flags & SWP_NOMOVE) == 0 &&
                self->m_adjustArmed.exchange(false)) {
                ::PostMessageW(window, kAdjustItselfMessage, 0, 0);
            }
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
        case kAdjustItselfMessage: {
            // From where the window stands now: the corner moves by the shift, the size grows,
            // and what does not change is left out of the call.
            auto* self = const_cast<WitnessWindow*>(owner);
            RECT r{};
            if (self == nullptr || !::GetWindowRect(window, &r)) return 0;
            const int dx = self->m_shiftX;
            const int dy = self->m_shiftY;
            const int dw = self->m_growX;
            const int dh = self->m_growY;
            UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
            if (dx == 0 && dy == 0) flags |= SWP_NOMOVE;
            if (dw == 0 && dh == 0) flags |= SWP_NOSIZE;
            ::SetWindowPos(window, nullptr, r.left + dx, r.top + dy, r.right - r.left + dw,
                           r.bottom - r.top + dh, flags);
            self->m_adjusted = true;
            return 0;
        }
        case kStopPumpingMessage: {
            auto* self = reinterpret_cast<WitnessWindow*>(lParam);
            ::SetEvent(self->m_stopped);
            ::WaitForSingleObject(self->m_resume, kLongestStopMs);  // no messages meanwhile
            return 0;
        }
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

void WitnessWindow::Run(std::wstring title, RECT rect, DWORD style) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &WitnessWindow::Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kWitnessClass;
    ::RegisterClassExW(&windowClass);  // fails harmlessly when another witness registered it

    m_window = ::CreateWindowExW(0, kWitnessClass, title.c_str(), style | WS_VISIBLE, rect.left,
                                 rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
    if (m_window != nullptr) {
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ::SetEvent(m_created);
    if (m_window == nullptr) return;
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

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

bool MoveWindowTo(HWND window, const RECT& rect) {
    ::SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return WaitUntil([&] { return SameRect(RectOf(window), rect); }, kActionTimeoutMs);
}

bool ShowWindowAndWait(HWND window, int showCmd) {
    ::ShowWindow(window, showCmd);
    return WaitUntil(
        [&] {
            switch (showCmd) {
                case SW_MINIMIZE:
                case SW_SHOWMINIMIZED:
                case SW_SHOWMINNOACTIVE:
                    return ::IsIconic(window) != FALSE;
                case SW_MAXIMIZE:
                    return ::IsZoomed(window) != FALSE;
                default:
                    return !::IsIconic(window) && !::IsZoomed(window);
            }
        },
        kActionTimeoutMs);
}

bool DeleteProfile() {
    const LSTATUS status = ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool ReadUserDword(const wchar_t* key, const wchar_t* name, DWORD* value) {
    DWORD size = sizeof(*value);
    return ::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, value, &size) ==
           ERROR_SUCCESS;
}

bool ReadProfileDword(const wchar_t* section, const wchar_t* name, DWORD* value) {
    const std::wstring key = std::wstring(kProfileKey) + L"\\" + section;
    return ReadUserDword(key.c_str(), name, value);
}

bool WriteProfileDword(const wchar_t* section, const wchar_t* name, DWORD value) {
    const std::wstring key = std::wstring(kProfileKey) + L"\\" + section;
    HKEY handle = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &handle, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LSTATUS status = ::RegSetValueExW(handle, name, 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&value), sizeof(value));
    ::RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

bool ReadUserString(const wchar_t* key, const wchar_t* name, std::wstring* value) {
    DWORD size = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS) {
        return false;
    }
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
        ERROR_SUCCESS) {
        return false;
    }
    text.resize(::wcsnlen(text.c_str(), text.size()));
    *value = text;
    return true;
}

bool ReadProfileString(const wchar_t* section, const wchar_t* name, std::wstring* value) {
    const std::wstring key = std::wstring(kProfileKey) + L"\\" + section;
    return ReadUserString(key.c_str(), name, value);
}

bool WriteProfileString(const wchar_t* section, const wchar_t* name, const std::wstring& value) {
    const std::wstring key = std::wstring(kProfileKey) + L"\\" + section;
    HKEY handle = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &handle, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LSTATUS status =
        ::RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

std::wstring WindowsVersionText() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    ::GetVersionExW(&version);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    wchar_t text[64];
    std::swprintf(text, 64, L"%lu.%lu.%lu", version.dwMajorVersion, version.dwMinorVersion,
                  version.dwBuildNumber);
    return text;
}

}  // namespace e2e
