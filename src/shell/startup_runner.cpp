#include "shell/startup_runner.h"

#include "common/control_ids.h"
#include "common/timer_ids.h"

namespace orv {

void CStartupRunner::Start(const StartupOptions& options) {
    m_countdown = CStartupCountdown(options);
    if (options.bStartupOptions) {
        m_nStartupTimer = m_session.StartTimer(kStartupTimerId, kStartupTimerPeriodMs);
    }
}

void CStartupRunner::OnTimerTick(const std::function<void(std::int32_t slot)>& applySlot) {
    const StartupTick tick = m_countdown.Tick();
    if (tick.applySlot != 0) applySlot(tick.applySlot);
    // A tick inside the apply's box may have ended the dialog already.
    if (tick.endDialog && m_nStartupTimer != 0) {
        m_session.StopTimer(m_nStartupTimer);
        m_nStartupTimer = 0;
        m_bEndedByStartup = true;
        // The same end as the close box. An open popup closes without effect; an open message
        // box stays until it is dismissed, and the dialog ends after it.
        m_dialog.EndSlotPopup();
        m_dialog.EndDialog(kIdCancel);
    }
    // Read after the apply: the ticks during its message box have counted meanwhile.
    m_dialog.SetTextOf(m_dialog.DialogWindow(), m_countdown.CaptionText());
}

void CStartupRunner::Stop() {
    if (m_nStartupTimer != 0) m_session.StopTimer(m_nStartupTimer);
}

}  // namespace orv
