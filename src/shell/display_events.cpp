// The display-change signals and the restore when the captured layout comes back.
#include "common/timer_ids.h"
#include "shell/orvandel_dlg.h"

namespace orv {

namespace {

constexpr unsigned kSpiSetWorkArea = 0x002F;
constexpr unsigned kDbtDevNodesChanged = 0x0007;

}  // namespace

void COrvandelDlg::OnDisplayChange() {
    // Sent, not posted: it may come while a restore or an apply waits on another program's
    // thread, and the placement still running then looks at the monitors at once.
    m_placementGuard.NoteDisplaySignal();
    // The check after the last placements would put windows back onto monitors that may be
    // gone; it only stops, and no window moves here.
    m_placer.StopCheck();
    m_displayReturn.OnDisplaySignal();
}

void COrvandelDlg::OnSettingChange(unsigned action) {
    if (action == kSpiSetWorkArea) OnDisplayChange();
}

void COrvandelDlg::OnDeviceChange(unsigned event) {
    if (event == kDbtDevNodesChanged) OnDisplayChange();
}

void COrvandelDlg::OnDisplayReturnTick() {
    if (!m_displayReturn.OnTimerTick()) return;
    CDiagnosticLog::Batch batch(m_log);
    // No box whatever happens: nobody pressed anything.
    if (m_snapshot.RestoreSnapshot() != RestoreOutcome::Done) return;
    if (AfterPlacing()) m_displayReturn.NoteRestored(m_placementGuard.LastRunPlaced(), true);
}

bool COrvandelDlg::AfterPlacing() {
    if (!m_placementGuard.TakeStop()) return true;
    m_displayReturn.OnDisplaySignal();
    return false;
}

}  // namespace orv
