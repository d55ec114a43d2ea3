// Lock and unlock, the monitor-off command, and the dispatch of the dialog's timers.
#include "common/control_ids.h"
#include "shell/orvandel_dlg.h"

namespace orv {

namespace {

constexpr unsigned kMonitorOffTimerId = 1;
constexpr unsigned kStartupTimerId = 2;
constexpr unsigned kGridTimerId = 3;
constexpr unsigned kMonitorOffTimerPeriodMs = 1000;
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

// The start-up timer is not started yet: the start-up options that start it fill in its work.
// The grid timer's tick is the grid mode's.
void COrvandelDlg::OnStartupTimerTick() {}
void COrvandelDlg::OnGridTimerTick() {
    m_gridMode.OnGridTimerTick();
}

}  // namespace orv
