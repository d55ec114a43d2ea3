// The main dialog: composes the subsystems and routes every command, timer and session
// notification to them, turning their outcomes into the exact message boxes and texts. The Win32
// dialog host (app/) forwards its messages to the On* members; the tests construct it on the fake
// desktop and call the same members.
#pragma once

#include <cstdint>
#include <deque>

#include "arrange/arrangement_apply.h"
#include "arrange/arrangement_store.h"
#include "arrange/slot_selection.h"
#include "common/message_reporter.h"
#include "common/registry_profile.h"
#include "common/work_slices.h"
#include "grid/grid_mode.h"
#include "platform/platform.h"
#include "shell/display_return.h"
#include "shell/layout_watch.h"
#include "shell/monitor_off.h"
#include "shell/panel_layout.h"
#include "shell/placement_guard.h"
#include "shell/settings.h"
#include "shell/startup_runner.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/display_list.h"
#include "snapshot/snapshot.h"
#include "snapshot/window_census.h"
#include "snapshot/window_enumeration.h"
#include "snapshot/window_placer.h"

namespace orv {

class COrvandelDlg : private MessageReporter, private FailureTrace {
  public:
    // applicationName: the registry profile's name and the caption of every message box;
    // companyName: the key above the profile.
    COrvandelDlg(Platform& platform, const WString& applicationName,
                 const WString& companyName = kProfileCompanyName);
    ~COrvandelDlg() override;
    COrvandelDlg(const COrvandelDlg&) = delete;
    COrvandelDlg& operator=(const COrvandelDlg&) = delete;

    // ---- Messages, forwarded by the dialog host ----------------------------------------------
    // WM_INITDIALOG, after the base initialisation. The result is what the dialog procedure
    // returns: true lets the system focus the first tab stop.
    bool OnInitDialog();
    // WM_COMMAND from a control or the IDOK/IDCANCEL commands. False: not handled here.
    bool OnCommand(int id);
    // WM_SYSCOMMAND with the value masked by 0xFFF0. False: default processing.
    bool OnSysCommand(unsigned command);
    // WM_PAINT. False: the host lets the base dialog paint.
    bool OnPaint();
    std::uintptr_t OnQueryDragIcon() const { return m_hIcon; }
    // WM_TIMER with the timer id (the default processing follows in the host).
    void OnTimer(unsigned id);
    // WM_WTSSESSION_CHANGE, seen before the normal routing; it goes on unchanged afterwards.
    void OnSessionChange(unsigned code);
    // The display-change signals: WM_DISPLAYCHANGE, WM_SETTINGCHANGE with its action (wParam)
    // and WM_DEVICECHANGE with its event (wParam). Each goes on to the default processing.
    void OnDisplayChange();
    void OnSettingChange(unsigned action);
    void OnDeviceChange(unsigned event);
    // WM_ENDSESSION: when the session really ends, the end-of-run saving happens here, because
    // WM_DESTROY may never come.
    void OnEndSession(bool ending);
    // WM_DESTROY.
    void OnDestroy();
    // WM_CONTEXTMENU: clicked is the window the request is for (the control under the cursor,
    // or the focused one from the keyboard); the cursor position is not used.
    void OnContextMenu(WndHandle clicked);

    // ---- What a scene may look at -------------------------------------------------------------
    const CSnapshot& Snapshot() const { return m_snapshot; }
    const CDiagnosticLog& Log() const { return m_log; }
    const Settings& CurrentSettings() const { return m_settings; }
    const RegistryProfile& Profile() const { return m_profile; }
    const WString& ApplicationName() const { return m_applicationName; }
    const WString& RelocationCaption() const { return m_slots.RelocationCaption(); }
    std::int32_t PanelMode() const { return m_panel.PanelMode(); }
    bool RegistryDeleted() const { return m_bRegistryDeleted; }
    TimerHandle MonitorOffTimer() const { return m_monitorOff.Timer(); }
    const CGridMode& GridMode() const { return m_gridMode; }
    // The current slot, 1 to 8, that the store writes and the apply reads.
    std::int32_t CurrentSlot() const { return m_slots.Slot(); }
    const CStartupCountdown& Startup() const { return m_startup.Countdown(); }
    TimerHandle StartupTimer() const { return m_startup.Timer(); }
    const CDisplayReturn& DisplayReturn() const { return m_displayReturn; }

    // Long work lets the dialog's messages through between its steps; what they would start
    // waits until the work is over.
    const CWorkSlices& WorkSlices() const { return m_slices; }

  private:
    // A message whose work waits for the work in progress: a command, a system command, a
    // timer's tick, a session event, the slot popup's request.
    struct KeptMessage {
        enum class Kind { Command, SysCommand, Timer, Session, ContextMenu } kind;
        unsigned value = 0;
        WndHandle window = 0;
    };
    // Every message handler that may start work runs inside one: it counts the handlers in
    // progress, and the last to end hands the messages kept meanwhile their turn, in order.
    class HandlerScope {
      public:
        explicit HandlerScope(COrvandelDlg& dlg) : m_dlg(dlg) {
            if (m_dlg.m_nHandlerDepth++ == 0) m_dlg.m_slices.BeginWork();
        }
        ~HandlerScope();
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

      private:
        COrvandelDlg& m_dlg;
    };
    // True when the message came in a break of long work: it is kept for afterwards (a second
    // press of the button whose work runs, and a second tick of a timer, only once) and the
    // handler returns at once.
    bool KeepForLater(const KeptMessage& message);
    void HandleKeptMessages();
    // The commands themselves, once their turn has come.
    bool HandleCommand(int id);

    // Flushes the log so the pane is current, then shows a message box owned by the dialog with
    // the application name as caption.
    void ShowMessage(const WString& text);
    void ReportMessage(const WString& text) override { ShowMessage(text); }
    // A failure the platform swallowed: one line of the trace, while the log is on.
    void TraceFailure(const WString& line) override;

    void CaptureSnapshot();
    // quietWhenLayoutChanged: a changed layout is traced, not reported by a box (the unlock
    // with the return option on waits for the layout to come back instead).
    void RestoreSnapshot(bool quietWhenLayoutChanged = false);
    // The settle timer fired: restore the windows of the layout that is back.
    void OnDisplayReturnTick();
    // The read timer fired (or the layout is wanted now): a real change stops the check and
    // tells the return.
    void ReadLayout(bool force = false);
    // After a run of placements: false when the layout changed in the middle and the windows
    // left were not placed; the trace says so, and the layout is read at once, so that the
    // return (when on) takes over.
    bool AfterPlacing(const PlacementRun& run);
    // The windows a restore, an apply or a return left where they are, once per run, with the
    // log on: on another virtual desktop, and of programs that run as administrator.
    void TraceLeftAlone(std::size_t cloaked, std::size_t elevated);
    // A restore of the snapshot put its windows back onto the monitors they were captured on:
    // the return has nothing left to do for this layout.
    void NoteRestoredHome();
    void OnMonitorOff();
    void OnPanelButton();
    void OnDebugLogCheck();
    void OnDeleteRegistry();
    // A store or a slot's comment that did not go into the profile: a message box and a line of
    // the trace. The settings of the end of the run are announced at the start instead, without a
    // box when the run ends by itself, so that nothing holds up the end.
    void ReportNotSaved(const WString& text);
    void WarnIfSettingsCannotBeSaved();
    void LoadSettings();
    // The saving of the end of a run, done once: by WM_ENDSESSION or by WM_DESTROY.
    void SaveAtEndOfRun();
    void KillRunningTimers();
    void JoinComApartment();
    void StopComJoinTimer();
    // The arrangement slots: button 1011, the apply of a slot (button 1012 with the current
    // slot, the popup and the start-up timer with theirs), the popup of WM_CONTEXTMENU, and the
    // start-up options read at the end of WM_INITDIALOG.
    void StoreArrangement();
    void ApplyArrangement(std::int32_t slot);
    void ShowSlotPopup();
    void ParseStartupOptions();
    bool IsChecked(int id) { return m_platform.ButtonCheckState(id) != 0; }

    Platform& m_platform;
    CWorkSlices m_slices;
    std::deque<KeptMessage> m_kept;
    int m_nHandlerDepth = 0;
    bool m_bHandlingKept = false;
    int m_nCommandInProgress = 0;  // the command whose work runs; 0: none
    WString m_applicationName;
    RegistryProfile m_profile;
    CDiagnosticLog m_log;
    CDisplayList m_displays;
    CWindowWalk m_walk;
    CWindowPlacer m_placer;
    CSnapshot m_snapshot;
    CPlacementGuard m_placementGuard;
    CLayoutWatch m_layoutWatch;
    CDisplayReturn m_displayReturn;
    CWindowCensus m_census;
    Settings m_settings;
    CSettingsStore m_settingsStore;
    CPanelLayout m_panel;
    CSlotSelection m_slots;
    CArrangementStore m_store;
    CArrangementApply m_apply;
    CStartupRunner m_startup;
    CMonitorOff m_monitorOff;
    CGridMode m_gridMode;

    std::uintptr_t m_hIcon = 0;
    TimerHandle m_comJoinTimer = 0;
    bool m_bRegistryDeleted = false;
    bool m_bEndOfRunSaved = false;
    bool m_bMessageBoxOpen = false;  // a message box or the slot popup
};

}  // namespace orv
