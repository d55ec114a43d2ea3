// Lock and unlock, the monitor-off command, and the dispatch of the dialog's timers.
#include "common/control_ids.h"
#include "common/timer_ids.h"
#include "shell/orvandel_dlg.h"

namespace orv {

namespace {

constexpr unsigned kUnlockWaitMs = 300;
constexpr unsigned kUnlockLongWaitMs = 4000;

}  // namespace

void COrvandelDlg::OnMonitorOff() {
    m_monitorOff.SwitchOff();
    if (!IsChecked(kIdNoCaptureOnMonitorOff)) CaptureSnapshot();
    if (IsChecked(kIdLockOnMonitorOff)) m_platform.LockSession();
}

void COrvandelDlg::OnSessionChange(unsigned code) {
    // A lock in the middle of a restore is captured once the restore is over.
    if (KeepForLater(KeptMessage{KeptMessage::Kind::Session, code, 0})) return;
    const HandlerScope scope(*this);
    // The return of the monitors knows of the lock whatever the check boxes say; the unlock
    // counts as one of its signals.
    if (code == kWtsSessionLock) m_displayReturn.OnLock();
    if (code == kWtsSessionUnlock) m_displayReturn.OnUnlock();
    if (IsChecked(kIdNoAutoRestore)) return;
    if (code == kWtsSessionLock) {
        CaptureSnapshot();
    } else if (code == kWtsSessionUnlock) {
        // The desktop needs a moment after an unlock before windows can be placed; the wait
        // blocks the dialog on purpose.
        m_platform.Wait(kUnlockWaitMs);
        if (IsChecked(kIdUnlockWaitLong)) m_platform.Wait(kUnlockLongWaitMs);
        // With the return option on, monitors still waking up are waited for without a box.
        RestoreSnapshot(m_displayReturn.Enabled());
    }
}

void COrvandelDlg::OnTimer(unsigned id) {
    // A tick in the middle of work comes once the work is over; several of one timer are one,
    // as the system merges them itself.
    if (KeepForLater(KeptMessage{KeptMessage::Kind::Timer, id, 0})) return;
    const HandlerScope scope(*this);
    switch (id) {
        case kMonitorOffTimerId:
            m_monitorOff.OnTimerTick();
            break;
        case kStartupTimerId:
            m_startup.OnTimerTick([this](std::int32_t slot) { ApplyArrangement(slot); });
            break;
        case kGridTimerId:
            m_gridMode.OnGridTimerTick();
            break;
        case kDisplayReturnTimerId:
            OnDisplayReturnTick();
            break;
        case kPlacementCheckTimerId:
            // A signal not read yet may be a change under the windows the check would place.
            ReadLayout();
            m_placer.OnCheckTimer();
            break;
        case kLayoutReadTimerId:
            ReadLayout();
            break;
        case kComJoinTimerId:
            JoinComApartment();
            break;
        default:
            break;
    }
}

void COrvandelDlg::ParseStartupOptions() {
    m_startup.Start(ParseStartupCommandLine(m_platform.ProcessCommandLine()));
}

}  // namespace orv
