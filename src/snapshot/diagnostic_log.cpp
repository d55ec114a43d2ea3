#include "snapshot/diagnostic_log.h"

#include <algorithm>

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
    WString pending;
    pending.swap(m_strPending);
    if (m_hLogEdit == 0) return;
    if (m_slices == nullptr || pending.size() <= kFlushPartChars) {
        m_dialog.AppendEditText(m_hLogEdit, pending);
        return;
    }
    // The edit control takes in a long text slowly (microseconds per character under Wine):
    // in parts, cut at line ends, each followed by a step of work.
    size_t at = 0;
    while (at < pending.size()) {
        size_t end = std::min(pending.size(), at + kFlushPartChars);
        if (end < pending.size()) {
            const size_t lineEnd = pending.rfind(u'\n', end - 1);
            if (lineEnd != WString::npos && lineEnd >= at) end = lineEnd + 1;
        }
        m_dialog.AppendEditText(m_hLogEdit, pending.substr(at, end - at));
        at = end;
        if (at < pending.size()) m_slices->Step();
    }
}

}  // namespace orv
