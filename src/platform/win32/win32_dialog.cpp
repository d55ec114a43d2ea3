// The main dialog and its controls, addressed by id on the dialog window the host handed over.
#include <vector>

#include "platform/win32/convert.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

WndHandle Win32Platform::DialogWindow() {
    return FromHwnd(m_dialog);
}

WndHandle Win32Platform::DialogItem(int id) {
    if (m_dialog == nullptr) return 0;
    return FromHwnd(::GetDlgItem(m_dialog, id));
}

// The length is asked first and the buffer grows while the text fills it whole, because a text
// may change between the two calls.
WString Win32Platform::WindowTextOf(WndHandle h) {
    HWND window = ToHwnd(h);
    int capacity = ::GetWindowTextLengthW(window) + 1;
    for (;;) {
        std::vector<wchar_t> buffer(static_cast<std::size_t>(capacity), L'\0');
        int copied = ::GetWindowTextW(window, buffer.data(), capacity);
        if (copied < 0) copied = 0;
        if (copied < capacity - 1 || capacity >= (1 << 30)) {
            return FromWide(buffer.data(), static_cast<std::size_t>(copied));
        }
        capacity *= 2;
    }
}

std::size_t Win32Platform::TextLengthOf(WndHandle h) {
    const int length = ::GetWindowTextLengthW(ToHwnd(h));
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

void Win32Platform::SetTextOf(WndHandle h, const WString& text) {
    ::SetWindowTextW(ToHwnd(h), WidePtr(text));
}

// The caret goes to the end and the text replaces the empty selection there: the edit control
// keeps what it holds, so a long log costs no more per line than a short one.
void Win32Platform::AppendEditText(WndHandle edit, const WString& text) {
    HWND control = ToHwnd(edit);
    const int end = ::GetWindowTextLengthW(control);
    ::SendMessageW(control, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
    ::SendMessageW(control, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(WidePtr(text)));
}

unsigned Win32Platform::ButtonCheckState(int id) {
    if (m_dialog == nullptr) return 0;
    return ::IsDlgButtonChecked(m_dialog, id);
}

void Win32Platform::SetButtonCheckState(int id, unsigned state) {
    if (m_dialog == nullptr) return;
    ::CheckDlgButton(m_dialog, id, state);
}

void Win32Platform::ShowMessageBox(const WString& text, const WString& caption) {
    ::MessageBoxW(m_dialog, WidePtr(text), WidePtr(caption), MB_OK);
}

void Win32Platform::EndDialog(int result) {
    if (m_dialog == nullptr) return;
    ::EndDialog(m_dialog, result);
}

namespace {

// A flood of posted messages (thousands of display signals) is handled a bounded part at a
// time: the work goes on in between.
constexpr int kMessagesPerBreak = 1000;

}  // namespace

// The dialog's modal loop does the same between messages: keyboard navigation through
// IsDialogMessage, the rest translated and dispatched. A WM_QUIT met here belongs to the outer
// loop and is posted again for it.
void Win32Platform::HandlePendingMessages() {
    MSG msg{};
    for (int i = 0; i < kMessagesPerBreak && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (m_dialog != nullptr && ::IsDialogMessageW(m_dialog, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

Rect Win32Platform::DialogClientRect() {
    RECT client{};
    if (m_dialog != nullptr) ::GetClientRect(m_dialog, &client);
    return FromRect(client);
}

}  // namespace orv::win32
