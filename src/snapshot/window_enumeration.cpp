#include "snapshot/window_enumeration.h"

#include "common/text.h"

namespace orv {

namespace {

// Buffers of 1000 characters read with a count of 999: at most 998 characters and the null.
constexpr int kTextBufferSize = 1000;
constexpr int kTextReadCount = 999;

}  // namespace

void CWindowWalk::EnumerateWindows(WindowList& list) {
    CDiagnosticLog::Batch batch(m_log);
    const bool logging = m_log.IsEnabled();
    const WndHandle desktop = m_windows.DesktopWindow();
    if (logging) {
        m_log.AppendLog(u"デスクトップウインドハンドル＝" + DecimalText(HandleForLog(desktop)) +
                        u" \r\n");
    }
    char16_t title[kTextBufferSize];
    char16_t className[kTextBufferSize];
    // The whole list is taken at once, so a window that changes its place in the Z order while
    // the walk goes on is seen exactly once.
    std::vector<WndHandle> topLevel;
    m_windows.ListTopLevelWindows(topLevel);
    std::int64_t examined = 0;
    for (const WndHandle h : topLevel) {
        if (m_windows.IsWindowVisible(h)) {
            // The counts are clamped to the buffer so that a misbehaving answer cannot overrun.
            int titleLength = m_windows.ReadWindowTitle(h, title, kTextReadCount);
            if (titleLength > 0) {
                if (titleLength >= kTextBufferSize) titleLength = kTextBufferSize - 1;
                int classLength = m_windows.ReadClassName(h, className, kTextReadCount);
                if (classLength < 0) classLength = 0;
                if (classLength >= kTextBufferSize) classLength = kTextBufferSize - 1;

                WindowEntry entry;
                entry.title.assign(title, static_cast<size_t>(titleLength));
                entry.className.assign(className, static_cast<size_t>(classLength));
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
                list.push_back(std::move(entry));
            }
        }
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
