#include "platform/win32/desktop_features.h"

namespace orv::win32 {

namespace {

// The attributes of dwmapi.h, spelt here so that the header (and its import library) is not
// needed.
constexpr DWORD kDwmwaExtendedFrameBounds = 9;
constexpr DWORD kDwmwaCloaked = 14;

template <typename Function>
Function Entry(HMODULE module, const char* name) {
    // Through the generic function pointer type, which converts to and from any other.
    using Generic = void (*)();
    return reinterpret_cast<Function>(reinterpret_cast<Generic>(::GetProcAddress(module, name)));
}

}  // namespace

void DesktopFeatures::LookUp() {
    if (m_lookedUp) return;
    m_lookedUp = true;
    if (const HMODULE user32 = ::GetModuleHandleW(L"user32.dll")) {
        m_isWindowArranged = Entry<IsWindowArrangedFunction>(user32, "IsWindowArranged");
    }
    // From the system folder only: a dwmapi.dll beside the exe is not loaded.
    m_dwmapi.reset(::LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (m_dwmapi) {
        m_getAttribute =
            Entry<DwmGetWindowAttributeFunction>(m_dwmapi.get(), "DwmGetWindowAttribute");
    }
}

bool DesktopFeatures::IsWindowArranged(HWND window) {
    LookUp();
    return m_isWindowArranged != nullptr && m_isWindowArranged(window) != FALSE;
}

bool DesktopFeatures::IsCloaked(HWND window) {
    LookUp();
    if (m_getAttribute == nullptr) return false;
    DWORD cloaked = 0;
    const HRESULT hr = m_getAttribute(window, kDwmwaCloaked, &cloaked, sizeof(cloaked));
    return SUCCEEDED(hr) && cloaked != 0;
}

bool DesktopFeatures::ExtendedFrameBounds(HWND window, RECT& out) {
    LookUp();
    if (m_getAttribute == nullptr) return false;
    RECT bounds{};
    const HRESULT hr = m_getAttribute(window, kDwmwaExtendedFrameBounds, &bounds, sizeof(bounds));
    if (FAILED(hr)) return false;
    out = bounds;
    return true;
}

}  // namespace orv::win32
