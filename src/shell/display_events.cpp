// The display-change signals, the layout they lead to read, and the restore when a layout the
// windows were kept for comes back.
#include "common/text.h"
#include "common/timer_ids.h"
#include "shell/orvandel_dlg.h"

namespace orv {

namespace {

constexpr unsigned kSpiSetWorkArea = 0x002F;
constexpr unsigned kDbtDevNodesChanged = 0x0007;

// "3 台: (0,0)-(1920,1080) ...": the layout a return restored, for the trace.
WString DescribeLayout(const DisplayList& displays) {
    WString text = DecimalText(static_cast<std::int64_t>(displays.size())) + u" 台:";
    for (const DisplayEntry& d : displays) {
        const Rect& r = d.rcMonitor;
        text += u" (" + DecimalText(r.left) + u"," + DecimalText(r.top) + u")-(" +
                DecimalText(r.right) + u"," + DecimalText(r.bottom) + u")";
    }
    return text;
}

}  // namespace

void COrvandelDlg::OnDisplayChange() {
    // Sent, not posted: it may come while a restore or an apply waits on another program's
    // thread, and the placement still running then looks at the monitors at once.
    m_placementGuard.NoteDisplaySignal();
    // Only marked: the layout is read at the watch's tick, once for a whole burst.
    m_layoutWatch.NoteSignal();
}

void COrvandelDlg::OnSettingChange(unsigned action) {
    if (action == kSpiSetWorkArea) OnDisplayChange();
}

void COrvandelDlg::OnDeviceChange(unsigned event) {
    if (event == kDbtDevNodesChanged) OnDisplayChange();
}

void COrvandelDlg::ReadLayout(bool force) {
    const std::optional<LayoutReading> changed = m_layoutWatch.ReadIfMarked(force);
    if (!changed) return;
    // The check after the last placements would put windows back onto monitors that may be
    // gone; it only stops, and no window moves here.
    m_placer.StopCheck();
    m_displayReturn.OnLayoutChanged(*changed);
}

void COrvandelDlg::OnDisplayReturnTick() {
    const std::optional<KeptLayout> back = m_displayReturn.OnTimerTick();
    if (!back) return;
    CDiagnosticLog::Batch batch(m_log);
    // No box whatever happens: nobody pressed anything.
    const PlacementRun run = m_snapshot.RestoreWindows(back->windows, back->layout.displays);
    TraceLeftAlone(run.cloaked, run.elevated);
    if (!AfterPlacing(run)) return;
    m_displayReturn.NoteHome(back->layout);
    if (m_log.IsEnabled()) {
        m_log.AppendLog(u"ディスプレー構成復帰 再配置 " +
                        DecimalText(static_cast<std::int64_t>(run.placed)) + u" 件 モニター " +
                        DescribeLayout(back->layout.displays) + u"\r\n");
    }
}

void COrvandelDlg::TraceLeftAlone(std::size_t cloaked, std::size_t elevated) {
    if (!m_log.IsEnabled()) return;
    if (cloaked != 0) {
        m_log.AppendLog(u"他の仮想デスクトップにあるため配置しなかったウインド " +
                        DecimalText(static_cast<std::int64_t>(cloaked)) + u" 個\r\n");
    }
    if (elevated != 0) {
        m_log.AppendLog(u"管理者権限で動いているため配置できなかったウインド " +
                        DecimalText(static_cast<std::int64_t>(elevated)) +
                        u" 個 (Orvandel を管理者として実行すると配置できます)\r\n");
    }
}

bool COrvandelDlg::AfterPlacing(const PlacementRun& run) {
    if (!run.stopped) return true;
    if (m_log.IsEnabled()) {
        m_log.AppendLog(u"配置中にディスプレー構成が変化しました 残り " +
                        DecimalText(static_cast<std::int64_t>(run.NotPlaced())) +
                        u" 件は配置しません\r\n");
    }
    // The change is certain: read it now rather than at the next signal's tick.
    ReadLayout(true);
    return false;
}

void COrvandelDlg::NoteRestoredHome() {
    if (!m_displayReturn.Enabled()) return;
    const LayoutReading now = m_displays.ReadLayoutWithWorkAreas();
    // A missing last monitor passes the restore's comparison, but those windows stand on
    // another layout than the one they were captured on.
    if (SameMonitors(m_snapshot.Displays(), now.displays)) m_displayReturn.NoteHome(now);
}

}  // namespace orv
