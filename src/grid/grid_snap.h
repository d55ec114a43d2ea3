// The decisions of snapping the window under the cursor to the grid, without the platform: when
// a held right button snaps, which window of a parent chain is snapped, whether its system menu
// lets it be resized, and where its edges land.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "grid/screen_grid.h"
#include "platform/types.h"

namespace orv {

// ---- Where the edges land -------------------------------------------------------------------

// Snaps rect, a window's normal rectangle in SCREEN coordinates, to the lines of the display that
// holds its centre (the last such display of the last build). A resizable window has each edge
// snapped; any other keeps its size and follows, on each axis, the edge that moves less (the
// left or top edge on a tie). False when the centre lies on no display: the window is to be left
// alone, and snapped is not written. Otherwise snapped is the new rectangle, also when it equals
// rect (the caller writes it back either way).
bool SnapWindowRect(const CScreenGrid& grid, const Rect& rect, bool resizable, Rect& snapped);

// ---- How the snapped window is shown ---------------------------------------------------------

// The record shows its window minimised or maximised: its rectangle on the screen is not its
// normal rectangle, and what is seen of it says nothing about the borders it has when restored.
bool ShowsMinimizedOrMaximized(std::uint32_t showCmd);

// ---- Whether the window can be resized ------------------------------------------------------

// The text buffer of the menu queries and the length the first query is given.
constexpr std::size_t kMenuTextUnits = 100;
constexpr std::uint32_t kFirstMenuTextLength = 99;
// Items at positions 0 to 19 are looked at.
constexpr std::uint32_t kSystemMenuPositions = 20;
// What each query asks for: state, data and string (MIIM_STATE | MIIM_DATA | MIIM_STRING); the
// type field of the query record is 0.
constexpr std::uint32_t kMenuItemQueryMask = 0x61;

using MenuTextBuffer = std::array<char16_t, kMenuTextUnits>;

// The items of one window's system menu, read by position as GetMenuItemInfoW reads them.
class SystemMenuItems {
  public:
    virtual ~SystemMenuItems() = default;
    // One query of the item at position (by position, mask kMenuItemQueryMask, type 0) whose
    // string buffer is text, holding `length` units (never more than kMenuTextUnits): the system
    // writes at most `length` units into text, zero included, and writes back into `length` what
    // it reports. state is the item's state. False when the query fails; text, length and state
    // may then hold anything.
    virtual bool QueryMenuItem(std::uint32_t position, MenuTextBuffer& text, std::uint32_t& length,
                               std::uint32_t& state) = 0;
};

// True when one of the first 20 items of the menu, read in order until a query fails, comes back
// as exactly "サイズ変更" with state 0 (enabled, no other state bit). One buffer serves every query
// and its length is set once, to 99, and never reset: each query gets the length the previous
// one wrote back. The system writes back the length of what it copied, so a shorter item before
// it cuts a longer text; with the standard Japanese menu that cut is what turns "サイズ変更(&S)"
// into "サイズ変更". A length written back larger than the buffer is capped at the buffer before
// it is passed on. menu null: the window has no system menu, and it is not resizable.
bool IsResizableBySystemMenu(SystemMenuItems* menu);

// ---- When a held right button snaps ---------------------------------------------------------

// The consecutive grid-timer ticks on which the right button was seen down.
class RButtonTicks {
  public:
    // One tick with the button's state. True when this tick snaps: the third consecutive tick
    // with the button down and every one after it. A tick with the button up restarts the count.
    bool OnGridTick(bool rightButtonDown);
    std::int32_t Count() const { return m_nRButtonTicks; }

  private:
    std::int32_t m_nRButtonTicks = 0;
};

// ---- Which window is snapped ----------------------------------------------------------------

constexpr int kMaxParentCalls = 50;

// The top of window's parent chain: getParent (GetParent: the parent, 0 at the top) is called
// from window upwards until it answers 0, at most kMaxParentCalls times. 0 when window is 0 or
// the last allowed call still answered a window: nothing is snapped then.
WndHandle TopOfParentChain(WndHandle window, const std::function<WndHandle(WndHandle)>& getParent);

}  // namespace orv
