// The host of the main dialog on the window system: runs template 102 modally and translates
// its messages to the members of COrvandelDlg. It makes no decision of its own: IDOK and
// IDCANCEL go to the dialog's logic like every other command (the logic ends the dialog on
// IDOK), and painting falls back to the default dialog painting when the logic leaves it.
#pragma once

#include <windows.h>

#include "platform/win32/win32_platform.h"
#include "shell/orvandel_dlg.h"

namespace orv {

class MainDialogHost {
  public:
    MainDialogHost(win32::Win32Platform& platform, COrvandelDlg& dialog)
        : m_platform(platform), m_dialog(dialog) {}
    MainDialogHost(const MainDialogHost&) = delete;
    MainDialogHost& operator=(const MainDialogHost&) = delete;

    // Runs the dialog modally; returns its result, or -1 when it could not be created.
    INT_PTR RunModal(HINSTANCE instance, unsigned templateId);

  private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnInitDialog(HWND window);
    INT_PTR OnMessage(HWND window, UINT message, WPARAM wParam);
    INT_PTR OnCommand(HWND window, WPARAM wParam);

    win32::Win32Platform& m_platform;
    COrvandelDlg& m_dialog;
};

}  // namespace orv
