// Deleting everything the program stored: the whole profile key, depth first.
#include "shell/orvandel_dlg.h"

namespace orv {

void COrvandelDlg::OnDeleteRegistry() {
    if (!m_profile.OpenProfileKey()) return;
    const long result = m_profile.DeleteTree(WString());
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
