// The calls of the Windows 10 and 11 desktop that older systems (and Wine) may lack, looked up
// at run time so that the exe starts everywhere and imports only the system's DLLs: user32's
// IsWindowArranged (Windows 10 and later; missing means not arranged) and dwmapi's
// DwmGetWindowAttribute (a failed read, E_NOTIMPL under Wine, counts as no answer).
#pragma once

#include <windows.h>

#include "platform/win32/raii.h"

namespace orv::win32 {

class DesktopFeatures {
  public:
    DesktopFeatures() = default;
    DesktopFeatures(const DesktopFeatures&) = delete;
    DesktopFeatures& operator=(const DesktopFeatures&) = delete;

    // False where the call is missing.
    bool IsWindowArranged(HWND window);
    // DWMWA_CLOAKED non-zero.
    bool IsCloaked(HWND window);
    // DWMWA_EXTENDED_FRAME_BOUNDS; false where it cannot be read.
    bool ExtendedFrameBounds(HWND window, RECT& out);

  private:
    using IsWindowArrangedFunction = BOOL(WINAPI*)(HWND);
    using DwmGetWindowAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
    void LookUp();

    bool m_lookedUp = false;
    IsWindowArrangedFunction m_isWindowArranged = nullptr;
    UniqueModule m_dwmapi;
    DwmGetWindowAttributeFunction m_getAttribute = nullptr;
};

}  // namespace orv::win32
