#include "snapshot/window_enumeration.h"

#include "common/text.h"

namespace orv {

bool CWindowTexts::Read(WindowServices& windows, WndHandle h, WString& title, WString& className) {
    // The counts are clamped to the buffer so that a misbehaving answer cannot overrun.
    int titleLength = windows.ReadWindowTitle(h, m_title, kReadCount);
    if (titleLength <= 0) return false;
    if (titleLength >= kBufferSize) titleLength = kBufferSize - 1;
    int classLength = windows.ReadClassName(h, m_className, kReadCount);
    if (classLength < 0) classLength = 0;
    if (classLength >= kBufferSize) classLength = kBufferSize - 1;
    title.assign(m_title, static_cast<size_t>(titleLength));
    className.assign(m_className, static_cast<size_t>(classLength));
    return true;
}

bool CWindowWalk::StillShowsAsRecorded(const WindowEntry& record, CWindowTexts& texts) {
    if (!m_windows.IsWindowVisible(record.hWnd)) return false;
    WString title;
    WString className;
    if (!texts.Read(m_windows, record.hWnd, title, className)) return false;
    return title == record.title && className == record.className;
}

void CWindowWalk::EnumerateWindows(WindowList& list) {
    CDiagnosticLog::Batch batch(m_log);
    const bool logging = m_log.IsEnabled();
    const WndHandle desktop = m_windows.DesktopWindow();
    if (logging) {
        m_log.AppendLog(u"デスクトップウインドハンドル＝" + DecimalText(HandleForLog(desktop)) +
                        u" \r\n");
    }
    CWindowTexts texts;
    // The whole list is taken at once, so a window that changes its place in the Z order while
    // the walk goes on is seen exactly once.
    std::vector<WndHandle> topLevel;
    m_windows.ListTopLevelWindows(topLevel, m_slices);
    std::int64_t examined = 0;
    for (const WndHandle h : topLevel) {
        if (m_windows.IsWindowVisible(h)) {
            WindowEntry entry;
            if (texts.Read(m_windows, h, entry.title, entry.className)) {
                if (logging) {
                    m_log.AppendLog(u"テキスト=" + entry.title + u"   クラス=" + entry.className +
                                    u" \r\n          ");
                }
                m_windows.WindowRect(h, entry.windowRect);
                entry.isIconic = m_windows.IsMinimized(h);
                if (logging) {
                    const Rect& r = entry.windowRect;
                    m_log.AppendLog(entry.isIconic
                                        ? WString(u"アイコン状態\r\n")
                                        : u"座標 " + DecimalText(r.left) + u"," +
                                              DecimalText(r.right) + u"," + DecimalText(r.top) +
                                              u"," + DecimalText(r.bottom) + u" \r\n");
                }
                entry.hWnd = h;
                entry.placement.length = 44;
                m_windows.ReadPlacement(h, entry.placement);
                if (!entry.isIconic && m_windows.IsWindowArranged(h)) {
                    entry.isWindowArranged = true;
                    entry.arrangedRect = entry.windowRect;
                }
                list.push_back(std::move(entry));
            }
        }
        StepOf(m_slices);
        // Skipped windows count towards the limit as well; the window past the limit is the
        // last one examined.
        ++examined;
        if (examined > m_nMaxHWNDCount) {
            if (logging) m_log.AppendLog(u"ウインド数オーバー");
            break;
        }
    }
}

}  // namespace orv
