#include "snapshot/display_list.h"

#include "common/text.h"

namespace orv {

void CDisplayList::BuildDisplayList(DisplayList& list) {
    CDiagnosticLog::Batch batch(m_log);
    const bool logging = m_log.IsEnabled();
    const MonitorHandle primary = m_windows.MonitorFromPointOrPrimary(Point{10, 10});
    if (logging) {
        m_log.AppendLog(u"プライマリーディスプレーハンドル＝" + DecimalText(HandleForLog(primary)) +
                        u"\r\n");
    }
    m_nDisplayCount = 0;
    m_windows.EnumerateMonitors([&](MonitorHandle monitor, const Rect& rc) {
        DisplayEntry entry;
        entry.isPrimary = monitor == primary;
        entry.rcMonitor = rc;
        list.push_back(entry);
        ++m_nDisplayCount;
        if (logging) {
            m_log.AppendLog(u"モニター(" + DecimalText(m_nDisplayCount) + u") 座標 左右上下、" +
                            DecimalText(rc.left) + u"," + DecimalText(rc.right) + u"," +
                            DecimalText(rc.top) + u"," + DecimalText(rc.bottom) + u" \r\n");
            if (entry.isPrimary) {
                m_log.AppendLog(u"プライマリーディスプレー = " + DecimalText(m_nDisplayCount) +
                                u" \r\n");
            }
        }
        return true;
    });
    if (logging) m_log.AppendLog(u"\r\n");
}

bool CDisplayList::DisplaysMatch(const DisplayList& stored, const DisplayList& current) {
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
