#include "platform/win32/about_dlg.h"

namespace orv::win32 {

namespace {

// Centres the box over its owner's window, kept inside the work area of the owner's monitor
// so that a dialog near a screen edge does not push the box off the screen. Without an owner
// the template's centring on the screen stands.
void CentreOverOwner(HWND box) {
    HWND owner = ::GetWindow(box, GW_OWNER);
    if (owner == nullptr) return;
    RECT ownerRect{};
    RECT boxRect{};
    if (!::GetWindowRect(owner, &ownerRect) || !::GetWindowRect(box, &boxRect)) return;
    const LONG width = boxRect.right - boxRect.left;
    const LONG height = boxRect.bottom - boxRect.top;
    LONG left = ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2;
    LONG top = ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        if (left + width > work.right) left = work.right - width;
        if (top + height > work.bottom) top = work.bottom - height;
        if (left < work.left) left = work.left;
        if (top < work.top) top = work.top;
    }
    ::SetWindowPos(box, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// DialogBoxParamW disables the owner for the box's lifetime and enables it again before it
// returns, so the main dialog takes no input while the box is open.
INT_PTR CAboutDlg::DoModal(HWND owner) {
    return ::DialogBoxParamW(m_instance, MAKEINTRESOURCEW(kAboutBoxTemplateId), owner, DialogProc,
                             0);
}

// OK and Esc (IDCANCEL) close the box; nothing else is handled.
INT_PTR CALLBACK CAboutDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            CentreOverOwner(window);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                ::EndDialog(window, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace orv::win32
