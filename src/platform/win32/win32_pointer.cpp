// The mouse, the window under it and its parent chain, and system menus read by position.
#include <algorithm>

#include "platform/win32/convert.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

bool Win32Platform::IsButtonDownAsync(MouseButton button) {
    return ::GetAsyncKeyState(button == MouseButton::kLeft ? VK_LBUTTON : VK_RBUTTON) != 0;
}

bool Win32Platform::CursorPosition(Point& out) {
    POINT point{};
    if (!::GetCursorPos(&point)) return false;
    out = FromPoint(point);
    return true;
}

WndHandle Win32Platform::WindowAtPoint(Point pt) {
    return FromHwnd(::WindowFromPoint(ToPoint(pt)));
}

WndHandle Win32Platform::ParentOf(WndHandle h) {
    return FromHwnd(::GetParent(ToHwnd(h)));
}

MenuHandle Win32Platform::SystemMenuOf(WndHandle h) {
    return reinterpret_cast<MenuHandle>(::GetSystemMenu(ToHwnd(h), FALSE));
}

// The record asks for exactly what the caller's mask says and is told no more room than the
// buffer has, whatever length the caller carries over.
bool Win32Platform::QueryMenuItemByPosition(MenuHandle menu, std::uint32_t position,
                                            std::uint32_t mask, char16_t* text,
                                            std::uint32_t capacity, std::uint32_t& length,
                                            std::uint32_t& state) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = mask;
    item.fType = 0;
    item.dwTypeData = reinterpret_cast<wchar_t*>(text);
    item.cch = text != nullptr ? std::min(length, capacity) : 0;
    if (!::GetMenuItemInfoW(reinterpret_cast<HMENU>(menu), position, TRUE, &item)) return false;
    length = item.cch;
    state = item.fState;
    return true;
}

}  // namespace orv::win32
