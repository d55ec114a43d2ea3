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
#include "platform/process_services.h"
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

    // What the log says, once in a run, when a window could not be snapped because its program
    // runs as administrator and this one does not.
    static constexpr const char16_t* kElevatedWindowsLine =
        u"管理者権限で動いているため移動できないウインドがあります "
        u"(Orvandel を管理者として実行してください)\r\n";

    // The log, the display list and the window walk are the dialog's own: the switch-on resets
    // the log and fills the grid's lists with them.
    CGridMode(DialogServices& dialog, WindowServices& windows, SessionServices& session,
              PointerServices& pointer, PaintServices& paint, ProcessServices& processes,
              CDiagnosticLog& log, CDisplayList& displays, CWindowWalk& walk);
    CGridMode(const CGridMode&) = delete;
    CGridMode& operator=(const CGridMode&) = delete;

    // The click on check box 1038: switches on when the box is now ticked, off otherwise.
    // gridPitchSetting: the GridPitch setting in pixels.
    void OnGridModeCheck(std::int32_t gridPitchSetting);
    // A tick of the grid timer: the right-button step, then the lines again while the left
    // button is up (a window being dragged is not painted over). The first window of a run that
    // could not be snapped because it runs elevated is said in the log, when the log is on.
    void OnGridTimerTick();
    // WM_DESTROY: the timer stops, and every window repaints when lines were ever drawn.
    void OnDestroy();

    const CScreenGrid& Grid() const { return m_grid; }
    const DisplayList& GridDisplays() const { return m_gridDisplays; }
    // The windows of the last switch-on as the walk found them; with 1040 ticked, those whose
    // edges are lines: the cloaked ones left out, each at its visible frame where the system
    // reports one.
    const WindowList& GridWindows() const { return m_gridWindows; }
    TimerHandle GridTimer() const { return m_nGridTimer; }
    bool DrawGridLines() const { return m_bDrawGridLines; }
    bool GridByAppli() const { return m_bGridByAppli; }
    std::int32_t RButtonTickCount() const { return m_snapper.RButtonTickCount(); }
    // The windows of this run (or the last one) that could not be snapped because they run
    // elevated, each counted once.
    std::size_t RefusedWindowCount() const { return m_snapper.RefusedWindowCount(); }

  private:
    void SwitchOn(std::int32_t gridPitchSetting);
    void SwitchOff();
    void RepaintEverything();
    // The edges a user sees become the lines: windows on other virtual desktops are dropped,
    // the others take their visible frames.
    void TakeVisibleEdges();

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
    bool m_bRefusalLogged = false;  // in this run
};

}  // namespace orv
