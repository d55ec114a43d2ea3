#include "shell/layout_watch.h"

#include "common/timer_ids.h"

namespace orv {

void CLayoutWatch::NoteSignal() {
    m_bMarked = true;
    if (m_nTimer == 0) m_nTimer = m_session.StartTimer(kLayoutReadTimerId, kReadDelayMs);
    // Without a timer the next caller that asks (the check's tick, a stopped run) reads it.
}

std::optional<LayoutReading> CLayoutWatch::ReadIfMarked(bool force) {
    Stop();
    if (!m_bMarked && !force) return std::nullopt;
    m_bMarked = false;
    LayoutReading now = m_displays.ReadLayoutWithWorkAreas();
    if (SameLayout(now, m_last)) return std::nullopt;
    m_last = now;
    return now;
}

void CLayoutWatch::Stop() {
    if (m_nTimer != 0) m_session.StopTimer(m_nTimer);
    m_nTimer = 0;
}

}  // namespace orv
