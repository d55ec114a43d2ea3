// Gives many windows their placements without letting slow or stopped programs hold up the
// dialog: the restore and the apply of a slot, which place many windows of other programs at
// once, hand their whole list to one CWindowPlacer. The grid's snap places only the one window
// under the held button, and itself: it asks that window's thread whether it answers
// (IsWindowResponding) and leaves the window alone when it does not, so it never waits on a
// stopped program either.
//
// A window that a placement moves onto another monitor may change DPI on the way, and then ends
// at the right position with the wrong size (placement_rules.h): it is placed a second time,
// queued behind the first, so that the second request finds it at its new DPI. Some time after
// the placements, the check (CPlacementCheck) places once more the windows that still do not
// stand where their records say.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/process_services.h"
#include "platform/session_services.h"
#include "platform/window_services.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/placement_check.h"
#include "snapshot/window_entry.h"

namespace orv {

// Asked by a run of placements whether the rest is still wanted: a layout that changes while the
// windows are being placed would send the remaining ones onto monitors that are gone.
class PlacementWatch {
  public:
    virtual ~PlacementWatch() = default;
    // Before the next window is placed, placedSoFar windows into the run (those left alone
    // count): true when the monitors
    // are no longer those of layout, the one the run's records were chosen for; the run stops
    // there.
    virtual bool LayoutLeftBefore(const DisplayList& layout, size_t placedSoFar) = 0;
};

// What a run of placements did. A run that stops leaves the requests from reached on alone: not
// placed now, nor by the check afterwards.
struct PlacementRun {
    size_t requested = 0;  // requests handed to the run
    size_t reached = 0;    // requests looked at before the run ended: all of them unless stopped
    size_t placed = 0;     // windows handed to the system (a window gone is not)
    bool stopped = false;  // the layout changed in the middle
    // Left where they are: windows on another virtual desktop, and windows of programs that
    // run as administrator while this one does not.
    size_t cloaked = 0;
    size_t elevated = 0;

    size_t NotPlaced() const { return requested - reached; }
};

// One window and the placement it is to get.
struct PlacementRequest {
    PlacementRequest() = default;
    PlacementRequest(WndHandle window, const WindowPlacement& wanted,
                     std::optional<WindowPlacement> now = std::nullopt,
                     std::optional<Rect> snapped = std::nullopt)
        : hWnd(window), placement(wanted), current(now), arrangedRect(snapped) {}

    WndHandle hWnd = 0;
    WindowPlacement placement;
    // Where the window stands now, when the caller has just read it (the walk did); empty: the
    // placer reads it.
    std::optional<WindowPlacement> current;
    // The window was snapped to a part of a monitor when it was recorded, at this rectangle
    // (screen coordinates), which its placement does not hold.
    std::optional<Rect> arrangedRect;
};

class CWindowPlacer {
  public:
    // How long the threads of the windows may take, all of them together, to answer whether
    // they run.
    static constexpr unsigned kAnswerBoundMs = 200;
    // How long, from the start, windows are placed with the waiting call; after that every
    // window gets the queued one.
    static constexpr unsigned kWaitingBudgetMs = 500;

    // trace: where the check after the placements writes its outcome while the log is on.
    CWindowPlacer(WindowServices& windows, ProcessServices& process, SessionServices& session,
                  CDiagnosticLog* trace = nullptr)
        : m_windows(windows),
          m_process(process),
          m_session(session),
          m_check(windows, session, trace) {}
    CWindowPlacer(const CWindowPlacer&) = delete;
    CWindowPlacer& operator=(const CWindowPlacer&) = delete;

    // Places the windows in list order. Every thread that owns one of them is asked once, all
    // at the same time, whether it runs. A window whose thread answered in time is placed with
    // the waiting call while the budget lasts; every other window of a running program gets
    // the queued placement, which its program carries out when it next runs, however slowly.
    // A window that no longer exists is left out. The dialog waits about kWaitingBudgetMs at
    // most, plus one waiting placement, whatever the programs do. A window that changes
    // monitor gets its placement a second time, queued; every window placed is then watched by
    // the check, whose timer (kPlacementCheckTimerId) the dialog hands to OnCheckTimer.
    // layout: the monitors the records were chosen for (the list the caller's decision read).
    // With a watch set, it is asked before the first placement and between them, and ends the
    // run as soon as the monitors are no longer those of layout.
    PlacementRun PlaceWindows(const std::vector<PlacementRequest>& requests,
                              const DisplayList& layout);
    void SetWatch(PlacementWatch* watch) { m_watch = watch; }

    void OnCheckTimer() { m_check.OnCheckTimer(); }
    void StopCheck() { m_check.Stop(); }
    // The dialog's messages get their turn between the windows of a run and of a look.
    void SetSlices(CWorkSlices* slices) {
        m_slices = slices;
        m_check.SetSlices(slices);
    }
    // The program's own dialog: placed as recorded (it may be activated), never checked.
    void SetOwnWindow(WndHandle h) {
        m_ownWindow = h;
        m_check.SetOwnWindow(h);
    }

  private:
    // What the run needs of one request's window before it is placed.
    enum class Reach { kPlace, kCloaked, kElevated, kSnappedInPlace };
    // The monitors' rectangles, for the placements that change monitor.
    std::vector<Rect> MonitorRects();
    // Whether the window of request may and must be placed. elevatedProcesses caches, for this
    // run, the processes asked about; selfElevated: this program runs elevated.
    Reach ReachOf(const PlacementRequest& request, std::uint32_t processId, bool selfElevated,
                  std::unordered_map<std::uint32_t, bool>& elevatedProcesses);
    // The first placement (waiting or queued), the second when the window changes monitor, and
    // the move to a snapped rectangle. False when the system refused it for want of rights.
    bool Place(const PlacementRequest& request, const WindowPlacement& record, bool waiting,
               bool changedMonitor);

    WindowServices& m_windows;
    ProcessServices& m_process;
    SessionServices& m_session;
    PlacementWatch* m_watch = nullptr;
    WndHandle m_ownWindow = 0;
    CWorkSlices* m_slices = nullptr;
    CPlacementCheck m_check;
};

}  // namespace orv
