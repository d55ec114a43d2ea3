// The about box (template 100): the icon, the program's name and version, and an OK button.
#pragma once

#include <windows.h>

namespace orv::win32 {

class CAboutDlg {
  public:
    explicit CAboutDlg(HINSTANCE instance) : m_instance(instance) {}
    CAboutDlg(const CAboutDlg&) = delete;
    CAboutDlg& operator=(const CAboutDlg&) = delete;

    // Runs the box modally, owned by owner: the owner is disabled while the box is open and
    // the box opens centred over it. With no owner the box stands alone at the screen centre.
    INT_PTR DoModal(HWND owner);

  private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE m_instance;
};

}  // namespace orv::win32
