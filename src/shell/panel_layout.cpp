#include "shell/panel_layout.h"

#include "common/control_ids.h"

namespace orv {

namespace {

constexpr std::int32_t kMargin = 10;

}  // namespace

void CPanelLayout::UpdatePanelLayout(bool logEnabled) {
    const WndHandle dialog = m_dialog.DialogWindow();
    WindowPlacement placement;
    placement.length = 44;
    m_windows.ReadPlacement(dialog, placement);

    Rect panelButton, logEdit, monitorOffButton, deleteButton;
    m_windows.WindowRect(m_dialog.DialogItem(kIdPanelButton), panelButton);
    m_windows.WindowRect(m_dialog.DialogItem(kIdLogEdit), logEdit);
    m_windows.WindowRect(m_dialog.DialogItem(kIdMonitorOffButton), monitorOffButton);
    m_windows.WindowRect(m_dialog.DialogItem(kIdDeleteRegistryButton), deleteButton);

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
            caption = logEnabled ? u"↓" : u"↑";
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
    if (m_windows.WindowRect(dialog, window)) {
        placement.rcNormalPosition.bottom += bottom - window.bottom;
        placement.rcNormalPosition.right += right - window.right;
    } else {
        placement.rcNormalPosition.bottom = bottom;
        placement.rcNormalPosition.right = right;
    }
    m_dialog.SetTextOf(m_dialog.DialogItem(kIdPanelButton), caption);
    m_windows.ApplyPlacement(dialog, placement);
    m_windows.InvalidateArea(dialog, nullptr, true);
}

void CPanelLayout::OnPanelButton(bool logEnabled) {
    ++m_nPanelMode;
    // The full layout with the log is reachable only while the log is enabled.
    if ((logEnabled && m_nPanelMode >= 3) || (!logEnabled && m_nPanelMode >= 2)) {
        m_nPanelMode = 0;
    }
    UpdatePanelLayout(logEnabled);
}

void CPanelLayout::OnDebugLogCheck(bool logEnabled) {
    m_nPanelMode = logEnabled ? 2 : 1;
    UpdatePanelLayout(logEnabled);
}

}  // namespace orv
