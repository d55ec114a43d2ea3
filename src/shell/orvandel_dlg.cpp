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
      m_slices(platform, platform),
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
    m_log.SetSlices(&m_slices);
    m_walk.SetSlices(&m_slices);
    m_placer.SetSlices(&m_slices);
    m_census.SetSlices(&m_slices);
    m_store.SetSlices(&m_slices);
    m_apply.SetSlices(&m_slices);
    m_hIcon = m_platform.LoadAppIcon(kIdrMainIcon);
    m_platform.SetFailureTrace(this);
}

COrvandelDlg::~COrvandelDlg() {
    m_platform.SetFailureTrace(nullptr);
}

COrvandelDlg::HandlerScope::~HandlerScope() {
    if (--m_dlg.m_nHandlerDepth == 0) m_dlg.HandleKeptMessages();
}

bool COrvandelDlg::KeepForLater(const KeptMessage& message) {
    if (!m_slices.InBreak()) return false;
    for (const KeptMessage& kept : m_kept) {
        const bool same = kept.kind == message.kind && kept.value == message.value;
        if (same && (message.kind == KeptMessage::Kind::Command ||
                     message.kind == KeptMessage::Kind::Timer ||
                     message.kind == KeptMessage::Kind::ContextMenu)) {
            return true;  // once is enough
        }
    }
    const bool pressedAgain = message.kind == KeptMessage::Kind::Command &&
                              static_cast<int>(message.value) == m_nCommandInProgress;
    if (!pressedAgain) m_kept.push_back(message);
    return true;
}

void COrvandelDlg::HandleKeptMessages() {
    // Each kept message is handled as if it came now, in the order they came; one that starts
    // long work keeps the messages of its own breaks behind the rest.
    if (m_bHandlingKept) return;
    m_bHandlingKept = true;
    while (!m_kept.empty()) {
        const KeptMessage message = m_kept.front();
        m_kept.pop_front();
        switch (message.kind) {
            case KeptMessage::Kind::Command:
                OnCommand(static_cast<int>(message.value));
                break;
            case KeptMessage::Kind::SysCommand:
                // Only the commands the dialog itself handles are kept (the close box, the about
                // box); the rest went to the default processing at once.
                OnSysCommand(message.value);
                break;
            case KeptMessage::Kind::Timer:
                OnTimer(message.value);
                break;
            case KeptMessage::Kind::Session:
                OnSessionChange(message.value);
                break;
            case KeptMessage::Kind::ContextMenu:
                OnContextMenu(message.window);
                break;
        }
    }
    m_bHandlingKept = false;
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
    m_comJoinTimer = m_platform.StartTimer(kComJoinTimerId, kComJoinDelayMs);
    return true;
}

bool COrvandelDlg::OnCommand(int id) {
    if (KeepForLater(KeptMessage{KeptMessage::Kind::Command, static_cast<unsigned>(id), 0})) {
        return true;
    }
    const HandlerScope scope(*this);
    const int outer = m_nCommandInProgress;
    m_nCommandInProgress = id;
    const bool handled = HandleCommand(id);
    m_nCommandInProgress = outer;
    return handled;
}

bool COrvandelDlg::HandleCommand(int id) {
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
    if (command != kIdmAboutBox && command != kScClose) return false;
    if (KeepForLater(KeptMessage{KeptMessage::Kind::SysCommand, command, 0})) return true;
    const HandlerScope scope(*this);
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
    StopComJoinTimer();
    m_startup.Stop();
    m_monitorOff.Stop();
    m_displayReturn.Stop();
    m_layoutWatch.Stop();
    m_placer.StopCheck();
}

void COrvandelDlg::StopComJoinTimer() {
    if (m_comJoinTimer != 0) m_platform.StopTimer(m_comJoinTimer);
    m_comJoinTimer = 0;
}

// The census joins again at every run, as it always did; a join after the first costs nothing.
void COrvandelDlg::JoinComApartment() {
    if (m_comJoinTimer == 0) return;  // a tick that was due when the timer stopped
    StopComJoinTimer();
    m_platform.InitializeCom();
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
