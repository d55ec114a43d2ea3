/*
 * Moves the check-box states and the hidden options between the registry profile and the running
 * dialog. Loading puts box states straight into the controls and the options into the caller's
 * Settings; saving reads the controls back and takes the options from the Settings passed in. Both
 * directions walk one table for the boxes, while each option is named separately in the load and
 * in the save.
 */
#include "shell/settings.h"

#include "common/control_ids.h"

namespace orv {

namespace {

const WString kCheckboxSection = u"Checkbox";
const WString kOptionSection = u"OptionParams";
// Written by every save, so a profile that caused the version warning carries 102 once the
// end-of-run save goes in.
constexpr std::int32_t kSettingsVersion = 102;

// One row serves both load and save, so a new check box needs only a new row. The default applies
// when the value is not stored.
struct CheckboxSetting {
    const char16_t* valueName;
    int controlId;
    std::int32_t defaultState;
};

// In the order in which they are read and written.
constexpr CheckboxSetting kCheckboxSettings[] = {
    {u"LOCKWS", kIdLockOnMonitorOff, 1},
    {u"DisableAutoWindowGet", kIdNoCaptureOnMonitorOff, 0},
    {u"DisableAutoRestore", kIdNoAutoRestore, 0},
    {u"UnlockWaitLong", kIdUnlockWaitLong, 0},
    {u"ChangeRelocationButton", kIdCommentAsButtonCaption, 0},
    {u"EnableMoveOrvandel", kIdIncludeOwnWindow, 1},
    {u"EnableDebugLog", kIdEnableDebugLog, 1},
    {u"m_bEnableDrawGridMesh", kIdDrawGridLines, 0},
    {u"m_bEnableGridByAppli", kIdGridByAppli, 1},
};

}  // namespace

void CSettingsStore::LoadSettings(Settings& settings, MessageReporter& reporter) {
    // A first run finds nothing and creates nothing: the end of the run writes the sections.
    const RegistryReadKey options = m_profile.OpenSectionToRead(kOptionSection);
    // The fallback 0 stands for a profile without a version, so a first run gives no warning; a
    // stored 101 would.
    const std::int32_t version = m_profile.ReadIntIn(options, u"RegVersionNumber", 0);
    if (version != kSettingsVersion && version != 0) {
        // Loading goes on after the warning; nothing is migrated or deleted.
        reporter.ReportMessage(
            u"最後に実行した時とソフトバージョンが異なりレジストリー構成に\r\n変更があります。\r\n"
            u"[使用レジストリー全削除]を行うことをお勧めします。");
    }

    const RegistryReadKey checkboxes = m_profile.OpenSectionToRead(kCheckboxSection);
    for (const CheckboxSetting& setting : kCheckboxSettings) {
        // The stored number is handed to the box as its state; no command is sent.
        const std::int32_t state =
            m_profile.ReadIntIn(checkboxes, setting.valueName, setting.defaultState);
        m_dialog.SetButtonCheckState(setting.controlId, static_cast<unsigned>(state));
    }

    // A missing option reads as the default it has in Settings.
    const Settings defaults;
    // Any stored number but 0 turns a flag on, and the save writes it back as 1: a stored 5
    // becomes 1 after one run.
    settings.disableAddressGet = m_profile.ReadIntIn(options, u"DisableAddressGet", 0) != 0;
    settings.maxHWNDCount = m_profile.ReadIntIn(options, u"MaxHWNDCount", defaults.maxHWNDCount);
    settings.disableFullPathCheck = m_profile.ReadIntIn(options, u"DisableFullPathCheck", 0) != 0;
    settings.gridPitch = m_profile.ReadIntIn(options, u"GridPitch", defaults.gridPitch);
    settings.disableCompareByClassName =
        m_profile.ReadIntIn(options, u"DisableCompareByClassName", 0) != 0;
    settings.autoRestoreOnDisplayReturn =
        m_profile.ReadIntIn(options, u"AutoRestoreOnDisplayReturn", 0) != 0;
    settings.displayReturnSettleMs =
        m_profile.ReadIntIn(options, u"DisplayReturnSettleMs", defaults.displayReturnSettleMs);
}

bool CSettingsStore::SaveSettings(const Settings& settings) {
    // Results are gathered with &=, which does not short-circuit: a failed write makes the result
    // false, yet the remaining values are still attempted. A false result can therefore leave a
    // partly updated profile.
    bool saved = true;
    const RegistryWriteKey checkboxes = m_profile.OpenSection(kCheckboxSection);
    for (const CheckboxSetting& setting : kCheckboxSettings) {
        saved &= m_profile.WriteIntIn(
            checkboxes, setting.valueName,
            static_cast<std::int32_t>(m_dialog.ButtonCheckState(setting.controlId)));
    }
    const RegistryWriteKey options = m_profile.OpenSection(kOptionSection);
    saved &=
        m_profile.WriteIntIn(options, u"DisableAddressGet", settings.disableAddressGet ? 1 : 0);
    saved &= m_profile.WriteIntIn(options, u"MaxHWNDCount", settings.maxHWNDCount);
    saved &= m_profile.WriteIntIn(options, u"RegVersionNumber", kSettingsVersion);
    saved &= m_profile.WriteIntIn(options, u"DisableFullPathCheck",
                                  settings.disableFullPathCheck ? 1 : 0);
    saved &= m_profile.WriteIntIn(options, u"GridPitch", settings.gridPitch);
    saved &= m_profile.WriteIntIn(options, u"DisableCompareByClassName",
                                  settings.disableCompareByClassName ? 1 : 0);
    saved &= m_profile.WriteIntIn(options, u"AutoRestoreOnDisplayReturn",
                                  settings.autoRestoreOnDisplayReturn ? 1 : 0);
    saved &=
        m_profile.WriteIntIn(options, u"DisplayReturnSettleMs", settings.displayReturnSettleMs);
    return saved;
}

bool CSettingsStore::CanSaveSettings() const {
    // Tests the sections, not the single values, so true does not promise that each later write
    // succeeds.
    return m_profile.CanWriteSection(kCheckboxSection) && m_profile.CanWriteSection(kOptionSection);
}

}  // namespace orv
