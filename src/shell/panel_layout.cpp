// The folding panel: the tall dialog is folded by resizing the window, never by hiding controls.
#include "shell/control_ids.h"
#include "shell/orvandel_dlg.h"

namespace orv {

namespace {

constexpr std::int32_t kMargin = 10;

}  // namespace

void COrvandelDlg::UpdatePanelLayout() {
    const WndHandle dialog = m_platform.DialogWindow();
    WindowPlacement placement;
    placement.length = 44;
    m_platform.ReadPlacement(dialog, placement);

    Rect panelButton, logEdit, monitorOffButton, deleteButton;
    m_platform.WindowRect(m_platform.DialogItem(kIdPanelButton), panelButton);
    m_platform.WindowRect(m_platform.DialogItem(kIdLogEdit), logEdit);
    m_platform.WindowRect(m_platform.DialogItem(kIdMonitorOffButton), monitorOffButton);
    m_platform.WindowRect(m_platform.DialogItem(kIdDeleteRegistryButton), deleteButton);

    std::int32_t bottom = 0;
    std::int32_t right = 0;
    const char16_t* caption = u"↓";
    switch (m_nPanelMode) {
        case 0:
            bottom = panelButton.bottom + kMargin;
            right = monitorOffButton.right + kMargin;
            break;
        case 1:
            bottom = deleteButton.top - 1;
            right = logEdit.right + kMargin;
            caption = m_bEnableDebugLog ? u"↓" : u"↑";
            break;
        default:
            bottom = logEdit.bottom + kMargin;
            right = logEdit.right + kMargin;
            caption = u"↑";
            break;
    }

    // The control edges are screen coordinates, the normal position counts from the work area:
    // move the normal edges by the distance between the window's screen edges and the targets,
    // so that a taskbar at the top or left does not shift the layout.
    Rect window;
    if (m_platform.WindowRect(dialog, window)) {
        placement.rcNormalPosition.bottom += bottom - window.bottom;
        placement.rcNormalPosition.right += right - window.right;
    } else {
        placement.rcNormalPosition.bottom = bottom;
        placement.rcNormalPosition.right = right;
    }
    m_platform.SetTextOf(m_platform.DialogItem(kIdPanelButton), caption);
    m_platform.ApplyPlacement(dialog, placement);
    m_platform.InvalidateArea(dialog, nullptr, true);
}

void COrvandelDlg::OnPanelButton() {
    ++m_nPanelMode;
    // The full layout with the log is reachable only while the log is enabled.
    if ((m_bEnableDebugLog && m_nPanelMode >= 3) || (!m_bEnableDebugLog && m_nPanelMode >= 2)) {
        m_nPanelMode = 0;
    }
    UpdatePanelLayout();
}

void COrvandelDlg::OnDebugLogCheck() {
    m_bEnableDebugLog = IsChecked(kIdEnableDebugLog);
    m_nPanelMode = m_bEnableDebugLog ? 2 : 1;
    UpdatePanelLayout();
}

}  // namespace orv
