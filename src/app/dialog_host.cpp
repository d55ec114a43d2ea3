#include "app/dialog_host.h"

#include <wtsapi32.h>

#include "common/control_ids.h"

namespace orv {

INT_PTR MainDialogHost::RunModal(HINSTANCE instance, unsigned templateId) {
    return ::DialogBoxParamW(instance, MAKEINTRESOURCEW(templateId), nullptr, DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

// The host travels in the LPARAM of WM_INITDIALOG and is kept in the dialog's user data; the
// few messages that arrive before it (WM_SETFONT) get the default processing.
INT_PTR CALLBACK MainDialogHost::DialogProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* host = reinterpret_cast<MainDialogHost*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        return host->OnInitDialog(window);
    }
    auto* host = reinterpret_cast<MainDialogHost*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (host == nullptr) return FALSE;
    return host->OnMessage(window, message, wParam);
}

// The platform learns the window before the logic runs. The log control has no 32K limit:
// a long trace must not be cut.
INT_PTR MainDialogHost::OnInitDialog(HWND window) {
    m_platform.SetDialog(window);
    ::SendDlgItemMessageW(window, kIdLogEdit, EM_SETLIMITTEXT, 0, 0);
    return m_dialog.OnInitDialog() ? TRUE : FALSE;
}

INT_PTR MainDialogHost::OnMessage(HWND window, UINT message, WPARAM wParam) {
    switch (message) {
        case WM_COMMAND:
            return OnCommand(window, wParam);
        case WM_SYSCOMMAND:
            // FALSE lets the default dialog processing run the command (move, minimise, ...).
            return m_dialog.OnSysCommand(static_cast<unsigned>(wParam & 0xFFF0)) ? TRUE : FALSE;
        case WM_PAINT:
            // FALSE: the default dialog painting follows, as after the base class's OnPaint.
            return m_dialog.OnPaint() ? TRUE : FALSE;
        case WM_QUERYDRAGICON: {
            // One of the messages whose dialog-procedure result is the answer itself; the message
            // result is set as well for hosts that read it.
            const auto icon = static_cast<LONG_PTR>(m_dialog.OnQueryDragIcon());
            ::SetWindowLongPtrW(window, DWLP_MSGRESULT, icon);
            return static_cast<INT_PTR>(icon);
        }
        case WM_TIMER:
            m_dialog.OnTimer(static_cast<unsigned>(wParam));
            return FALSE;
        case WM_WTSSESSION_CHANGE:
            // Watched on the way: the message goes on to the default processing unchanged.
            m_dialog.OnSessionChange(static_cast<unsigned>(wParam));
            return FALSE;
        // The platform forgets the monitors it keeps at any of these, before the logic runs.
        case WM_DISPLAYCHANGE:
            m_platform.ForgetMonitorLayout();
            m_dialog.OnDisplayChange();
            return FALSE;
        case WM_SETTINGCHANGE:
            m_platform.ForgetMonitorLayout();
            m_dialog.OnSettingChange(static_cast<unsigned>(wParam));
            return FALSE;
        case WM_DEVICECHANGE:
            m_platform.ForgetMonitorLayout();
            m_dialog.OnDeviceChange(static_cast<unsigned>(wParam));
            return FALSE;
        case WM_CONTEXTMENU:
            // wParam is the window clicked (or focused, from the keyboard); the point is unused.
            m_dialog.OnContextMenu(reinterpret_cast<WndHandle>(wParam));
            return TRUE;
        case WM_ENDSESSION:
            m_dialog.OnEndSession(wParam != 0);
            return FALSE;
        case WM_DESTROY:
            m_dialog.OnDestroy();
            m_platform.SetDialog(nullptr);
            ::SetWindowLongPtrW(window, DWLP_USER, 0);
            return FALSE;
        default:
            return FALSE;
    }
}

// Only clicks and menu or keyboard commands (notification code 0) are commands of the dialog,
// as a message map's click entries see them; the edits' change and focus notifications are not.
INT_PTR MainDialogHost::OnCommand(HWND /*window*/, WPARAM wParam) {
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    // The logic also answers IDOK (the dialog ends) and IDCANCEL (nothing happens).
    return m_dialog.OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
}

}  // namespace orv
