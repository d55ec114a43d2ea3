// Stops a restore or an apply whose monitors change while its windows are being placed: the
// windows that remain would otherwise go onto monitors that are no longer there. The run hands
// in the layout its records were chosen for, so the comparison is with the moment of the
// decision, not with whatever the monitors were when the first window was placed.
#pragma once

#include <cstddef>

#include "snapshot/display_list.h"
#include "snapshot/window_placer.h"

namespace orv {

class CPlacementGuard : public PlacementWatch {
  public:
    // The monitors are read before the first placement and then once every this many; a change
    // signal that comes in the middle (a sent WM_DISPLAYCHANGE is handled while the placer waits
    // on another thread) makes the next placement look at once.
    static constexpr size_t kPlacementsBetweenChecks = 16;

    explicit CPlacementGuard(CDisplayList& displays) : m_displays(displays) {}
    CPlacementGuard(const CPlacementGuard&) = delete;
    CPlacementGuard& operator=(const CPlacementGuard&) = delete;

    bool LayoutLeftBefore(const DisplayList& layout, size_t placedSoFar) override;

    // A display-change signal arrived: the next placement, if any, reads the monitors.
    void NoteDisplaySignal() { m_bReadNow = true; }

  private:
    CDisplayList& m_displays;
    bool m_bReadNow = false;
};

}  // namespace orv
