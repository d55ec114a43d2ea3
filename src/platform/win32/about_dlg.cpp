#include "platform/win32/about_dlg.h"

#include "platform/win32/window_helpers.h"
#include "resource_ids.h"

namespace orv::win32 {

// DialogBoxParamW disables the owner for the box's lifetime and enables it again before it
// returns, so the main dialog takes no input while the box is open.
INT_PTR CAboutDlg::DoModal(HWND owner) {
    return ::DialogBoxParamW(m_instance, MAKEINTRESOURCEW(IDD_ABOUTBOX), owner, DialogProc, 0);
}

// OK and Esc (IDCANCEL) close the box; nothing else is handled.
INT_PTR CALLBACK CAboutDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            HwndCentreOverOwner(window);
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
