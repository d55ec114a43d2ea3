// Snapping the window under the cursor while the right button is held: the right-button step of
// every grid-timer tick and SnapWindow, through the platform.
#pragma once

#include "grid/grid_snap.h"
#include "grid/screen_grid.h"
#include "platform/pointer_services.h"
#include "platform/window_services.h"

namespace orv {

class CGridSnapper {
  public:
    CGridSnapper(WindowServices& windows, PointerServices& pointer)
        : m_windows(windows), m_pointer(pointer) {}
    CGridSnapper(const CGridSnapper&) = delete;
    CGridSnapper& operator=(const CGridSnapper&) = delete;

    // The right-button step of one grid-timer tick: from the third consecutive tick with the
    // button down, the top-level window under the cursor is snapped.
    void OnGridTick(const CScreenGrid& grid);

    // Moves the window's edges onto the lines of the display that holds its centre: each edge
    // when its system menu offers an enabled "サイズ変更", otherwise keeping its size. Only the
    // normal rectangle of its placement changes. A window that does not answer, or whose centre
    // lies on no display, is left alone. A snap that takes the window onto another display is
    // placed twice, since the window may change DPI on the way and be scaled (placement_rules.h);
    // a window that then does not stand on its lines is placed once more, twice at most.
    void SnapWindow(const CScreenGrid& grid, WndHandle h);

    // Placements that a snap may add to correct a window that does not stand on its lines.
    static constexpr int kCorrectionPasses = 2;

    std::int32_t RButtonTickCount() const { return m_rButton.Count(); }

  private:
    bool IsResizable(WndHandle h);
    // Writes the snapped placement, with the second placement and the corrections.
    void PlaceSnapped(const CScreenGrid& grid, WndHandle h, const WindowPlacement& before,
                      const WindowPlacement& snapped, const Rect& fromScreen, const Rect& toScreen);

    WindowServices& m_windows;
    PointerServices& m_pointer;
    RButtonTicks m_rButton;
};

}  // namespace orv
