// Lock and unlock, the monitor-off command, and the dispatch of the dialog's timers.
#include "common/control_ids.h"
#include "shell/orvandel_dlg.h"

namespace orv {

namespace {

constexpr unsigned kMonitorOffTimerId = 1;
constexpr unsigned kStartupTimerId = 2;
constexpr unsigned kGridTimerId = 3;
constexpr unsigned kMonitorOffTimerPeriodMs = 1000;
constexpr unsigned kStartupTimerPeriodMs = 1000;
constexpr unsigned kUnlockWaitMs = 300;
constexpr unsigned kUnlockLongWaitMs = 4000;

}  // namespace

void COrvandelDlg::OnMonitorOff() {
    m_platform.BroadcastMonitorPowerOff();
    // One second later the power-off goes out once more, for monitors that woke up again.
    m_nMonitorOffTimer = m_platform.StartTimer(kMonitorOffTimerId, kMonitorOffTimerPeriodMs);
    if (!IsChecked(kIdNoCaptureOnMonitorOff)) CaptureSnapshot();
    if (IsChecked(kIdLockOnMonitorOff)) m_platform.LockSession();
}

void COrvandelDlg::OnSessionChange(unsigned code) {
    if (IsChecked(kIdNoAutoRestore)) return;
    if (code == kWtsSessionLock) {
        CaptureSnapshot();
    } else if (code == kWtsSessionUnlock) {
        // The desktop needs a moment after an unlock before windows can be placed; the wait
        // blocks the dialog on purpose.
        m_platform.Wait(kUnlockWaitMs);
        if (IsChecked(kIdUnlockWaitLong)) m_platform.Wait(kUnlockLongWaitMs);
        RestoreSnapshot();
    }
}

void COrvandelDlg::OnTimer(unsigned id) {
    switch (id) {
        case kMonitorOffTimerId:
            m_platform.StopTimer(m_nMonitorOffTimer);
            m_nMonitorOffTimer = 0;
            m_platform.BroadcastMonitorPowerOff();
            break;
        case kStartupTimerId:
            OnStartupTimerTick();
            break;
        case kGridTimerId:
            OnGridTimerTick();
            break;
        default:
            break;
    }
}

void COrvandelDlg::ParseStartupOptions() {
    const StartupOptions options = ParseStartupCommandLine(m_platform.ProcessCommandLine());
    m_startup = CStartupCountdown(options);
    if (options.bStartupOptions) {
        m_nStartupTimer = m_platform.StartTimer(kStartupTimerId, kStartupTimerPeriodMs);
    }
}

// Ticks keep coming while a message box of the apply is open; the count-down has cleared the
// pending slot before it reports it, so such a tick does not apply it again.
void COrvandelDlg::OnStartupTimerTick() {
    const StartupTick tick = m_startup.Tick();
    if (tick.applySlot != 0) {
        m_slots.SetSlot(tick.applySlot);
        ApplyArrangement();
    }
    // A tick inside the apply's box may have ended the dialog already.
    if (tick.endDialog && m_nStartupTimer != 0) {
        m_platform.StopTimer(m_nStartupTimer);
        m_nStartupTimer = 0;
        m_bEndedByStartup = true;
        // The same end as the close box. An open popup closes without effect; an open message
        // box stays until it is dismissed, and the dialog ends after it.
        m_platform.EndSlotPopup();
        m_platform.EndDialog(kIdCancel);
    }
    // Read after the apply: the ticks during its message box have counted meanwhile.
    m_platform.SetTextOf(m_platform.DialogWindow(), m_startup.CaptionText());
}

// The grid timer's tick is the grid mode's.
void COrvandelDlg::OnGridTimerTick() {
    m_gridMode.OnGridTimerTick();
}

}  // namespace orv
