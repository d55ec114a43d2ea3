#include "snapshot/diagnostic_log.h"

#include "common/control_ids.h"
#include "common/text.h"

namespace orv {

void CDiagnosticLog::ResetLog() {
    m_hLogEdit = m_dialog.DialogItem(kIdLogEdit);
    // Lines not yet in the pane would have been replaced by the header anyway.
    m_strPending.clear();
    // The header starts from whatever the caption is now (the start-up countdown included).
    WString header = m_dialog.WindowTextOf(m_dialog.DialogWindow());
    header += u"(64bit)";
    const OsVersion version = m_process.QueryOsVersion();
    header += u" Windows V";
    header += DecimalText(version.major);
    header += u".";
    header += DecimalText(version.minor);
    header += u".";
    header += DecimalText(version.build);
    header += u"\r\n";
    // Replacing the text of a multi-line edit control costs a pass over its lines however
    // short the text is (tens of milliseconds under Wine): a pane that holds exactly the
    // header already, as every one does after a capture with the log off, keeps it.
    if (m_dialog.TextLengthOf(m_hLogEdit) == header.size() &&
        m_dialog.WindowTextOf(m_hLogEdit) == header) {
        return;
    }
    m_dialog.SetTextOf(m_hLogEdit, header);
}

void CDiagnosticLog::AppendLog(const WString& text) {
    if (m_hLogEdit == 0) return;
    if (m_nBatchDepth > 0) {
        m_strPending += text;
        return;
    }
    // Appended at the end of the control's text; the pane is not rewritten for each line.
    m_dialog.AppendEditText(m_hLogEdit, text);
}

void CDiagnosticLog::FlushLog() {
    if (m_strPending.empty()) return;
    if (m_hLogEdit != 0) m_dialog.AppendEditText(m_hLogEdit, m_strPending);
    m_strPending.clear();
}

}  // namespace orv
