// Resources of the program, the dialog's system menu and icons, and the minimised painting.
#include "platform/win32/convert.h"
#include "platform/win32/raii.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

// With a buffer size of 0 LoadStringW hands out a pointer to the resource itself, so a string of
// any length is read whole without guessing a buffer size.
WString Win32Platform::ResourceString(unsigned id) {
    const wchar_t* resource = nullptr;
    const int length = ::LoadStringW(m_instance, id, reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0 || resource == nullptr) return WString();
    return FromWide(resource, static_cast<std::size_t>(length));
}

bool Win32Platform::HasSystemMenu() {
    return m_dialog != nullptr && ::GetSystemMenu(m_dialog, FALSE) != nullptr;
}

void Win32Platform::AppendSystemMenuSeparator() {
    if (m_dialog == nullptr) return;
    HMENU menu = ::GetSystemMenu(m_dialog, FALSE);
    if (menu != nullptr) ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
}

void Win32Platform::AppendSystemMenuItem(unsigned commandId, const WString& text) {
    if (m_dialog == nullptr) return;
    HMENU menu = ::GetSystemMenu(m_dialog, FALSE);
    if (menu != nullptr) ::AppendMenuW(menu, MF_STRING, commandId, WidePtr(text));
}

// LoadIconW gives a shared icon of the standard size; the system owns it, so it is never
// destroyed. The small icon of the caption is scaled from it by the window system.
std::uintptr_t Win32Platform::LoadAppIcon(unsigned id) {
    return FromHicon(::LoadIconW(m_instance, MAKEINTRESOURCEW(id)));
}

void Win32Platform::SetDialogIcons(std::uintptr_t icon) {
    if (m_dialog == nullptr) return;
    ::SendMessageW(m_dialog, WM_SETICON, ICON_BIG, static_cast<LPARAM>(icon));
    ::SendMessageW(m_dialog, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(icon));
}

Size Win32Platform::StandardIconSize() {
    return Size{::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)};
}

void Win32Platform::PaintMinimizedIcon(std::uintptr_t icon, Point at) {
    if (m_dialog == nullptr) return;
    PaintCycle paint(m_dialog);
    if (paint.dc() == nullptr) return;
    ::SendMessageW(m_dialog, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.dc()), 0);
    ::DrawIcon(paint.dc(), at.x, at.y, ToHicon(icon));
}

void Win32Platform::RunAboutBox() {
    if (m_runAboutBox) m_runAboutBox();
}

}  // namespace orv::win32
