// Snapping the window under the cursor while the right button is held: the right-button step of
// every grid-timer tick and SnapWindow, through the platform.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "grid/grid_geometry.h"
#include "grid/grid_snap.h"
#include "grid/screen_grid.h"
#include "platform/pointer_services.h"
#include "platform/process_services.h"
#include "platform/window_services.h"

namespace orv {

// What one tick or one snap did.
enum class SnapOutcome {
    kNone,       // no snap on this tick: the button is up or not held long enough, or no window
                 // was found under the cursor
    kSnapped,    // the window was placed on the lines
    kLeftAlone,  // cloaked, not answering, gone, or its centre on no display: nothing was written
    kRefusedElevated,  // its program runs as administrator and this one does not: the system
                       // does not let this program move it, and it was left where it is
};

class CGridSnapper {
  public:
    CGridSnapper(WindowServices& windows, PointerServices& pointer, ProcessServices& processes)
        : m_windows(windows), m_pointer(pointer), m_processes(processes) {}
    CGridSnapper(const CGridSnapper&) = delete;
    CGridSnapper& operator=(const CGridSnapper&) = delete;

    // A grid-mode run starts: what was learnt of the windows' programs in the last one is
    // forgotten (a handle may belong to another window by now), and nothing counts as refused.
    void BeginRun();

    // The right-button step of one grid-timer tick: from the third consecutive tick with the
    // button down, the top-level window under the cursor is snapped.
    SnapOutcome OnGridTick(const CScreenGrid& grid);

    // Moves the window's visible frame onto the lines of the display that holds its centre:
    // each edge when its system menu offers an enabled "サイズ変更", otherwise keeping its size.
    // The invisible resize borders that the window's rectangle includes are added back for the
    // placement, so that the edges the user sees stand on the lines; where the system reports
    // no visible frame (Wine, older systems) or the window is minimised or maximised, the
    // rectangle itself is snapped. Only the normal rectangle of its placement changes, and the
    // window is not activated. A cloaked window (on another virtual desktop), a window that
    // does not answer, and one whose centre lies on no display are left alone; so is a window
    // of an elevated program while this one is not, and it is counted (RefusedWindowCount).
    // A snap that takes the window onto another display is placed twice, since the window may
    // change DPI on the way and be scaled (placement_rules.h); a window that then does not
    // stand on its lines, or whose borders there have another width, is placed once more,
    // twice at most.
    SnapOutcome SnapWindow(const CScreenGrid& grid, WndHandle h);

    // Placements that a snap may add to correct a window that does not stand on its lines.
    static constexpr int kCorrectionPasses = 2;

    std::int32_t RButtonTickCount() const { return m_rButton.Count(); }
    // The windows left alone in this run because the system does not let this program move
    // them, each counted once.
    std::size_t RefusedWindowCount() const { return m_refused.size(); }

  private:
    // Where the snap puts the window: its visible frame on the lines, with the borders it has
    // and the offset of its placement's coordinates.
    struct SnapTarget {
        Rect frame;
        FrameBorders borders;
        Point offset;
    };

    bool IsResizable(WndHandle h);
    // The window's invisible borders as it is shown now; empty when it is minimised or
    // maximised, or the system reports no visible frame for it.
    std::optional<FrameBorders> MeasureBorders(WndHandle h, const WindowPlacement& placement);
    // The window's program runs elevated while this one does not: asked once per window in a
    // run.
    bool RunsAboveThisProgram(WndHandle h);
    SnapOutcome Refuse(WndHandle h);
    // Writes the snapped placement, with the second placement and the corrections; record
    // comes back as it was placed last. kDenied or kGone as soon as a placement answers so.
    PlacementAnswer PlaceSnapped(const CScreenGrid& grid, WndHandle h,
                                 const WindowPlacement& before, WindowPlacement& record,
                                 const Rect& fromScreen, SnapTarget target);

    WindowServices& m_windows;
    PointerServices& m_pointer;
    ProcessServices& m_processes;
    RButtonTicks m_rButton;
    // For the run: whether each window asked about belongs to an elevated program while this
    // one is not, whether this one is, and the windows refused.
    std::unordered_map<WndHandle, bool> m_aboveThisProgram;
    std::optional<bool> m_selfElevated;
    std::unordered_set<WndHandle> m_refused;
};

}  // namespace orv
