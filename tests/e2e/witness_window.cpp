// The witness window of a scene: a top-level window of the test's own on a thread of its own,
// which can stop answering, move or resize itself once it is moved, and records the monitor
// power-off broadcasts it receives.
#include <mutex>

#include "e2e_support.h"

namespace e2e {

namespace {

constexpr UINT kStopPumpingMessage = WM_APP + 17;
constexpr UINT kAdjustItselfMessage = WM_APP + 18;
constexpr DWORD kLongestStopMs = 120000;  // a stopped witness resumes by itself after this
constexpr wchar_t kWitnessClass[] = L"OrvandelE2EWitness";

}  // namespace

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

}  // namespace e2e
