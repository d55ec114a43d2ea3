#include "snapshot/placement_rules.h"

#include <algorithm>
#include <cstdint>

namespace orv {

namespace {

enum class ShownAs { Normal, Minimized, Maximized, LeftToTheWindow };

ShownAs ShownAsOf(std::uint32_t showCmd) {
    switch (showCmd) {
        case kSwShowNormal:
        case kSwShowNoActivate:
            return ShownAs::Normal;
        case kSwShowMinimized:
        case kSwMinimize:
        case kSwShowMinNoActive:
            return ShownAs::Minimized;
        case kSwShowMaximized:
            return ShownAs::Maximized;
        default:
            return ShownAs::LeftToTheWindow;
    }
}

std::int64_t OverlapArea(const Rect& a, const Rect& b) {
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// How far apart two ranges lie on one axis; 0 when they overlap.
std::int64_t AxisGap(std::int64_t lo, std::int64_t hi, std::int64_t monitorLo,
                     std::int64_t monitorHi) {
    if (hi <= monitorLo) return monitorLo - hi + 1;
    if (lo >= monitorHi) return lo - monitorHi + 1;
    return 0;
}

}  // namespace

std::ptrdiff_t MonitorHoldingRect(const std::vector<Rect>& monitors, const Rect& r) {
    std::ptrdiff_t best = -1;
    std::int64_t bestArea = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t area = OverlapArea(r, monitors[i]);
        if (area > bestArea) {
            best = static_cast<std::ptrdiff_t>(i);
            bestArea = area;
        }
    }
    if (best >= 0) return best;
    std::int64_t bestDistance = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Rect& m = monitors[i];
        const std::int64_t dx = AxisGap(r.left, r.right, m.left, m.right);
        const std::int64_t dy = AxisGap(r.top, r.bottom, m.top, m.bottom);
        const std::int64_t distance = dx + dy;  // 32-bit coordinates: no overflow
        if (best < 0 || distance < bestDistance) {
            best = static_cast<std::ptrdiff_t>(i);
            bestDistance = distance;
        }
    }
    return best;
}

bool CrossesMonitors(const std::vector<Rect>& monitors, const Rect& from, const Rect& to) {
    return MonitorHoldingRect(monitors, from) != MonitorHoldingRect(monitors, to);
}

bool StandsAtRecord(const WindowPlacement& now, const WindowPlacement& record) {
    const ShownAs expected = ShownAsOf(record.showCmd);
    const ShownAs shown = ShownAsOf(now.showCmd);
    if (expected != ShownAs::LeftToTheWindow && shown != expected) return false;
    if (shown == ShownAs::Normal && now.rcNormalPosition != record.rcNormalPosition) return false;
    return true;
}

}  // namespace orv
