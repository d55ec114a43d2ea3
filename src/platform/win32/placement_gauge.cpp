// Measuring the gap between a placement's normal rectangle and the screen (see the header for
// the rule and its sources).
#include "platform/win32/placement_gauge.h"

#include <algorithm>
#include <cstdint>

#include "platform/monitor_rule.h"
#include "platform/win32/convert.h"

namespace orv::win32 {

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

LONG Width(const RECT& r) {
    return r.right - r.left;
}
LONG Height(const RECT& r) {
    return r.bottom - r.top;
}

WString PointText(Point p) {
    return u"(" + DecimalOf(p.x) + u"," + DecimalOf(p.y) + u")";
}

bool MonitorOf(HMONITOR handle, GapMonitor& out) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (handle == nullptr || !::GetMonitorInfoW(handle, &info)) return false;
    out = GapMonitor{FromHmonitor(handle), FromRect(info.rcMonitor), FromRect(info.rcWork)};
    return true;
}

BOOL CALLBACK CollectMonitor(HMONITOR handle, HDC, LPRECT, LPARAM list) {
    GapMonitor monitor;
    if (MonitorOf(handle, monitor)) {
        reinterpret_cast<std::vector<GapMonitor>*>(list)->push_back(monitor);
    }
    return TRUE;
}

// The monitors as the system picks them for a placement (placement_gauge.h has the rule).
class SystemMonitors final : public GapMonitors {
  public:
    bool MonitorHolding(const Rect& screen, GapMonitor& out) override {
        const RECT rect = ToRect(screen);
        return MonitorOf(::MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY), out);
    }
    void ListMonitors(std::vector<GapMonitor>& out) override {
        out.clear();
        ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&out));
    }
};

}  // namespace

// The monitors the gauge keeps, picked for a rectangle by the rule MonitorFromRect documents
// (the largest area of intersection; the first in the system's order among equals), the primary
// one when the rectangle meets none, as MONITOR_DEFAULTTOPRIMARY asks.
class KnownMonitors final : public GapMonitors {
  public:
    explicit KnownMonitors(PlacementGauge& gauge) : m_list(gauge.Monitors()) {
        m_primary = gauge.PrimaryMonitor();
    }
    bool MonitorHolding(const Rect& screen, GapMonitor& out) override {
        std::vector<Rect> rects;
        rects.reserve(m_list.size());
        std::ptrdiff_t primaryIndex = -1;
        for (const GapMonitor& m : m_list) {
            if (m.handle == m_primary) primaryIndex = static_cast<std::ptrdiff_t>(rects.size());
            rects.push_back(m.monitorRect);
        }
        const std::ptrdiff_t index =
            MonitorIndexForRect(rects, screen, MonitorFallback::kPrimary, primaryIndex);
        if (index < 0) return false;
        out = m_list[static_cast<std::size_t>(index)];
        return true;
    }
    void ListMonitors(std::vector<GapMonitor>& out) override { out = m_list; }

  private:
    const std::vector<GapMonitor>& m_list;
    MonitorHandle m_primary = 0;
};

namespace {

struct MonitorCollection {
    std::vector<GapMonitor>* list;
    MonitorHandle* primary;
};

BOOL CALLBACK CollectMonitorAndPrimary(HMONITOR handle, HDC, LPRECT, LPARAM collection) {
    auto* into = reinterpret_cast<MonitorCollection*>(collection);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (handle == nullptr || !::GetMonitorInfoW(handle, &info)) return TRUE;
    into->list->push_back(
        GapMonitor{FromHmonitor(handle), FromRect(info.rcMonitor), FromRect(info.rcWork)});
    if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) *into->primary = FromHmonitor(handle);
    return TRUE;
}

}  // namespace

const std::vector<GapMonitor>& PlacementGauge::Monitors() {
    const ULONGLONG now = ::GetTickCount64();
    if (m_monitorsKnown && now - m_monitorsReadAt < kMonitorListLifeMs) return m_monitors;
    m_monitors.clear();
    m_primaryMonitor = 0;
    MonitorCollection collection{&m_monitors, &m_primaryMonitor};
    ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitorAndPrimary,
                          reinterpret_cast<LPARAM>(&collection));
    m_monitorsKnown = true;
    m_monitorsReadAt = now;
    return m_monitors;
}

bool PlacementGauge::IsAsMade() const {
    HWND window = m_window.get();
    if (!::IsWindow(window)) return false;
    RECT rect{};
    return ::GetAncestor(window, GA_PARENT) == ::GetDesktopWindow() &&
           ::GetWindow(window, GW_OWNER) == nullptr &&
           ::GetWindowLongPtrW(window, GWL_STYLE) == m_style &&
           ::GetWindowLongPtrW(window, GWL_EXSTYLE) == m_exStyle && !::IsWindowVisible(window) &&
           ::GetWindowTextLengthW(window) == 0 && ::GetWindowRect(window, &rect) &&
           SameRect(rect, m_rect);
}

bool PlacementGauge::EnsureWindow() {
    if (m_window) {
        if (IsAsMade()) return true;
        // Changed by another program (its parent, its style, shown, titled, moved): a window in
        // that state would measure the change, not the system. The thread that made it can
        // destroy it whoever its parent is now; told not to notify that parent first, so that a
        // parent whose thread stopped answering cannot hold the destruction.
        HWND changed = m_window.get();
        if (::IsWindow(changed)) {
            ::SetWindowLongPtrW(changed, GWL_EXSTYLE,
                                ::GetWindowLongPtrW(changed, GWL_EXSTYLE) | WS_EX_NOPARENTNOTIFY);
            m_window.reset();
        } else {
            m_window.release();
        }
    }
    if (!m_class) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = m_instance;
        windowClass.lpszClassName = kWindowClassName;
        m_class = UniqueWindowClass(::RegisterClassExW(&windowClass), m_instance);
        if (!m_class) return false;
    }
    // A popup without WS_VISIBLE: top-level and not a tool window, so its placement follows the
    // rule of the other programs' windows; untitled and never shown.
    m_window.reset(::CreateWindowExW(0, m_class.name(), nullptr, WS_POPUP, 0, 0, 1, 1, nullptr,
                                     nullptr, m_instance, nullptr));
    if (!m_window) return false;
    m_style = ::GetWindowLongPtrW(m_window.get(), GWL_STYLE);
    m_exStyle = ::GetWindowLongPtrW(m_window.get(), GWL_EXSTYLE);
    return ::GetWindowRect(m_window.get(), &m_rect) != FALSE;
}

bool PlacementGauge::Measure(const GapMonitor& monitor, Point& gap) {
    if (!EnsureWindow()) return false;

    // A small rectangle in the middle of the work area, shifted back by the work area's gap:
    // where the system counts from the work area it lands in the middle of it, where it counts
    // from the screen it lands that gap up and to the left, inside the monitor either way.
    const RECT work = ToRect(monitor.workArea);
    const Point bar = WorkAreaGap(monitor);
    const LONG width = std::max<LONG>(1, std::min<LONG>(160, Width(work) / 2));
    const LONG height = std::max<LONG>(1, std::min<LONG>(120, Height(work) / 2));
    RECT normal{};
    normal.left = work.left + (Width(work) - width) / 2 - bar.x;
    normal.top = work.top + (Height(work) - height) / 2 - bar.y;
    normal.right = normal.left + width;
    normal.bottom = normal.top + height;

    WINDOWPLACEMENT placed{};
    placed.length = sizeof(placed);
    placed.showCmd = SW_HIDE;
    placed.ptMinPosition = POINT{-1, -1};
    placed.ptMaxPosition = POINT{-1, -1};
    placed.rcNormalPosition = normal;
    if (!::SetWindowPlacement(m_window.get(), &placed)) return false;

    RECT screen{};
    if (!::GetWindowRect(m_window.get(), &screen)) return false;
    m_rect = screen;
    // Changed meanwhile by another program: this measurement counts for nothing, and the window
    // is made again at the next one.
    if (!IsAsMade()) return false;
    // The system moved the window as a whole, onto the monitor measured.
    if (Width(screen) != width || Height(screen) != height) return false;
    GapMonitor holder;
    const Rect onScreen = FromRect(screen);
    if (!SystemMonitors().MonitorHolding(onScreen, holder) || holder.handle != monitor.handle) {
        return false;
    }

    // Reading the placement back gives the rectangle that was set: the two directions agree.
    WINDOWPLACEMENT read{};
    read.length = sizeof(read);
    if (!::GetWindowPlacement(m_window.get(), &read) || !SameRect(read.rcNormalPosition, normal)) {
        return false;
    }
    gap = Point{screen.left - normal.left, screen.top - normal.top};
    return true;
}

void PlacementGauge::Report(const GapMonitor& monitor, const GapAnswer& answer) const {
    if (!m_report) return;
    const WString subject =
        u" hMonitor=" + DecimalOf(HandleForLog(monitor.handle)) + u" 差=" + PointText(answer.gap);
    if (answer.source == GapSource::kDiscarded) {
        m_report(u"配置の基準の測定値 " + PointText(answer.discarded) + u" を破棄しました" +
                 subject + u"\r\n");
    } else {
        m_report(u"配置の基準を測れませんでした" + subject + u"\r\n");
    }
}

bool PlacementGauge::NormalToScreenOffset(HWND window, const RECT& normal, POINT& offset) {
    offset = POINT{0, 0};
    if (!::IsWindow(window)) return false;
    if ((::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0) return true;

    // Where the window stands now, when that is its normal rectangle: a window the placement
    // leaves where it is reads back as it stands.
    RECT now{};
    const bool standsNormal =
        !::IsIconic(window) && !::IsZoomed(window) && ::GetWindowRect(window, &now);
    const Rect current = FromRect(now);

    KnownMonitors monitors(*this);
    const auto gapOf = [this](const GapMonitor& monitor) {
        const GapAnswer answer =
            m_gaps.GapOf(monitor, [this, &monitor](Point& gap) { return Measure(monitor, gap); });
        if (answer.firstFailure) Report(monitor, answer);
        return answer.gap;
    };
    Point gap;
    const bool known = orv::NormalToScreenOffset(monitors, FromRect(normal),
                                                 standsNormal ? &current : nullptr, gapOf, gap);
    offset = ToPoint(gap);
    return known;
}

}  // namespace orv::win32
