#include "grid/grid_mode.h"

#include "common/control_ids.h"
#include "grid/grid_geometry.h"

namespace orv {

CGridMode::CGridMode(DialogServices& dialog, WindowServices& windows, SessionServices& session,
                     PointerServices& pointer, PaintServices& paint, ProcessServices& processes,
                     CDiagnosticLog& log, CDisplayList& displays, CWindowWalk& walk)
    : m_dialog(dialog),
      m_windows(windows),
      m_session(session),
      m_pointer(pointer),
      m_paint(paint),
      m_log(log),
      m_displays(displays),
      m_walk(walk),
      m_snapper(windows, pointer, processes) {}

void CGridMode::OnGridModeCheck(std::int32_t gridPitchSetting) {
    if (m_dialog.ButtonCheckState(kIdGridMode) != 0) {
        SwitchOn(gridPitchSetting);
    } else {
        SwitchOff();
    }
}

void CGridMode::SwitchOn(std::int32_t gridPitchSetting) {
    {
        CDiagnosticLog::Batch batch(m_log);
        m_log.ResetLog();
        m_gridDisplays.clear();
        m_gridWindows.clear();
        m_displays.BuildDisplayList(m_gridDisplays);
        m_walk.EnumerateWindows(m_gridWindows);
    }
    // 1039 and 1040 count as they are now, until the mode is switched on again.
    m_bGridByAppli = m_dialog.ButtonCheckState(kIdGridByAppli) != 0;
    m_bDrawGridLines = m_dialog.ButtonCheckState(kIdDrawGridLines) != 0;
    if (m_bGridByAppli) TakeVisibleEdges();
    m_snapper.BeginRun();
    m_bRefusalLogged = false;

    const GridParams params{GridPitchFor(gridPitchSetting, m_bGridByAppli), m_bGridByAppli};
    m_grid.BuildGrid(m_gridDisplays, m_gridWindows, params, m_windows.PrimaryWorkArea());
    if (m_bDrawGridLines) DrawGrid(m_paint, m_grid, GridDrawMethod::kLineStrips);
    m_nGridTimer = m_session.StartTimer(kGridTimerId, kGridTimerPeriodMs);
}

void CGridMode::SwitchOff() {
    if (m_nGridTimer != 0) m_session.StopTimer(m_nGridTimer);
    m_nGridTimer = 0;
    if (m_bDrawGridLines) RepaintEverything();
}

// The rectangle of a window on Windows 10 and 11 includes invisible resize borders; its edges
// would put lines where the user sees none, and two windows snapped against each other would
// stand apart by both borders.
void CGridMode::TakeVisibleEdges() {
    WindowList shown;
    shown.reserve(m_gridWindows.size());
    for (WindowEntry& window : m_gridWindows) {
        if (m_windows.IsWindowCloaked(window.hWnd)) continue;
        Rect frame;
        FrameBorders borders;
        // A minimised window is an icon on no display either way.
        if (!window.isIconic && m_windows.VisibleFrameRect(window.hWnd, frame) &&
            BordersBetween(window.windowRect, frame, borders)) {
            window.windowRect = frame;
        }
        shown.push_back(std::move(window));
    }
    m_gridWindows = std::move(shown);
}

void CGridMode::OnGridTimerTick() {
    const SnapOutcome outcome = m_snapper.OnGridTick(m_grid);
    if (outcome == SnapOutcome::kRefusedElevated && !m_bRefusalLogged && m_log.IsEnabled()) {
        m_log.AppendLog(kElevatedWindowsLine);
        m_bRefusalLogged = true;
    }
    if (m_bDrawGridLines && !m_pointer.IsButtonDownAsync(MouseButton::kLeft)) {
        DrawGrid(m_paint, m_grid, GridDrawMethod::kLineStrips);
    }
}

void CGridMode::OnDestroy() {
    if (m_nGridTimer != 0) m_session.StopTimer(m_nGridTimer);
    m_nGridTimer = 0;
    // The flag outlives the switch-off: lines drawn in an earlier round are wiped as well.
    if (m_bDrawGridLines) RepaintEverything();
}

// The lines lie over other programs' windows; only their own repaint wipes them.
void CGridMode::RepaintEverything() {
    m_windows.InvalidateArea(0, nullptr, true);
}

}  // namespace orv
