// The mouse of the fake desktop, the windows under it with their parent chains, system menus and
// work areas.
#include "fake/fake_desktop.h"

#include <utility>

namespace orv {

namespace {

bool Holds(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

WndHandle FakeDesktop::addChildWindow(WndHandle parent, const Rect& rect) {
    while (exists(m_nextChild) || m_children.count(m_nextChild) != 0) m_nextChild += 0x14;
    const WndHandle h = m_nextChild;
    m_nextChild += 0x14;
    m_children[h] = FakeChild{parent, rect};
    return h;
}

void FakeDesktop::setSystemMenu(WndHandle h, std::vector<FakeMenuEntry> entries) {
    auto known = m_menuOfWindow.find(h);
    const MenuHandle menu = known != m_menuOfWindow.end() ? known->second : m_nextMenu++;
    m_menuOfWindow[h] = menu;
    m_menus[menu] = std::move(entries);
}

WndHandle FakeDesktop::deepestChildAt(WndHandle h, Point pt) const {
    for (const auto& entry : m_children) {
        if (entry.second.parent == h && Holds(entry.second.rect, pt)) {
            return deepestChildAt(entry.first, pt);
        }
    }
    if (h == m_dialog) {
        for (const auto& entry : m_controls) {
            if (Holds(entry.second.screenRect, pt)) return entry.second.handle;
        }
    }
    return h;
}

// ---- Platform: pointer --------------------------------------------------------------------------

bool FakeDesktop::IsButtonDownAsync(MouseButton button) {
    tally(PlatformCall::kIsButtonDownAsync);
    return button == MouseButton::kRight ? rightButtonDown : leftButtonDown;
}

bool FakeDesktop::CursorPosition(Point& out) {
    tally(PlatformCall::kCursorPosition);
    if (cursorUnreadable) return false;
    out = cursor;
    return true;
}

WndHandle FakeDesktop::WindowAtPoint(Point pt) {
    tally(PlatformCall::kWindowAtPoint);
    for (WndHandle h : m_zOrder) {
        const FakeWindow* w = window(h);
        if (w == nullptr || !w->visible || w->state == FakeShowState::Minimized) continue;
        if (Holds(currentWindowRect(h), pt)) return deepestChildAt(h, pt);
    }
    return DesktopWindow();
}

WndHandle FakeDesktop::ParentOf(WndHandle h) {
    tally(PlatformCall::kParentOf);
    const auto child = m_children.find(h);
    if (child != m_children.end()) return child->second.parent;
    if (controlByHandle(h) != nullptr) return m_dialog;
    return 0;
}

MenuHandle FakeDesktop::SystemMenuOf(WndHandle h) {
    tally(PlatformCall::kSystemMenuOf);
    const auto menu = m_menuOfWindow.find(h);
    return menu != m_menuOfWindow.end() && exists(h) ? menu->second : 0;
}

bool FakeDesktop::QueryMenuItemByPosition(MenuHandle menu, std::uint32_t position,
                                          std::uint32_t mask, char16_t* text,
                                          std::uint32_t capacity, std::uint32_t& length,
                                          std::uint32_t& state) {
    tally(PlatformCall::kQueryMenuItemByPosition);
    lastMenuQueryMask = mask;
    const auto entries = m_menus.find(menu);
    if (entries == m_menus.end()) return false;
    return QueryFakeMenuEntry(entries->second, position, text, capacity, length, state);
}

// ---- Platform: work areas -------------------------------------------------------------------

Rect FakeDesktop::PrimaryWorkArea() {
    tally(PlatformCall::kPrimaryWorkArea);
    const MonitorHandle primary = primaryMonitor();
    for (const FakeMonitor& m : m_monitors) {
        if (m.handle == primary) return m.workArea;
    }
    return Rect{};
}

bool FakeDesktop::MonitorWorkArea(MonitorHandle monitor, Rect& out) {
    tally(PlatformCall::kMonitorWorkArea);
    for (const FakeMonitor& m : m_monitors) {
        if (m.handle == monitor) {
            out = m.workArea;
            return true;
        }
    }
    return false;
}

namespace {

// This desktop's monitors as the Win32 layer's placement rule asks for them.
class FakeGapMonitors final : public GapMonitors {
  public:
    explicit FakeGapMonitors(std::function<const FakeMonitor*(const Rect&)> holding,
                             const std::vector<FakeMonitor>& all)
        : m_holding(std::move(holding)), m_all(all) {}
    bool MonitorHolding(const Rect& screen, GapMonitor& out) override {
        const FakeMonitor* m = m_holding(screen);
        if (m == nullptr) return false;
        out = GapMonitor{m->handle, m->rect, m->workArea};
        return true;
    }
    void ListMonitors(std::vector<GapMonitor>& out) override {
        out.clear();
        for (const FakeMonitor& m : m_all) out.push_back(GapMonitor{m.handle, m.rect, m.workArea});
    }

  private:
    std::function<const FakeMonitor*(const Rect&)> m_holding;
    const std::vector<FakeMonitor>& m_all;
};

}  // namespace

// What the Win32 layer answers: its own rule (platform/placement_gap_cache.h) over this desktop's
// monitors, the scene's convention standing for what its gauge measures on each monitor.
bool FakeDesktop::PlacementToScreenOffset(WndHandle h, const Rect& normal, Point& offset) {
    tally(PlatformCall::kPlacementToScreenOffset);
    offset = Point{0, 0};
    const FakeWindow* w = window(h);
    if (w == nullptr || m_monitors.empty()) return false;
    FakeGapMonitors monitors([this](const Rect& r) { return monitorHolding(r); }, m_monitors);
    const auto gapOf = [this](const GapMonitor& m) {
        const GapAnswer answer = m_placementGaps.GapOf(m, [this, &m](Point& gap) {
            if (placementMeasurementFails) return false;
            gap =
                placementConvention == FakePlacementConvention::Wine ? Point{0, 0} : WorkAreaGap(m);
            return true;
        });
        if (answer.firstFailure && m_failureTrace != nullptr) {
            m_failureTrace->TraceFailure(u"gap not measured\r\n");
        }
        return answer.gap;
    };
    const Rect current = currentWindowRect(h);
    return NormalToScreenOffset(
        monitors, normal, w->state == FakeShowState::Normal ? &current : nullptr, gapOf, offset);
}

}  // namespace orv
