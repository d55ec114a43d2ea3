// Deleting everything the program stored: the whole profile key, depth first.
#include "shell/orvandel_dlg.h"

namespace orv {

void COrvandelDlg::OnDeleteRegistry() {
    // A profile that was never stored (reads create nothing) is deleted already; one that
    // cannot be opened is left alone without a word.
    const long present = m_profile.ProbeProfileKey();
    if (present != kErrorSuccess && present != kErrorFileNotFound) return;
    const long result = present == kErrorSuccess ? m_profile.DeleteTree(WString()) : kErrorSuccess;
    if (result != kErrorSuccess) {
        // What was deleted before the failure stays deleted; the settings are still saved.
        ShowMessage(u"レジストリー削除失敗");
        return;
    }
    // Saving at the end would bring the profile back.
    m_bRegistryDeleted = true;
    if (m_log.IsEnabled()) {
        m_log.AppendLog(u"\r\nレジストリー削除が完了しました。そのまま終了して下さい。\r\n");
    }
}

}  // namespace orv
