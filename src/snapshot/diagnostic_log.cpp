// The diagnostic log: the whole text of edit control 1003. A reset puts the header line in;
// appends add to its end.
#include "common/text.h"
#include "shell/control_ids.h"
#include "shell/orvandel_dlg.h"

namespace orv {

void COrvandelDlg::ResetLog() {
    m_pLogEdit = m_platform.DialogItem(kIdLogEdit);
    // Lines not yet in the pane would have been replaced by the header anyway.
    m_strPendingLog.clear();
    // The header starts from whatever the caption is now (the start-up countdown included).
    WString header = m_platform.WindowTextOf(m_platform.DialogWindow());
    header += u"(64bit)";
    const OsVersion version = m_platform.QueryOsVersion();
    header += u" Windows V";
    header += DecimalText(version.major);
    header += u".";
    header += DecimalText(version.minor);
    header += u".";
    header += DecimalText(version.build);
    header += u"\r\n";
    m_platform.SetTextOf(m_pLogEdit, header);
}

void COrvandelDlg::AppendLog(const WString& text) {
    if (m_pLogEdit == 0) return;
    if (m_nLogBatchDepth > 0) {
        m_strPendingLog += text;
        return;
    }
    // Appended at the end of the control's text; the pane is not rewritten for each line.
    m_platform.AppendEditText(m_pLogEdit, text);
}

void COrvandelDlg::FlushLog() {
    if (m_strPendingLog.empty()) return;
    if (m_pLogEdit != 0) m_platform.AppendEditText(m_pLogEdit, m_strPendingLog);
    m_strPendingLog.clear();
}

}  // namespace orv
