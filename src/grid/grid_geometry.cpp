#include "grid/grid_geometry.h"

#include <limits>

namespace orv {

std::int32_t SaturateToInt32(std::int64_t value) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (value < kMin) return static_cast<std::int32_t>(kMin);
    if (value > kMax) return static_cast<std::int32_t>(kMax);
    return static_cast<std::int32_t>(value);
}

Point RectCentre(const Rect& r) {
    // C++ division truncates toward zero; the half of two 32-bit values always fits 32 bits.
    const std::int64_t x = (static_cast<std::int64_t>(r.left) + r.right) / 2;
    const std::int64_t y = (static_cast<std::int64_t>(r.top) + r.bottom) / 2;
    return Point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

bool RectContainsPoint(const Rect& r, const Point& p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

std::int32_t LastDisplayContaining(const DisplayList& displays, const Point& p) {
    std::int32_t found = -1;
    for (size_t i = 0; i < displays.size(); ++i) {
        if (RectContainsPoint(displays[i].rcMonitor, p)) found = static_cast<std::int32_t>(i);
    }
    return found;
}

static Rect Shifted(const Rect& r, std::int64_t dx, std::int64_t dy) {
    return Rect{SaturateToInt32(r.left + dx), SaturateToInt32(r.top + dy),
                SaturateToInt32(r.right + dx), SaturateToInt32(r.bottom + dy)};
}

Rect NormalToScreen(const Rect& normal, const Point& offset) {
    return Shifted(normal, offset.x, offset.y);
}

Rect ScreenToNormal(const Rect& screen, const Point& offset) {
    return Shifted(screen, -static_cast<std::int64_t>(offset.x),
                   -static_cast<std::int64_t>(offset.y));
}

bool BordersBetween(const Rect& windowRect, const Rect& visibleFrame, FrameBorders& borders) {
    const Rect& r = windowRect;
    const Rect& f = visibleFrame;
    if (f.left >= f.right || f.top >= f.bottom) return false;
    if (f.left < r.left || f.top < r.top || f.right > r.right || f.bottom > r.bottom) return false;
    // Each difference lies between 0 and the rectangle's extent, which a 64-bit sum holds.
    borders.left = SaturateToInt32(std::int64_t{f.left} - r.left);
    borders.top = SaturateToInt32(std::int64_t{f.top} - r.top);
    borders.right = SaturateToInt32(std::int64_t{r.right} - f.right);
    borders.bottom = SaturateToInt32(std::int64_t{r.bottom} - f.bottom);
    return true;
}

Rect WithoutBorders(const Rect& windowRect, const FrameBorders& borders) {
    const Rect& r = windowRect;
    return Rect{SaturateToInt32(std::int64_t{r.left} + borders.left),
                SaturateToInt32(std::int64_t{r.top} + borders.top),
                SaturateToInt32(std::int64_t{r.right} - borders.right),
                SaturateToInt32(std::int64_t{r.bottom} - borders.bottom)};
}

Rect WithBorders(const Rect& visibleFrame, const FrameBorders& borders) {
    const Rect& f = visibleFrame;
    return Rect{SaturateToInt32(std::int64_t{f.left} - borders.left),
                SaturateToInt32(std::int64_t{f.top} - borders.top),
                SaturateToInt32(std::int64_t{f.right} + borders.right),
                SaturateToInt32(std::int64_t{f.bottom} + borders.bottom)};
}

}  // namespace orv
