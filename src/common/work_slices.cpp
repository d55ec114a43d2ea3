#include "common/work_slices.h"

namespace orv {

void CWorkSlices::BeginWork() {
    m_nSteps = 0;
    m_nSliceStart = m_session.TickCountMs();
}

void CWorkSlices::Step() {
    // A step taken by a message handled in a break belongs to that break.
    if (m_bInBreak) return;
    const std::uint64_t now = m_session.TickCountMs();
    ++m_nSteps;
    if (m_nSteps < kStepsPerSlice && now - m_nSliceStart < kSliceMs) return;
    m_bInBreak = true;
    ++m_nBreaks;
    m_dialog.HandlePendingMessages();
    m_bInBreak = false;
    m_nSteps = 0;
    m_nSliceStart = m_session.TickCountMs();
}

}  // namespace orv
