// The slot popup, CMenu8Btn: one button per slot captioned with the slot's comment ("****" when
// it has none), and Cancel. Its decisions are made here; the dialog layer only shows template 129
// with the captions and hands back the command that ended it.
#pragma once

#include <cstdint>
#include <vector>

#include "common/registry_profile.h"
#include "platform/dialog_services.h"

namespace orv {

class CMenu8Btn {
  public:
    CMenu8Btn(const RegistryProfile& profile, DialogServices& dialog)
        : m_profile(profile), m_dialog(dialog) {}
    CMenu8Btn(const CMenu8Btn&) = delete;
    CMenu8Btn& operator=(const CMenu8Btn&) = delete;

    // Shows the popup modally over the main dialog. IDOK when a slot button ended it (the slot
    // is then ChosenSlot()), IDCANCEL for Cancel, Esc, closing, or a popup that could not be
    // shown.
    int DoModal();
    // 1 to 8 after a slot button; 0 otherwise.
    std::int32_t ChosenSlot() const { return m_nChosenSlot; }

    // The captions read from the registry each time the popup opens, in slot order.
    void OnInitDialog();
    // The caption of the button that shows slot k: the slot's comment, read with an empty
    // default, whether or not the slot holds an arrangement; "****" when it is empty.
    void FillSlotButtonCaption(std::int32_t k, int id);
    // What the command that ended the popup means; returns the popup's result.
    int OnCommand(int id);

  private:
    const RegistryProfile& m_profile;
    DialogServices& m_dialog;
    std::vector<ControlText> m_captions;
    std::int32_t m_nChosenSlot = 0;
};

}  // namespace orv
