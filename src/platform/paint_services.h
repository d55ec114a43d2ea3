// Drawing over the desktop: one whole drawing at a time onto the desktop window's device
// context, through an off-screen bitmap. The program decides every rectangle and line; the
// platform carries them out in the order given and releases everything it made before it
// returns.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace orv {

// A colour as the window system keeps it: red in the low byte, then green, then blue.
using ColourRef = std::uint32_t;

// A block transfer between the screen and the off-screen bitmap: the screen rectangle and the
// place of its top-left corner in the bitmap.
struct ScreenBlock {
    Rect screen;
    Point inBitmap;
};

// A line from `from` to `to` in bitmap coordinates; `to` itself is not drawn (LineTo).
struct BitmapLine {
    Point from;
    Point to;
};

// One drawing, carried out in this order:
// 1. the desktop window's whole-window device context (GetWindowDC of GetDesktopWindow);
// 2. a memory context and a bitmap compatible with it, bitmapSize large, selected into it;
// 3. when startBlack, the whole bitmap made black (otherwise it holds anything until copied);
// 4. each block of copiesIn copied from the screen into the bitmap (SRCCOPY);
// 5. a dotted pen (PS_DOT, width 1) of penColour selected into the memory context, whose
//    other drawing attributes keep their defaults (opaque white background, copy pen);
// 6. each line drawn into the bitmap (MoveToEx, LineTo);
// 7. each block of orBack combined from the bitmap onto the screen (SRCPAINT: screen OR
//    bitmap);
// 8. the previous bitmap and pen selected back, bitmap, pen and memory context deleted, the
//    desktop's context released.
struct DesktopDrawing {
    Size bitmapSize;
    bool startBlack = false;
    std::vector<ScreenBlock> copiesIn;
    ColourRef penColour = 0;
    std::vector<BitmapLine> lines;
    std::vector<ScreenBlock> orBack;
};

class PaintServices {
  public:
    virtual ~PaintServices() = default;

    // ---- Drawing over the desktop ------------------------------------------------------------
    // Carries out one drawing. False when the desktop's device context cannot be obtained:
    // nothing is drawn then. A later step that fails leaves less on the screen.
    virtual bool DrawOverDesktop(const DesktopDrawing& drawing) = 0;
};

}  // namespace orv
