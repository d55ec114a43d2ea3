#include "arrange/slot_selection.h"

#include "arrange/slot_registry.h"
#include "common/control_ids.h"
#include "common/text.h"

namespace orv {

bool CSlotSelection::SelectSlot(std::int32_t slot) {
    const bool stored = ExchangeSlotSettings(true);
    m_nSlot = slot;
    ExchangeSlotSettings(false);
    ShowSlotNumber();
    return stored;
}

bool CSlotSelection::ExchangeSlotSettings(bool store) {
    WString comment;
    bool stored = true;
    if (store) {
        comment = m_dialog.WindowTextOf(m_dialog.DialogItem(kIdSlotCommentEdit));
        CSlotWriter writer(m_profile, m_nSlot);
        writer.WriteComment(comment);
        writer.WriteDoMinimizeAnyApp(m_dialog.ButtonCheckState(kIdMinimizeOthers) != 0);
        stored = writer.Complete();
    } else {
        const CSlotReader reader(m_profile, m_nSlot);
        comment = reader.Comment(DefaultSlotComment(m_nSlot));
        m_dialog.SetTextOf(m_dialog.DialogItem(kIdSlotCommentEdit), comment);
        m_dialog.SetButtonCheckState(kIdMinimizeOthers,
                                     static_cast<unsigned>(reader.DoMinimizeAnyApp()));
    }
    if (m_dialog.ButtonCheckState(kIdCommentAsButtonCaption) != 0) {
        m_dialog.SetTextOf(m_dialog.DialogItem(kIdApplyArrangementButton), comment);
    }
    return stored;
}

void CSlotSelection::RememberTemplateCaption() {
    m_strRelocationCaption = m_dialog.WindowTextOf(m_dialog.DialogItem(kIdApplyArrangementButton));
}

bool CSlotSelection::ToggleApplyButtonCaption() {
    if (m_dialog.ButtonCheckState(kIdCommentAsButtonCaption) != 0)
        return ExchangeSlotSettings(true);
    m_dialog.SetTextOf(m_dialog.DialogItem(kIdApplyArrangementButton), m_strRelocationCaption);
    return true;
}

void CSlotSelection::LoadSlot(std::int32_t slot) {
    m_nSlot = slot;
    ExchangeSlotSettings(false);
}

void CSlotSelection::ShowSlotNumber() {
    m_dialog.SetTextOf(m_dialog.DialogItem(kIdSlotNumberEdit), SlotNumberText(m_nSlot));
}

WString SlotNumberText(std::int32_t slot) {
    // Appended rather than "#" + text: g++ 12 warns falsely about the concatenation here.
    WString text(u"#");
    text += DecimalText(slot);
    return text;
}

std::int32_t SlotOfSelectButton(int controlId) {
    switch (controlId) {
        case kIdSlot1Button:
            return 1;
        case kIdSlot2Button:
            return 2;
        case kIdSlot3Button:
            return 3;
        case kIdSlot4Button:
            return 4;
        case kIdSlot5Button:
            return 5;
        case kIdSlot6Button:
            return 6;
        case kIdSlot7Button:
            return 7;
        case kIdSlot8Button:
            return 8;
        default:
            return 0;
    }
}

}  // namespace orv
