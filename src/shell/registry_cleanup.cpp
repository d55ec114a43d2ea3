// The registry profile as the user meets it: deleting everything the program stored (button
// 1010), and the messages of saves that did not go in.
#include "shell/orvandel_dlg.h"
#include "shell/profile_messages.h"
#include "shell/startup_options.h"

namespace orv {

void COrvandelDlg::OnDeleteRegistry() {
    // The completion text only when the profile is gone: deleted now, or never stored (reads
    // create nothing). Anything else, a key without the right to delete, a link at Software or
    // the company key, a profile without a name, says that it failed.
    const long result = m_profile.DeleteTree(WString());
    if (result != kErrorSuccess && result != kErrorFileNotFound) {
        // What was deleted before the failure stays deleted; the settings are still saved.
        ShowMessage(kDeleteFailedText);
        return;
    }
    // Saving at the end would bring the profile back.
    m_bRegistryDeleted = true;
    if (m_log.IsEnabled()) m_log.AppendLog(kDeleteDoneText);
}

void COrvandelDlg::ReportNotSaved(const WString& text) {
    if (m_log.IsEnabled()) m_log.AppendLog(u"\r\n" + text + u"\r\n");
    ShowMessage(text);
}

void COrvandelDlg::WarnIfSettingsCannotBeSaved() {
    if (m_settingsStore.CanSaveSettings()) return;
    if (m_log.IsEnabled()) m_log.AppendLog(u"\r\n" + kSettingsNotSavedText + u"\r\n");
    // A run that /E ends by itself is never held up by a box.
    if (ParseStartupCommandLine(m_platform.ProcessCommandLine()).nExitSeconds > 0) return;
    ShowMessage(kSettingsNotSavedText);
}

}  // namespace orv
