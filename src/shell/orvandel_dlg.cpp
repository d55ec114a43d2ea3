// The main dialog's life: construction, initialisation, message dispatch and the end of a run.
#include "shell/orvandel_dlg.h"

#include "common/control_ids.h"
#include "shell/profile_messages.h"

namespace orv {

namespace {

constexpr unsigned kScClose = 0xF060;

}  // namespace

COrvandelDlg::COrvandelDlg(Platform& platform, const WString& applicationName,
                           const WString& companyName)
    : m_platform(platform),
      m_applicationName(applicationName),
      m_profile(platform, companyName, applicationName),
      m_log(platform, platform),
      m_displays(platform, m_log),
      m_walk(platform, m_log),
      m_placer(platform, platform, platform, &m_log),
      m_snapshot(m_placer, m_log, m_displays, m_walk),
      m_placementGuard(m_displays),
      m_layoutWatch(platform, m_displays),
      m_displayReturn(platform, m_log, m_displays),
      m_census(platform, m_log),
      m_settingsStore(m_profile, platform),
      m_panel(platform, platform),
      m_slots(m_profile, platform),
      m_store(CArrangementStore::Parts{platform, m_log, m_displays, m_walk, m_snapshot, m_census,
                                       m_profile}),
      m_apply(CArrangementApply::Parts{platform, platform, platform, m_log, m_displays, m_snapshot,
                                       m_placer, m_census, m_profile}),
      m_startup(platform, platform),
      m_monitorOff(platform),
      m_gridMode(platform, platform, platform, platform, platform, platform, m_log, m_displays,
                 m_walk) {
    m_placer.SetWatch(&m_placementGuard);
    m_hIcon = m_platform.LoadAppIcon(kIdrMainIcon);
    m_platform.SetFailureTrace(this);
}

COrvandelDlg::~COrvandelDlg() {
    m_platform.SetFailureTrace(nullptr);
}

void COrvandelDlg::TraceFailure(const WString& line) {
    if (m_log.IsEnabled()) m_log.AppendLog(line);
}

void COrvandelDlg::ShowMessage(const WString& text) {
    // The box's own message loop repaints the dialog: the log shows everything up to here.
    m_log.FlushLog();
    // That loop also handles posted commands, timer ticks and session events, and their work
    // goes on; but a box is never opened inside another. The user cannot reach the disabled
    // dialog meanwhile, and a flood of posted commands would otherwise nest boxes until the
    // stack runs out.
    if (m_bMessageBoxOpen) return;
    m_bMessageBoxOpen = true;
    m_platform.ShowMessageBox(text, m_applicationName);
    m_bMessageBoxOpen = false;
}

void COrvandelDlg::LoadSettings() {
    m_settingsStore.LoadSettings(m_settings, *this);
    m_log.SetEnabled(IsChecked(kIdEnableDebugLog));
    m_walk.SetMaxHWNDCount(m_settings.maxHWNDCount);
    m_census.SetDisableAddressGet(m_settings.disableAddressGet);
    m_displayReturn.Configure(m_settings.autoRestoreOnDisplayReturn,
                              m_settings.displayReturnSettleMs);
}

void COrvandelDlg::CaptureSnapshot() {
    m_snapshot.CaptureSnapshot();
    // Kept for the layout it was taken on, beside those of the other layouts.
    if (m_displayReturn.Enabled()) {
        m_displayReturn.Keep(m_displays.ReadLayoutWithWorkAreas(), m_snapshot.Windows());
    }
}

void COrvandelDlg::RestoreSnapshot(bool quietWhenLayoutChanged) {
    const RestoreResult result = m_snapshot.RestoreSnapshot();
    switch (result.outcome) {
        case RestoreOutcome::NothingCaptured:
            ShowMessage(u"位置が登録されていません");
            break;
        case RestoreOutcome::LayoutChanged:
            if (!quietWhenLayoutChanged) {
                ShowMessage(u"ディスプレー構成が一致しません");
            } else if (m_log.IsEnabled()) {
                m_log.AppendLog(u"ディスプレー構成が一致しません 復帰を待ちます\r\n");
            }
            break;
        case RestoreOutcome::Done:
            TraceLeftAlone(result.run.cloaked, result.run.elevated);
            if (AfterPlacing(result.run)) NoteRestoredHome();
            break;
    }
}

bool COrvandelDlg::OnInitDialog() {
    if (m_platform.HasSystemMenu()) {
        const WString aboutText = m_platform.ResourceString(kIdsAboutMenuItem);
        if (!aboutText.empty()) {
            m_platform.AppendSystemMenuSeparator();
            m_platform.AppendSystemMenuItem(kIdmAboutBox, aboutText);
        }
    }
    m_platform.SetDialogIcons(m_hIcon);
    m_placer.SetOwnWindow(m_platform.DialogWindow());
    // Not checked and never undone: without it, locks and unlocks simply never arrive.
    m_platform.RegisterSessionNotification();
    m_slots.RememberTemplateCaption();
    LoadSettings();
    m_layoutWatch.Start();
    m_slots.ExchangeSlotSettings(false);
    m_log.ResetLog();
    ParseStartupOptions();
    WarnIfSettingsCannotBeSaved();
    return true;
}

bool COrvandelDlg::OnCommand(int id) {
    switch (id) {
        case kIdCaptureButton:
            CaptureSnapshot();
            return true;
        case kIdRestoreButton:
            RestoreSnapshot();
            return true;
        case kIdMonitorOffButton:
            OnMonitorOff();
            return true;
        case kIdPanelButton:
            OnPanelButton();
            return true;
        case kIdEnableDebugLog:
            OnDebugLogCheck();
            return true;
        case kIdDeleteRegistryButton:
            OnDeleteRegistry();
            return true;
        case kIdStoreArrangementButton:
            StoreArrangement();
            return true;
        case kIdApplyArrangementButton:
            ApplyArrangement(m_slots.Slot());
            return true;
        case kIdCommentAsButtonCaption:
            if (!m_slots.ToggleApplyButtonCaption()) ReportNotSaved(kCommentNotSavedText);
            return true;
        case kIdGridMode:
            m_gridMode.OnGridModeCheck(m_settings.gridPitch);
            return true;
        case kIdCancel:
            // Esc does nothing: the dialog ends only through the close command or Enter.
            return true;
        case kIdOk:
            // Enter where no push button has the focus ends the program like the close box.
            m_platform.EndDialog(kIdOk);
            return true;
        default:
            if (const std::int32_t slot = SlotOfSelectButton(id)) {
                if (!m_slots.SelectSlot(slot)) ReportNotSaved(kCommentNotSavedText);
                return true;
            }
            return false;
    }
}

bool COrvandelDlg::OnSysCommand(unsigned command) {
    if (command == kIdmAboutBox) {
        m_platform.RunAboutBox();
        return true;
    }
    if (command == kScClose) {
        m_platform.EndDialog(kIdCancel);
        return true;
    }
    return false;
}

bool COrvandelDlg::OnPaint() {
    if (m_platform.IsMinimized(m_platform.DialogWindow())) {
        const Size icon = m_platform.StandardIconSize();
        const Rect client = m_platform.DialogClientRect();
        const std::int32_t width = client.right - client.left;
        const std::int32_t height = client.bottom - client.top;
        m_platform.PaintMinimizedIcon(m_hIcon,
                                      Point{(width - icon.cx + 1) / 2, (height - icon.cy + 1) / 2});
        return true;
    }
    m_slots.ShowSlotNumber();
    m_panel.UpdatePanelLayout(m_log.IsEnabled());
    return false;
}

void COrvandelDlg::OnPanelButton() {
    m_panel.OnPanelButton(m_log.IsEnabled());
}

void COrvandelDlg::OnDebugLogCheck() {
    m_log.SetEnabled(IsChecked(kIdEnableDebugLog));
    m_panel.OnDebugLogCheck(m_log.IsEnabled());
}

void COrvandelDlg::OnEndSession(bool ending) {
    if (ending) SaveAtEndOfRun();
}

void COrvandelDlg::OnDestroy() {
    KillRunningTimers();
    m_gridMode.OnDestroy();
    SaveAtEndOfRun();
}

void COrvandelDlg::KillRunningTimers() {
    m_startup.Stop();
    m_monitorOff.Stop();
    m_displayReturn.Stop();
    m_layoutWatch.Stop();
    m_placer.StopCheck();
}

void COrvandelDlg::SaveAtEndOfRun() {
    // A logoff delivers WM_ENDSESSION and may never deliver WM_DESTROY; whichever comes first
    // saves, and only once.
    if (m_bEndOfRunSaved) return;
    m_bEndOfRunSaved = true;
    if (m_bRegistryDeleted) return;
    const bool settingsSaved = m_settingsStore.SaveSettings(m_settings);
    const bool slotSaved = m_slots.ExchangeSlotSettings(true);
    // No box: a run ended by /E ends by itself. The start of the run has said so already.
    if ((!settingsSaved || !slotSaved) && m_log.IsEnabled()) {
        m_log.AppendLog(u"\r\n" + kSettingsWereNotSavedText + u"\r\n");
    }
}

}  // namespace orv
