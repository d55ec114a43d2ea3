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

}  // namespace orv
