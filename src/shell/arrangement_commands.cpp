// The arrangement slots as the dialog offers them: the store button, the apply button, the slot
// popup on the apply button, and the messages of the apply.
#include "arrange/slot_popup.h"
#include "common/control_ids.h"
#include "shell/orvandel_dlg.h"
#include "shell/profile_messages.h"

namespace orv {

void COrvandelDlg::StoreArrangement() {
    // A store leaves the slot where it is. A slot it stored holds no comment or flag, and
    // whether or not it stored anything, they come from the controls again.
    const StoreOutcome stored = m_store.StoreArrangement(m_slots.Slot(), *this);
    const bool commentStored = m_slots.ExchangeSlotSettings(true);
    // One box: a slot that cannot be stored cannot take its comment either.
    if (stored == StoreOutcome::NotSaved) {
        ReportNotSaved(kStoreNotSavedText);
    } else if (!commentStored) {
        ReportNotSaved(kCommentNotSavedText);
    }
}

void COrvandelDlg::ApplyArrangement(std::int32_t slot) {
    const MatchSettings settings{m_settings.disableFullPathCheck,
                                 m_settings.disableCompareByClassName};
    // The monitors the apply's own capture is about to be taken on.
    const LayoutReading layout =
        m_displayReturn.Enabled() ? m_displays.ReadLayoutWithWorkAreas() : LayoutReading{};
    const ApplyResult result = m_apply.ApplyArrangement(slot, settings, *this);
    // What the apply left is what this layout's windows come back to after a return: the
    // slot's places for the windows it reached. An apply stopped by a change keeps them for the
    // layout it was made for, which has been left.
    TraceLeftAlone(result.cloaked, result.elevated);
    const bool complete = AfterPlacing(result.run);
    m_displayReturn.Keep(layout, result.arrangement, complete);
    // The current slot and its controls stay together: the controls are loaded whenever the
    // apply's search chose the slot (as the search always loads them) or the apply leaves
    // another slot current than the one shown, as when the popup's or the start-up's slot is
    // refused for its monitors. A refusal of the slot shown leaves what was typed in place.
    const bool loaded = result.searched || result.nextSlot != m_slots.Slot();
    if (loaded) m_slots.LoadSlot(result.nextSlot);
    if (loaded || result.outcome == ApplyOutcome::Done) m_slots.ShowSlotNumber();
    switch (result.outcome) {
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
    if (KeepForLater(KeptMessage{KeptMessage::Kind::ContextMenu, 0, clicked})) return;
    const HandlerScope scope(*this);
    // Only the apply button has the popup; a right-click anywhere else does nothing.
    if (clicked == 0 || clicked != m_platform.DialogItem(kIdApplyArrangementButton)) return;
    ShowSlotPopup();
}

void COrvandelDlg::ShowSlotPopup() {
    // The popup counts as a message box: it does not open while one is open (or while it is
    // open itself), and no box opens while it is. Nor does it open once /E ended the dialog.
    if (m_bMessageBoxOpen || m_startup.EndedByStartup()) return;
    m_bMessageBoxOpen = true;
    CMenu8Btn popup(m_profile, m_platform);
    const int result = popup.DoModal();
    m_bMessageBoxOpen = false;
    // The controls of the slot being left are not stored first; the apply loads the new ones.
    if (result != kIdOk || m_startup.EndedByStartup()) return;
    ApplyArrangement(popup.ChosenSlot());
}

}  // namespace orv
