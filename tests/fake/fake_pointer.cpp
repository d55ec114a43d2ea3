// The mouse of the fake desktop, the windows under it with their parent chains, system menus and
// work areas.
#include "fake/fake_desktop.h"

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
    tally("IsButtonDownAsync");
    return button == MouseButton::kRight ? rightButtonDown : leftButtonDown;
}

bool FakeDesktop::CursorPosition(Point& out) {
    tally("CursorPosition");
    if (cursorUnreadable) return false;
    out = cursor;
    return true;
}

WndHandle FakeDesktop::WindowAtPoint(Point pt) {
    tally("WindowAtPoint");
    for (WndHandle h : m_zOrder) {
        const FakeWindow* w = window(h);
        if (w == nullptr || !w->visible || w->state == FakeShowState::Minimized) continue;
        if (Holds(currentWindowRect(h), pt)) return deepestChildAt(h, pt);
    }
    return DesktopWindow();
}

WndHandle FakeDesktop::ParentOf(WndHandle h) {
    tally("ParentOf");
    const auto child = m_children.find(h);
    if (child != m_children.end()) return child->second.parent;
    if (controlByHandle(h) != nullptr) return m_dialog;
    return 0;
}

MenuHandle FakeDesktop::SystemMenuOf(WndHandle h) {
    tally("SystemMenuOf");
    const auto menu = m_menuOfWindow.find(h);
    return menu != m_menuOfWindow.end() && exists(h) ? menu->second : 0;
}

bool FakeDesktop::QueryMenuItemByPosition(MenuHandle menu, std::uint32_t position,
                                          std::uint32_t mask, char16_t* text,
                                          std::uint32_t capacity, std::uint32_t& length,
                                          std::uint32_t& state) {
    tally("QueryMenuItemByPosition");
    lastMenuQueryMask = mask;
    const auto entries = m_menus.find(menu);
    if (entries == m_menus.end()) return false;
    return QueryFakeMenuEntry(entries->second, position, text, capacity, length, state);
}

// ---- Platform: work areas -------------------------------------------------------------------

Rect FakeDesktop::PrimaryWorkArea() {
    tally("PrimaryWorkArea");
    const MonitorHandle primary = primaryMonitor();
    for (const FakeMonitor& m : m_monitors) {
        if (m.handle == primary) return m.workArea;
    }
    return Rect{};
}

bool FakeDesktop::PlacementToScreenOffset(WndHandle h, const Rect& normal, Point& offset) {
    tally("PlacementToScreenOffset");
    offset = Point{0, 0};
    if (!exists(h) || m_monitors.empty()) return false;
    offset = placementOffset(normal);
    return true;
}

}  // namespace orv
