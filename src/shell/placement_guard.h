// Stops a restore or an apply whose monitors change while its windows are being placed: the
// windows that remain would otherwise go onto monitors that are no longer there.
#pragma once

#include <cstddef>

#include "snapshot/diagnostic_log.h"
#include "snapshot/display_list.h"
#include "snapshot/window_placer.h"

namespace orv {

class CPlacementGuard : public PlacementWatch {
  public:
    // Between two looks at the monitors, this many windows are placed; a change signal that
    // comes in the middle (a sent WM_DISPLAYCHANGE is handled while the placer waits on another
    // thread) makes the next placement look at once.
    static constexpr size_t kPlacementsBetweenChecks = 16;

    CPlacementGuard(CDisplayList& displays, CDiagnosticLog& log)
        : m_displays(displays), m_log(log) {}
    CPlacementGuard(const CPlacementGuard&) = delete;
    CPlacementGuard& operator=(const CPlacementGuard&) = delete;

    void BeginPlacing(size_t count) override;
    bool ShouldStopBefore(size_t index) override;

    // A display-change signal arrived; it matters only while windows are being placed.
    void NoteDisplaySignal() { m_bCheckNow = m_bPlacing; }
    // True once after a run that the guard stopped.
    bool TakeStop();
    // The windows of the last run that were handed to the system.
    size_t LastRunPlaced() const { return m_nPlaced; }

  private:
    CDisplayList& m_displays;
    CDiagnosticLog& m_log;
    DisplayList m_baseline;
    bool m_bPlacing = false;
    bool m_bCheckNow = false;
    bool m_bStopped = false;
    size_t m_nCount = 0;
    size_t m_nPlaced = 0;
};

}  // namespace orv
