#include "snapshot/display_list.h"

#include <algorithm>
#include <tuple>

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

LayoutReading CDisplayList::ReadLayoutWithWorkAreas() {
    LayoutReading reading;
    Build(reading.displays, false, &reading.workAreas);
    return reading;
}

std::int32_t CDisplayList::Build(DisplayList& list, bool logging, std::vector<Rect>* workAreas) {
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
        if (workAreas != nullptr) {
            Rect work = rc;
            if (!m_windows.MonitorWorkArea(monitor, work)) work = rc;
            workAreas->push_back(work);
        }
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

namespace {

// A monitor of a layout in a form that sorts: compared field by field.
using MonitorKey = std::tuple<bool, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, std::int32_t, std::int32_t, std::int32_t>;

MonitorKey KeyOf(const DisplayEntry& d, const Rect& work) {
    const Rect& m = d.rcMonitor;
    return MonitorKey{d.isPrimary, m.left,   m.top,      m.right,    m.bottom,
                      work.left,   work.top, work.right, work.bottom};
}

std::vector<MonitorKey> SortedKeys(const DisplayList& displays, const std::vector<Rect>* work) {
    std::vector<MonitorKey> keys;
    keys.reserve(displays.size());
    for (std::size_t i = 0; i < displays.size(); ++i) {
        const bool known = work != nullptr && i < work->size();
        keys.push_back(KeyOf(displays[i], known ? (*work)[i] : Rect{}));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

bool SameMonitors(const DisplayList& a, const DisplayList& b) {
    return a.size() == b.size() && SortedKeys(a, nullptr) == SortedKeys(b, nullptr);
}

bool SameLayout(const LayoutReading& a, const LayoutReading& b) {
    return a.displays.size() == b.displays.size() &&
           SortedKeys(a.displays, &a.workAreas) == SortedKeys(b.displays, &b.workAreas);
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
