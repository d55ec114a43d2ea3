// The about box (template 100): the icon, the program's name and version, and an OK button.
#pragma once

#include <windows.h>

namespace orv {

class CAboutDlg {
  public:
    explicit CAboutDlg(HINSTANCE instance) : m_instance(instance) {}
    CAboutDlg(const CAboutDlg&) = delete;
    CAboutDlg& operator=(const CAboutDlg&) = delete;

    // Runs the box modally with the given owner (none: a window of its own).
    INT_PTR DoModal(HWND owner);

  private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE m_instance;
};

}  // namespace orv
