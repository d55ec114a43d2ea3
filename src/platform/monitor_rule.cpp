#include "platform/monitor_rule.h"

#include <algorithm>

namespace orv {

namespace {

// How far apart two ranges lie on one axis; 0 when they overlap. Capped at 2^31, beyond which
// every monitor is as far as another, so that the sum of two squares fits in 64 bits.
std::uint64_t AxisGap(std::int64_t lo, std::int64_t hi, std::int64_t monitorLo,
                      std::int64_t monitorHi) {
    constexpr std::int64_t kFar = std::int64_t{1} << 31;
    std::int64_t gap = 0;
    if (hi <= monitorLo) {
        gap = monitorLo - hi;
    } else if (lo >= monitorHi) {
        gap = lo - monitorHi;
    }
    return static_cast<std::uint64_t>(std::min(gap, kFar));
}

}  // namespace

std::int64_t IntersectionArea(const Rect& a, const Rect& b) {
    const std::int64_t width = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t height = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

std::ptrdiff_t MonitorIndexForRect(const std::vector<Rect>& monitors, const Rect& r,
                                   MonitorFallback fallback, std::ptrdiff_t primaryIndex) {
    std::ptrdiff_t best = -1;
    std::int64_t bestArea = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t area = IntersectionArea(r, monitors[i]);
        if (area > bestArea) {
            best = static_cast<std::ptrdiff_t>(i);
            bestArea = area;
        }
    }
    if (best >= 0) return best;
    if (fallback == MonitorFallback::kPrimary) {
        const bool known =
            primaryIndex >= 0 && static_cast<std::size_t>(primaryIndex) < monitors.size();
        return known ? primaryIndex : -1;
    }
    // The nearest: the smallest distance between the rectangles, the gaps on the two axes taken
    // as the sides of a right triangle.
    std::uint64_t bestDistance = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Rect& m = monitors[i];
        const std::uint64_t dx = AxisGap(r.left, r.right, m.left, m.right);
        const std::uint64_t dy = AxisGap(r.top, r.bottom, m.top, m.bottom);
        const std::uint64_t distance = dx * dx + dy * dy;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<std::ptrdiff_t>(i);
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace orv
