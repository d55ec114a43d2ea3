// The grid's lines painted over the desktop in a dotted green pen. There is no overlay window:
// what is painted stays until the windows beneath repaint, so the grid mode paints again on
// every tick and wipes the lines by having every window repaint.
#pragma once

#include "grid/screen_grid.h"
#include "platform/paint_services.h"

namespace orv {

// Red 32, green 240, blue 32.
constexpr ColourRef kGridPenColour = 0x20F020;

// The grid mode paints with kLineStrips. kCopyAndOr is not reachable from the program: it is
// kept only as the reference that the pixel-equality test (tests/unit/grid_drawing_test.cpp),
// the drawing scene on the Win32 services and the drawing benchmark compare kLineStrips with.
enum class GridDrawMethod {
    // Every display's screen image is copied into the bitmap, the lines are drawn into that
    // copy, and each display's rectangle of the copy is ORed back onto the screen.
    kCopyAndOr,
    // The lines are drawn into a black bitmap and only the one-pixel strips under them are
    // ORed back, each within the displays it crosses. A pixel that no line touches is ORed
    // with black and keeps its value, as it keeps it when ORed with its own copy, so the
    // screen shows the same pixels for far less work; and no screen content read a moment
    // earlier is mixed back in.
    kLineStrips,
};

// The drawing of the grid as the platform carries it out. The bitmap covers the bounding box
// of the displays taken from (0, 0), so that it always holds the origin; every display's lines
// span its own rectangle (the primary display's work area), vertical lines first, display by
// display in list order.
DesktopDrawing PlanGridDrawing(const CScreenGrid& grid, GridDrawMethod method);

// DrawGrid: paints the grid once. False when the desktop could not be drawn on.
bool DrawGrid(PaintServices& paint, const CScreenGrid& grid, GridDrawMethod method);

}  // namespace orv
