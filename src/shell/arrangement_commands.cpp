// The arrangement slots as the dialog offers them: the store button, the apply button, the slot
// popup on the apply button, and the messages of the apply.
#include "arrange/slot_popup.h"
#include "common/control_ids.h"
#include "shell/orvandel_dlg.h"

namespace orv {

void COrvandelDlg::StoreArrangement() {
    m_store.StoreArrangement(*this);
}

void COrvandelDlg::ApplyArrangement() {
    const MatchSettings settings{m_settings.disableFullPathCheck,
                                 m_settings.disableCompareByClassName};
    switch (m_apply.ApplyArrangement(settings, *this)) {
        case ApplyOutcome::NotRegistered:
            ShowMessage(u"ウインド整列情報が未登録です。");
            break;
        case ApplyOutcome::DisplayCountDiffers:
            ShowMessage(u"ディスプレーの数が一致しません");
            break;
        case ApplyOutcome::Done:
            break;
    }
}

void COrvandelDlg::OnContextMenu(WndHandle clicked) {
    // Only the apply button has the popup; a right-click anywhere else does nothing.
    if (clicked == 0 || clicked != m_platform.DialogItem(kIdApplyArrangementButton)) return;
    ShowSlotPopup();
}

void COrvandelDlg::ShowSlotPopup() {
    // The popup counts as a message box: it does not open while one is open (or while it is
    // open itself), and no box opens while it is. Nor does it open once /E ended the dialog.
    if (m_bMessageBoxOpen || m_bEndedByStartup) return;
    m_bMessageBoxOpen = true;
    CMenu8Btn popup(m_profile, m_platform);
    const int result = popup.DoModal();
    m_bMessageBoxOpen = false;
    // The controls of the slot being left are not stored first; the apply loads the new ones.
    if (result != kIdOk || m_bEndedByStartup) return;
    m_slots.SetSlot(popup.ChosenSlot());
    ApplyArrangement();
}

}  // namespace orv
