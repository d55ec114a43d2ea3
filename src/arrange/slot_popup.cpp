#include "arrange/slot_popup.h"

#include "arrange/slot_registry.h"
#include "common/control_ids.h"

namespace orv {

namespace {

struct SlotButton {
    std::int32_t slot;
    int id;
};

// In the order the captions are filled; 1033 is not a button of the popup.
constexpr SlotButton kSlotButtons[] = {
    {1, kIdPopupSlot1}, {2, kIdPopupSlot2}, {3, kIdPopupSlot3}, {4, kIdPopupSlot4},
    {5, kIdPopupSlot5}, {6, kIdPopupSlot6}, {7, kIdPopupSlot7}, {8, kIdPopupSlot8},
};

const WString kNoCommentCaption = u"****";

}  // namespace

int CMenu8Btn::DoModal() {
    m_nChosenSlot = 0;
    OnInitDialog();
    return OnCommand(m_dialog.RunSlotPopup(m_captions));
}

void CMenu8Btn::OnInitDialog() {
    m_captions.clear();
    for (const SlotButton& button : kSlotButtons) FillSlotButtonCaption(button.slot, button.id);
}

void CMenu8Btn::FillSlotButtonCaption(std::int32_t k, int id) {
    WString caption = CSlotReader(m_profile, k).Comment(WString());
    if (caption.empty()) caption = kNoCommentCaption;
    m_captions.push_back(ControlText{id, caption});
}

int CMenu8Btn::OnCommand(int id) {
    for (const SlotButton& button : kSlotButtons) {
        if (button.id == id) {
            m_nChosenSlot = button.slot;
            return kIdOk;
        }
    }
    // Enter without a slot button (no push button had the focus) chooses nothing either.
    if (id == kIdOk) return m_nChosenSlot != 0 ? kIdOk : kIdCancel;
    // Cancel, Esc, closing, and a popup that could not be shown.
    return kIdCancel;
}

}  // namespace orv
