// The mouse and what lies under it: the buttons' state, the cursor, the window at a point and
// its parent chain, and a window's system menu read item by item.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace orv {

// A menu of the window system; 0 is "no menu". A window's system menu belongs to the window and
// is never destroyed by its reader.
using MenuHandle = std::uintptr_t;

enum class MouseButton { kLeft, kRight };

class PointerServices {
  public:
    virtual ~PointerServices() = default;

    // ---- Buttons, cursor, the window under it ------------------------------------------------
    // GetAsyncKeyState of the button's virtual key is not 0: the button is down now, or was
    // pressed since the last query.
    virtual bool IsButtonDownAsync(MouseButton button) = 0;
    // The cursor in screen coordinates; false when it cannot be read.
    virtual bool CursorPosition(Point& out) = 0;
    // The window at a screen point, a child control where there is one; 0 when none.
    virtual WndHandle WindowAtPoint(Point pt) = 0;
    // The window's parent (or owner, as GetParent answers); 0 at the top of the chain.
    virtual WndHandle ParentOf(WndHandle h) = 0;

    // ---- System menus --------------------------------------------------------------------------
    // The window's system menu as GetSystemMenu (revert false) gives it; 0 when the window has
    // none or it cannot be read.
    virtual MenuHandle SystemMenuOf(WndHandle h) = 0;
    // One GetMenuItemInfoW query of the item at position (by position; the record's mask is
    // mask, its type field 0, its string buffer text with the length field set to length).
    // At most min(length, capacity) units are written into text, zero included; afterwards
    // length is what the system wrote back into the length field and state the item's state.
    // False when the query fails; text, length and state may then hold anything.
    virtual bool QueryMenuItemByPosition(MenuHandle menu, std::uint32_t position,
                                         std::uint32_t mask, char16_t* text, std::uint32_t capacity,
                                         std::uint32_t& length, std::uint32_t& state) = 0;
};

}  // namespace orv
