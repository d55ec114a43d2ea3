// The current slot, 1 to 8, that the store writes and the apply reads, and the controls that show
// it: the slot number edit 1024, the comment edit 1017, the minimise check box 1025 and, when
// check box 1018 is ticked, the caption of the apply button 1012. The comment and the flag live
// only in those controls and in the slot key.
#pragma once

#include <cstdint>

#include "arrange/slot_format.h"
#include "common/registry_profile.h"
#include "platform/dialog_services.h"

namespace orv {

class CSlotSelection {
  public:
    CSlotSelection(const RegistryProfile& profile, DialogServices& dialog)
        : m_profile(profile), m_dialog(dialog) {}
    CSlotSelection(const CSlotSelection&) = delete;
    CSlotSelection& operator=(const CSlotSelection&) = delete;

    std::int32_t Slot() const { return m_nSlot; }

    // Keeps the caption of the apply button as the dialog template gives it, before any change:
    // the caption that unticking check box 1018 brings back.
    void RememberTemplateCaption();
    const WString& RelocationCaption() const { return m_strRelocationCaption; }

    // A slot button: the controls are stored into the slot being left (also when it is the same
    // slot), then the new slot's are loaded and its number shown. False when the store of the
    // slot being left did not go in.
    bool SelectSlot(std::int32_t slot);
    // store: the comment edit and the minimise box go into the current slot's key; otherwise
    // they are loaded from it ("N:コメント" and unticked when missing). Either way, with check
    // box 1018 ticked, the apply button shows the comment. False when a store did not go in.
    bool ExchangeSlotSettings(bool store);
    // Check box 1018 was clicked: ticked, the controls are stored (which sets the caption);
    // cleared, the apply button gets its template caption back. False when the store did not go
    // in.
    bool ToggleApplyButtonCaption();
    // Makes slot current and loads its controls, after an apply moved on: what was typed for the
    // slot being left is not stored, as the apply's own search for the next slot never stores
    // it either. The slot number edit is left to the caller.
    void LoadSlot(std::int32_t slot);
    // "#N" into the slot number edit.
    void ShowSlotNumber();

  private:
    const RegistryProfile& m_profile;
    DialogServices& m_dialog;
    std::int32_t m_nSlot = kFirstSlot;
    WString m_strRelocationCaption;
};

// "#N": the current slot as the slot number edit shows it.
WString SlotNumberText(std::int32_t slot);

// The slot that a slot button of the main dialog selects; 0 for any other control.
std::int32_t SlotOfSelectButton(int controlId);

}  // namespace orv
