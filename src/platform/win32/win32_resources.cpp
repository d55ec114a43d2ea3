// Resources of the program, the dialog's system menu and icons, and the minimised painting.
#include "platform/win32/about_dlg.h"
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

namespace {

// One image of an icon resource at the given size, owned by the caller. LR_SHARED would hand
// out whichever size of the resource was loaded first, whatever size is asked for.
HICON LoadIconImage(HINSTANCE instance, unsigned id, int widthMetric, int heightMetric) {
    return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON,
                                           ::GetSystemMetrics(widthMetric),
                                           ::GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

}  // namespace

// The resource's standard-size image is the icon the logic holds (drawn when minimised, the
// drag icon); its small image, loaded with it, goes to the caption and the taskbar, so the
// caption shows the image drawn for 16 pixels instead of the big one shrunk. Both live as long
// as the platform, which outlives the dialog.
std::uintptr_t Win32Platform::LoadAppIcon(unsigned id) {
    m_bigIcon.reset(LoadIconImage(m_instance, id, SM_CXICON, SM_CYICON));
    m_smallIcon.reset(LoadIconImage(m_instance, id, SM_CXSMICON, SM_CYSMICON));
    return FromHicon(m_bigIcon.get());
}

// The small image belongs with the big one it was loaded with; any other icon serves both.
void Win32Platform::SetDialogIcons(std::uintptr_t icon) {
    if (m_dialog == nullptr) return;
    HICON big = ToHicon(icon);
    HICON smallIcon = big;
    if (big != nullptr && big == m_bigIcon.get() && m_smallIcon) smallIcon = m_smallIcon.get();
    ::SendMessageW(m_dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    ::SendMessageW(m_dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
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

// Owned by the main dialog: the dialog is disabled while the box is open, and the box opens
// centred over it.
void Win32Platform::RunAboutBox() {
    CAboutDlg about(m_instance);
    about.DoModal(m_dialog);
}

}  // namespace orv::win32
