#include "grid/grid_snapper.h"

#include "grid/grid_geometry.h"
#include "snapshot/placement_rules.h"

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
    const Rect fromScreen = NormalToScreen(placement.rcNormalPosition, offset);
    Rect snapped;
    if (!SnapWindowRect(grid, fromScreen, resizable, snapped)) return;
    const WindowPlacement before = placement;
    placement.rcNormalPosition = ScreenToNormal(snapped, offset);
    PlaceSnapped(grid, h, before, placement, fromScreen, snapped);
    m_windows.InvalidateArea(h, &placement.rcNormalPosition, true);
}

void CGridSnapper::PlaceSnapped(const CScreenGrid& grid, WndHandle h, const WindowPlacement& before,
                                const WindowPlacement& snapped, const Rect& fromScreen,
                                const Rect& toScreen) {
    m_windows.ApplyPlacement(h, snapped);
    // The window's thread answered, so the waiting call has been carried out when it returns: the
    // second one finds the window at the DPI of its new display.
    std::vector<Rect> displays;
    for (const DisplayEntry& d : grid.Displays()) displays.push_back(d.rcMonitor);
    if (CrossesMonitors(displays, fromScreen, toScreen)) m_windows.ApplyPlacement(h, snapped);
    // A window that moved but not onto its lines adjusted itself: once more, twice at most. One
    // that has not moved at all is still to carry the placement out (the equivalent calls used
    // where the system refuses it are queued) and is not asked again.
    WindowPlacement seen = before;
    for (int pass = 0; pass < kCorrectionPasses; ++pass) {
        WindowPlacement now;
        if (!m_windows.ReadPlacement(h, now) || StandsAtRecord(now, snapped) || now == seen) {
            return;
        }
        m_windows.ApplyPlacement(h, snapped);
        seen = now;
    }
}

}  // namespace orv
