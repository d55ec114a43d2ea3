// The one rule by which a rectangle is said to lie on a monitor, as MonitorFromRect has it: the
// monitor with the largest area of intersection (MonitorFromRect reference, Return value), the
// first in the system's order among equals; for a rectangle that meets none, the nearest monitor
// (MONITOR_DEFAULTTONEAREST) or the primary one (MONITOR_DEFAULTTOPRIMARY), as the caller asks.
// The placer, the Win32 layer's gauge and the fake desktop all pick monitors with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace orv {

enum class MonitorFallback { kNearest, kPrimary };

// The area that two rectangles share; 0 when they do not overlap or one is inverted.
std::int64_t IntersectionArea(const Rect& a, const Rect& b);

// The index in monitors of the monitor holding r; primaryIndex names the primary monitor for
// MonitorFallback::kPrimary. -1 without monitors (or with a primaryIndex out of range when that
// fallback is needed).
std::ptrdiff_t MonitorIndexForRect(const std::vector<Rect>& monitors, const Rect& r,
                                   MonitorFallback fallback, std::ptrdiff_t primaryIndex = 0);

}  // namespace orv
