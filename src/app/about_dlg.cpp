#include "app/about_dlg.h"

#include "common/control_ids.h"

namespace orv {

INT_PTR CAboutDlg::DoModal(HWND owner) {
    return ::DialogBoxParamW(m_instance, MAKEINTRESOURCEW(kIddAboutBox), owner, DialogProc, 0);
}

// OK and Esc (IDCANCEL) close the box; nothing else is handled.
INT_PTR CALLBACK CAboutDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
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

}  // namespace orv
