// The grid that windows snap to and that is painted over the desktop: per display, vertical and
// horizontal lines at a fixed pitch from the display's left (top) edge, a closing line on its
// last pixel column (row), and optionally the edges of the application windows on it. Every
// line carries its reach, the largest coordinate that snaps to it.
//
// The model is pure: the caller gathers the displays, the windows and the primary display's work
// area through the platform and passes them in.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "snapshot/window_entry.h"

namespace orv {

// Used when the stored pitch is below 1: such a pitch never reaches the end of an axis.
constexpr std::int32_t kDefaultGridPitch = 80;

// One grid line. A vertical line uses nReachX and nX, a horizontal one nReachY and nY; the other
// pair is 0.
struct GridLine {
    std::int32_t nReachX = 0;  // the largest x that snaps to this vertical line
    std::int32_t nReachY = 0;  // the largest y that snaps to this horizontal line
    std::int32_t nX = 0;       // screen coordinates, pixels
    std::int32_t nY = 0;
    std::int32_t nDisplay = 0;  // index in the display list
    bool bClosing = false;      // the line on the display's last pixel column (row)
    friend bool operator==(const GridLine& a, const GridLine& b) {
        return a.nReachX == b.nReachX && a.nReachY == b.nReachY && a.nX == b.nX && a.nY == b.nY &&
               a.nDisplay == b.nDisplay && a.bClosing == b.bClosing;
    }
    friend bool operator!=(const GridLine& a, const GridLine& b) { return !(a == b); }
};

using GridLineList = std::vector<GridLine>;

struct GridParams {
    std::int32_t nPitch = kDefaultGridPitch;  // pixels; below 1 means the default
    bool bByAppli = false;                    // add the edges of the application windows
};

// The pitch the grid mode builds with from the GridPitch setting: a setting below 1 counts as
// the default, and adding the application edges doubles it, saturating at the largest 32-bit
// value.
std::int32_t GridPitchFor(std::int32_t gridPitchSetting, bool byAppli);

class CScreenGrid {
  public:
    CScreenGrid() = default;
    // The grid keeps pointers to the caller's lists: copying it would share them silently.
    CScreenGrid(const CScreenGrid&) = delete;
    CScreenGrid& operator=(const CScreenGrid&) = delete;

    // Rebuilds the model from the displays and windows just taken, in full.
    // - displays and windows must outlive the grid (or the next build): the grid keeps pointers
    //   to both, always, even when it stops early.
    // - When either list is empty, nothing else changes: the lines, the pitch and the flag stay
    //   as the previous build left them, and the displays are not touched.
    // - Otherwise every primary entry of displays gets primaryWorkArea as its rcMonitor (in the
    //   caller's list), and the lines are built from the rectangles so replaced.
    // - A pitch below 1 builds with kDefaultGridPitch.
    void BuildGrid(DisplayList& displays, const WindowList& windows, const GridParams& params,
                   const Rect& primaryWorkArea);

    // The display list of the last build (the primary one replaced by its work area); empty
    // before the first build.
    const DisplayList& Displays() const;
    // The window list of the last build; empty before the first build.
    const WindowList& Windows() const;
    // Grouped by display in display-list order, positions non-decreasing within a display.
    const GridLineList& VertLines() const { return m_vertLines; }
    const GridLineList& HorzLines() const { return m_horzLines; }
    // The pitch the lines were built with (never below 1 once built; 0 before the first build).
    std::int32_t Pitch() const { return m_nPitch; }
    bool ByAppli() const { return m_bByAppli; }

  private:
    const DisplayList* m_pDisplays = nullptr;
    const WindowList* m_pWindows = nullptr;
    GridLineList m_vertLines;
    GridLineList m_horzLines;
    std::int32_t m_nPitch = 0;
    bool m_bByAppli = false;
};

}  // namespace orv
