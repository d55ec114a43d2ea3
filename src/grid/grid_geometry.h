// Screen geometry shared by the grid's build and its snap. Sums and differences of coordinates
// are taken in 64 bits, so that rectangles near the 32-bit limits cannot overflow; a result
// that does not fit 32 bits is saturated.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "snapshot/window_entry.h"

namespace orv {

std::int32_t SaturateToInt32(std::int64_t value);

// ((left + right) / 2, (top + bottom) / 2), each half truncated toward zero.
Point RectCentre(const Rect& r);

// Left and top inclusive, right and bottom exclusive: an empty or inverted rectangle holds no
// point.
bool RectContainsPoint(const Rect& r, const Point& p);

// The index of the last display in list order whose rcMonitor holds p; -1 when none does.
std::int32_t LastDisplayContaining(const DisplayList& displays, const Point& p);

// A placement's rcNormalPosition may count from a work area, the grid from the screen's origin:
// normal + offset = screen, with the offset the platform gives (PlacementToScreenOffset).
Rect NormalToScreen(const Rect& normal, const Point& offset);
Rect ScreenToNormal(const Rect& screen, const Point& offset);

// ---- What the user sees of a window ---------------------------------------------------------

// How far a window's visible frame lies inside its rectangle at each edge: the invisible resize
// borders that the window system counts into the rectangle (about 7 pixels at the left, right
// and bottom on Windows 10 and 11, none under Wine and on older systems).
struct FrameBorders {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const FrameBorders& a, const FrameBorders& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const FrameBorders& a, const FrameBorders& b) { return !(a == b); }
};

// The borders between a window's rectangle and its visible frame, both in screen pixels. False
// when the frame is empty or does not lie within the rectangle: such an answer describes no
// borders, and the rectangle is to be taken as it is.
bool BordersBetween(const Rect& windowRect, const Rect& visibleFrame, FrameBorders& borders);

// A window rectangle without its borders (its visible frame), and a visible frame with them.
Rect WithoutBorders(const Rect& windowRect, const FrameBorders& borders);
Rect WithBorders(const Rect& visibleFrame, const FrameBorders& borders);

}  // namespace orv
