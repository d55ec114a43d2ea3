// The display list: one entry per monitor in the system's order, and the rule by which a restore
// decides that the layout is still the one captured.
#include "common/text.h"
#include "shell/orvandel_dlg.h"

namespace orv {

void COrvandelDlg::BuildDisplayList(DisplayList& list) {
    LogBatch batch(*this);
    m_hPrimaryMonitor = m_platform.MonitorFromPointOrPrimary(Point{10, 10});
    if (m_bEnableDebugLog) {
        AppendLog(u"プライマリーディスプレーハンドル＝" +
                  DecimalText(HandleForLog(m_hPrimaryMonitor)) + u"\r\n");
    }
    m_nDisplayCount = 0;
    m_platform.EnumerateMonitors([&](MonitorHandle monitor, const Rect& rc) {
        DisplayEntry entry;
        entry.isPrimary = monitor == m_hPrimaryMonitor;
        entry.rcMonitor = rc;
        list.push_back(entry);
        ++m_nDisplayCount;
        if (m_bEnableDebugLog) {
            AppendLog(u"モニター(" + DecimalText(m_nDisplayCount) + u") 座標 左右上下、" +
                      DecimalText(rc.left) + u"," + DecimalText(rc.right) + u"," +
                      DecimalText(rc.top) + u"," + DecimalText(rc.bottom) + u" \r\n");
            if (entry.isPrimary) {
                AppendLog(u"プライマリーディスプレー = " + DecimalText(m_nDisplayCount) + u" \r\n");
            }
        }
        return true;
    });
    if (m_bEnableDebugLog) AppendLog(u"\r\n");
}

bool COrvandelDlg::DisplaysMatch(const DisplayList& stored, const DisplayList& current) {
    // Only the current monitors are compared, position by position: a monitor removed from the
    // end still matches, any other change does not.
    for (size_t i = 0; i < current.size(); ++i) {
        if (i >= stored.size()) return false;
        if (stored[i].isPrimary != current[i].isPrimary) return false;
        if (stored[i].rcMonitor != current[i].rcMonitor) return false;
    }
    return true;
}

}  // namespace orv
