// The grid mode, switched by check box 1038: a fresh grid built from the monitors and windows of
// the moment, the grid timer whose ticks snap the window under the held right button and paint
// the lines again, and the wiping of the lines when the mode ends or the dialog goes.
#pragma once

#include <cstdint>

#include "common/timer_ids.h"
#include "grid/grid_drawing.h"
#include "grid/grid_snapper.h"
#include "grid/screen_grid.h"
#include "platform/dialog_services.h"
#include "platform/paint_services.h"
#include "platform/pointer_services.h"
#include "platform/session_services.h"
#include "platform/window_services.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/display_list.h"
#include "snapshot/window_entry.h"
#include "snapshot/window_enumeration.h"

namespace orv {

class CGridMode {
  public:
    // The timer's id is kGridTimerId of the dialog's one list.
    static constexpr unsigned kGridTimerPeriodMs = 100;

    // The log, the display list and the window walk are the dialog's own: the switch-on resets
    // the log and fills the grid's lists with them.
    CGridMode(DialogServices& dialog, WindowServices& windows, SessionServices& session,
              PointerServices& pointer, PaintServices& paint, CDiagnosticLog& log,
              CDisplayList& displays, CWindowWalk& walk);
    CGridMode(const CGridMode&) = delete;
    CGridMode& operator=(const CGridMode&) = delete;

    // The click on check box 1038: switches on when the box is now ticked, off otherwise.
    // gridPitchSetting: the GridPitch setting in pixels.
    void OnGridModeCheck(std::int32_t gridPitchSetting);
    // A tick of the grid timer: the right-button step, then the lines again while the left
    // button is up (a window being dragged is not painted over).
    void OnGridTimerTick();
    // WM_DESTROY: the timer stops, and every window repaints when lines were ever drawn.
    void OnDestroy();

    const CScreenGrid& Grid() const { return m_grid; }
    const DisplayList& GridDisplays() const { return m_gridDisplays; }
    const WindowList& GridWindows() const { return m_gridWindows; }
    TimerHandle GridTimer() const { return m_nGridTimer; }
    bool DrawGridLines() const { return m_bDrawGridLines; }
    bool GridByAppli() const { return m_bGridByAppli; }
    std::int32_t RButtonTickCount() const { return m_snapper.RButtonTickCount(); }

  private:
    void SwitchOn(std::int32_t gridPitchSetting);
    void SwitchOff();
    void RepaintEverything();

    DialogServices& m_dialog;
    WindowServices& m_windows;
    SessionServices& m_session;
    PointerServices& m_pointer;
    PaintServices& m_paint;
    CDiagnosticLog& m_log;
    CDisplayList& m_displays;
    CWindowWalk& m_walk;

    DisplayList m_gridDisplays;
    WindowList m_gridWindows;
    CScreenGrid m_grid;  // keeps pointers to the two lists above
    CGridSnapper m_snapper;
    TimerHandle m_nGridTimer = 0;
    bool m_bDrawGridLines = false;
    bool m_bGridByAppli = false;
};

}  // namespace orv
