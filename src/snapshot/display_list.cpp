#include "snapshot/display_list.h"

#include "common/text.h"

namespace orv {

void CDisplayList::BuildDisplayList(DisplayList& list) {
    CDiagnosticLog::Batch batch(m_log);
    m_nDisplayCount = Build(list, m_log.IsEnabled());
}

void CDisplayList::ReadLayoutQuietly(DisplayList& list) {
    // The count of the last logged build stays: such a read may come in the middle of an
    // apply, between its build and its use of the count.
    Build(list, false);
}

std::int32_t CDisplayList::Build(DisplayList& list, bool logging) {
    const MonitorHandle primary = m_windows.MonitorFromPointOrPrimary(Point{10, 10});
    if (logging) {
        m_log.AppendLog(u"プライマリーディスプレーハンドル＝" + DecimalText(HandleForLog(primary)) +
                        u"\r\n");
    }
    std::int32_t count = 0;
    m_windows.EnumerateMonitors([&](MonitorHandle monitor, const Rect& rc) {
        DisplayEntry entry;
        entry.isPrimary = monitor == primary;
        entry.rcMonitor = rc;
        list.push_back(entry);
        ++count;
        if (logging) {
            m_log.AppendLog(u"モニター(" + DecimalText(count) + u") 座標 左右上下、" +
                            DecimalText(rc.left) + u"," + DecimalText(rc.right) + u"," +
                            DecimalText(rc.top) + u"," + DecimalText(rc.bottom) + u" \r\n");
            if (entry.isPrimary) {
                m_log.AppendLog(u"プライマリーディスプレー = " + DecimalText(count) + u" \r\n");
            }
        }
        return true;
    });
    if (logging) m_log.AppendLog(u"\r\n");
    return count;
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
