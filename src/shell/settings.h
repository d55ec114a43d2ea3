// The settings: the check boxes and the hidden options, read from the registry profile once at
// start and written back once at the end of the run.
#pragma once

#include <cstdint>

#include "common/message_reporter.h"
#include "common/registry_profile.h"
#include "grid/screen_grid.h"
#include "platform/dialog_services.h"

namespace orv {

// The hidden options of the section "OptionParams". The check boxes keep their own state in
// their controls.
struct Settings {
    bool disableAddressGet = false;
    std::int32_t maxHWNDCount = 1000;
    bool disableFullPathCheck = false;
    std::int32_t gridPitch = kDefaultGridPitch;
    bool disableCompareByClassName = false;
    // Restore the snapshot by itself when the monitors come back to the captured layout, once
    // the layout has been quiet for displayReturnSettleMs.
    bool autoRestoreOnDisplayReturn = false;
    std::int32_t displayReturnSettleMs = 3000;
};

class CSettingsStore {
  public:
    CSettingsStore(const RegistryProfile& profile, DialogServices& dialog)
        : m_profile(profile), m_dialog(dialog) {}

    // Reads the options into settings and hands the stored check-box states to the boxes. A
    // profile of another version is reported first; loading goes on after it.
    void LoadSettings(Settings& settings, MessageReporter& reporter);
    // Writes the check boxes as they are now, the options and the version; false when any of
    // them did not go in.
    bool SaveSettings(const Settings& settings);
    // Whether SaveSettings would find both sections inside the profile now; creates nothing.
    bool CanSaveSettings() const;

  private:
    const RegistryProfile& m_profile;
    DialogServices& m_dialog;
};

}  // namespace orv
