#include "grid/grid_snapper.h"

#include "grid/grid_geometry.h"
#include "snapshot/placement_rules.h"

namespace orv {

namespace {

// A window's system menu read through the platform, one query per item.
class PlatformSystemMenu : public SystemMenuItems {
  public:
    PlatformSystemMenu(PointerServices& pointer, MenuHandle menu)
        : m_pointer(pointer), m_menu(menu) {}

    bool QueryMenuItem(std::uint32_t position, MenuTextBuffer& text, std::uint32_t& length,
                       std::uint32_t& state) override {
        return m_pointer.QueryMenuItemByPosition(m_menu, position, kMenuItemQueryMask, text.data(),
                                                 static_cast<std::uint32_t>(text.size()), length,
                                                 state);
    }

  private:
    PointerServices& m_pointer;
    MenuHandle m_menu;
};

}  // namespace

void CGridSnapper::BeginRun() {
    m_aboveThisProgram.clear();
    m_selfElevated.reset();
    m_refused.clear();
}

SnapOutcome CGridSnapper::OnGridTick(const CScreenGrid& grid) {
    if (!m_rButton.OnGridTick(m_pointer.IsButtonDownAsync(MouseButton::kRight))) {
        return SnapOutcome::kNone;
    }
    Point cursor;
    if (!m_pointer.CursorPosition(cursor)) return SnapOutcome::kNone;
    const WndHandle under = m_pointer.WindowAtPoint(cursor);
    const WndHandle top =
        TopOfParentChain(under, [this](WndHandle h) { return m_pointer.ParentOf(h); });
    if (top == 0) return SnapOutcome::kNone;
    return SnapWindow(grid, top);
}

bool CGridSnapper::IsResizable(WndHandle h) {
    const MenuHandle menu = m_pointer.SystemMenuOf(h);
    if (menu == 0) return IsResizableBySystemMenu(nullptr);
    PlatformSystemMenu items(m_pointer, menu);
    return IsResizableBySystemMenu(&items);
}

std::optional<FrameBorders> CGridSnapper::MeasureBorders(WndHandle h,
                                                         const WindowPlacement& placement) {
    // A maximised window's frame is its work area, a minimised one shows an icon: neither tells
    // the borders of the window when it is restored.
    if (ShowsMinimizedOrMaximized(placement.showCmd)) return std::nullopt;
    Rect rect;
    Rect frame;
    if (!m_windows.WindowRect(h, rect) || !m_windows.VisibleFrameRect(h, frame)) {
        return std::nullopt;
    }
    FrameBorders borders;
    if (!BordersBetween(rect, frame, borders)) return std::nullopt;
    return borders;
}

bool CGridSnapper::RunsAboveThisProgram(WndHandle h) {
    const auto known = m_aboveThisProgram.find(h);
    if (known != m_aboveThisProgram.end()) return known->second;
    if (!m_selfElevated) m_selfElevated = m_processes.SelfRunsElevated();
    bool above = false;
    if (!*m_selfElevated) {
        std::uint32_t processId = 0;
        std::uint32_t threadId = 0;
        if (!m_processes.WindowProcess(h, processId, threadId)) return false;  // gone
        above = m_processes.ProcessRunsElevated(processId);
    }
    m_aboveThisProgram.emplace(h, above);
    return above;
}

SnapOutcome CGridSnapper::Refuse(WndHandle h) {
    // Not tried again in this run: the system refuses every placement of it the same way.
    m_aboveThisProgram[h] = true;
    m_refused.insert(h);
    return SnapOutcome::kRefusedElevated;
}

SnapOutcome CGridSnapper::SnapWindow(const CScreenGrid& grid, WndHandle h) {
    // A window on another virtual desktop is not the one the user sees under the cursor, and
    // placing it could take the user to its desktop.
    if (m_windows.IsWindowCloaked(h)) return SnapOutcome::kLeftAlone;
    // Before any message is sent: user interface privilege isolation may drop the messages of
    // a program without elevation to an elevated one.
    if (RunsAboveThisProgram(h)) return Refuse(h);
    // Writing a placement waits for the window's thread: a program that stopped answering would
    // freeze the dialog for as long as the button is held.
    if (!m_windows.IsWindowResponding(h)) return SnapOutcome::kLeftAlone;
    const bool resizable = IsResizable(h);

    WindowPlacement placement;
    if (!m_windows.ReadPlacement(h, placement)) return SnapOutcome::kLeftAlone;  // gone meanwhile

    // The grid's lines count from the screen's origin, the placement in the system's own
    // coordinates: converted there and back with the offset the platform measured. When it
    // cannot tell, the offset stays (0, 0).
    SnapTarget target;
    m_windows.PlacementToScreenOffset(h, placement.rcNormalPosition, target.offset);
    const Rect fromScreen = NormalToScreen(placement.rcNormalPosition, target.offset);
    // What the user sees is snapped: the rectangle without its invisible borders.
    target.borders = MeasureBorders(h, placement).value_or(FrameBorders{});
    if (!SnapWindowRect(grid, WithoutBorders(fromScreen, target.borders), resizable,
                        target.frame)) {
        return SnapOutcome::kLeftAlone;
    }
    WindowPlacement record = placement;
    // The window keeps its state, without activation: a window that is activated comes to the
    // top, and one on another virtual desktop takes the user there. A maximised window stays
    // maximised on its monitor (SW_SHOWNA) and takes the new restore rectangle.
    record.showCmd = WithoutActivation(placement, placement, false).showCmd;
    record.rcNormalPosition =
        ScreenToNormal(WithBorders(target.frame, target.borders), target.offset);
    const PlacementAnswer answer = PlaceSnapped(grid, h, placement, record, fromScreen, target);
    if (answer == PlacementAnswer::kDenied) return Refuse(h);
    if (answer == PlacementAnswer::kGone) return SnapOutcome::kLeftAlone;
    m_windows.InvalidateArea(h, &record.rcNormalPosition, true);
    return SnapOutcome::kSnapped;
}

PlacementAnswer CGridSnapper::PlaceSnapped(const CScreenGrid& grid, WndHandle h,
                                           const WindowPlacement& before, WindowPlacement& record,
                                           const Rect& fromScreen, SnapTarget target) {
    const auto stops = [](PlacementAnswer a) {
        return a == PlacementAnswer::kDenied || a == PlacementAnswer::kGone;
    };
    PlacementAnswer answer = m_windows.ApplyPlacement(h, record);
    if (stops(answer)) return answer;
    // The window's thread answered, so the waiting call has been carried out when it returns: the
    // second one finds the window at the DPI of its new display.
    std::vector<Rect> displays;
    for (const DisplayEntry& d : grid.Displays()) displays.push_back(d.rcMonitor);
    const Rect toScreen = NormalToScreen(record.rcNormalPosition, target.offset);
    if (CrossesMonitors(displays, fromScreen, toScreen)) {
        answer = m_windows.ApplyPlacement(h, record);
        if (stops(answer)) return answer;
    }
    // Only a window shown normal stands where its lines are seen. A minimised or maximised one
    // takes its restore rectangle as given; and where the system refuses the placement, the
    // equivalent calls pass through the normal state, queued, so that reading it back meanwhile
    // would find a window in transit and place it again as a normal one.
    if (ShowsMinimizedOrMaximized(before.showCmd)) return answer;
    // A window that moved but not onto its lines adjusted itself: once more, twice at most. One
    // that has not moved at all is still to carry the placement out (the equivalent calls used
    // where the system refuses it are queued) and is not asked again.
    WindowPlacement seen = before;
    for (int pass = 0; pass < kCorrectionPasses; ++pass) {
        WindowPlacement now;
        if (!m_windows.ReadPlacement(h, now)) return PlacementAnswer::kGone;
        // The borders follow the DPI of the monitor the window stands on now: its frame goes
        // back onto the lines with the borders it has there.
        const std::optional<FrameBorders> there = MeasureBorders(h, now);
        if (there && *there != target.borders) {
            target.borders = *there;
            record.rcNormalPosition =
                ScreenToNormal(WithBorders(target.frame, target.borders), target.offset);
        }
        if (StandsAtRecord(now, record) || now == seen) return answer;
        answer = m_windows.ApplyPlacement(h, record);
        if (stops(answer)) return answer;
        seen = now;
    }
    return answer;
}

}  // namespace orv
