#include "snapshot/placement_rules.h"

#include <cstdint>

#include "platform/monitor_rule.h"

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

}  // namespace

bool CrossesMonitors(const std::vector<Rect>& monitors, const Rect& from, const Rect& to) {
    return MonitorIndexForRect(monitors, from, MonitorFallback::kNearest) !=
           MonitorIndexForRect(monitors, to, MonitorFallback::kNearest);
}

WindowPlacement WithoutActivation(const WindowPlacement& record, const WindowPlacement& now,
                                  bool changesMonitor) {
    WindowPlacement quiet = record;
    switch (record.showCmd) {
        case kSwShowNormal:
        case kSwRestore:
            quiet.showCmd = kSwShowNoActivate;
            break;
        case kSwShowMinimized:
        case kSwMinimize:
            quiet.showCmd = kSwShowMinNoActive;
            break;
        case kSwShow:
            quiet.showCmd = kSwShowNa;
            break;
        case kSwShowMaximized:
            if (ShownAsOf(now.showCmd) == ShownAs::Maximized && !changesMonitor) {
                quiet.showCmd = kSwShowNa;
            }
            break;
        default:
            break;
    }
    return quiet;
}

PlacementDrift DriftOf(const WindowPlacement& now, const WindowPlacement& record,
                       const WindowPlacement& before, bool changedMonitor) {
    if (now == before) return PlacementDrift::kWaiting;
    if (!changedMonitor) return PlacementDrift::kChangedSince;
    const ShownAs expected = ShownAsOf(record.showCmd);
    const bool normalAsRecorded =
        ShownAsOf(now.showCmd) == ShownAs::Normal &&
        (expected == ShownAs::Normal || expected == ShownAs::LeftToTheWindow);
    const Rect& r = now.rcNormalPosition;
    const Rect& wanted = record.rcNormalPosition;
    if (normalAsRecorded && r.left == wanted.left && r.top == wanted.top) {
        return PlacementDrift::kRescaled;
    }
    return PlacementDrift::kChangedSince;
}

bool StandsAtRecord(const WindowPlacement& now, const WindowPlacement& record) {
    const ShownAs expected = ShownAsOf(record.showCmd);
    const ShownAs shown = ShownAsOf(now.showCmd);
    if (expected != ShownAs::LeftToTheWindow && shown != expected) return false;
    if (shown == ShownAs::Normal && now.rcNormalPosition != record.rcNormalPosition) return false;
    return true;
}

}  // namespace orv
