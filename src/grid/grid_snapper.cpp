#include "grid/grid_snapper.h"

#include "grid/grid_geometry.h"

namespace orv {

namespace {

// A window's system menu read through the platform, one query per item.
class PlatformSystemMenu : public SystemMenuItems {
  public:
    PlatformSystemMenu(PointerServices& pointer, MenuHandle menu)
        : m_pointer(pointer), m_menu(menu) {}

    bool QueryMenuItem(std::uint32_t position, MenuTextBuffer& text, std::uint32_t& length,
                       std::uint32_t& state) override {
        return m_pointer.QueryMenuItemByPosition(m_menu, position, kMenuItemQueryMask, text.data(),
                                                 static_cast<std::uint32_t>(text.size()), length,
                                                 state);
    }

  private:
    PointerServices& m_pointer;
    MenuHandle m_menu;
};

}  // namespace

void CGridSnapper::OnGridTick(const CScreenGrid& grid) {
    if (!m_rButton.OnGridTick(m_pointer.IsButtonDownAsync(MouseButton::kRight))) return;
    Point cursor;
    if (!m_pointer.CursorPosition(cursor)) return;
    const WndHandle under = m_pointer.WindowAtPoint(cursor);
    const WndHandle top =
        TopOfParentChain(under, [this](WndHandle h) { return m_pointer.ParentOf(h); });
    if (top != 0) SnapWindow(grid, top);
}

bool CGridSnapper::IsResizable(WndHandle h) {
    const MenuHandle menu = m_pointer.SystemMenuOf(h);
    if (menu == 0) return IsResizableBySystemMenu(nullptr);
    PlatformSystemMenu items(m_pointer, menu);
    return IsResizableBySystemMenu(&items);
}

void CGridSnapper::SnapWindow(const CScreenGrid& grid, WndHandle h) {
    // Writing a placement waits for the window's thread: a program that stopped answering would
    // freeze the dialog for as long as the button is held.
    if (!m_windows.IsWindowResponding(h)) return;
    const bool resizable = IsResizable(h);

    WindowPlacement placement;
    if (!m_windows.ReadPlacement(h, placement)) return;  // gone meanwhile

    // The grid's lines count from the screen's origin, the placement in the system's own
    // coordinates: converted there and back with the offset the platform measured. When it
    // cannot tell, the offset stays (0, 0).
    Point offset;
    m_windows.PlacementToScreenOffset(h, placement.rcNormalPosition, offset);
    Rect snapped;
    if (!SnapWindowRect(grid, NormalToScreen(placement.rcNormalPosition, offset), resizable,
                        snapped)) {
        return;
    }
    placement.rcNormalPosition = ScreenToNormal(snapped, offset);
    m_windows.ApplyPlacement(h, placement);
    m_windows.InvalidateArea(h, &placement.rcNormalPosition, true);
}

}  // namespace orv
