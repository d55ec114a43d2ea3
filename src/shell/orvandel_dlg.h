// The main dialog: owns every piece of run-time state and handles every command, timer and
// session notification. The Win32 dialog host (app/) forwards its messages to the On* members;
// the tests construct it on the fake desktop and call the same members.
//
// The operations of the four subsystems are members too; their definitions live in the folder of
// the subsystem that owns them (snapshot/, shell/, ...).
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shell/registry_profile.h"
#include "snapshot/window_entry.h"

namespace orv {

class COrvandelDlg {
  public:
    // applicationName: the registry profile's name and the caption of every message box;
    // companyName: the key above the profile.
    COrvandelDlg(Platform& platform, const WString& applicationName,
                 const WString& companyName = kProfileCompanyName);
    ~COrvandelDlg() = default;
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
    // WM_ENDSESSION: when the session really ends, the end-of-run saving happens here, because
    // WM_DESTROY may never come.
    void OnEndSession(bool ending);
    // WM_DESTROY.
    void OnDestroy();

    // ---- Subsystem 1: snapshot ---------------------------------------------------------------
    void BuildDisplayList(DisplayList& list);
    static bool DisplaysMatch(const DisplayList& stored, const DisplayList& current);
    void EnumerateWindows(WindowList& list);
    void CaptureSnapshot();
    void RestoreSnapshot();
    void ResetLog();
    void AppendLog(const WString& text);
    void GetRelocationInfoPC(WindowList& list);
    void GetExplorerAddress(WndHandle hWnd, WString& location);
    void GetBrowserAddress(WndHandle hWnd, WString& location);
    void CheckRelocationInfoPC(WindowList& list);

    // ---- Subsystem 2: shell ------------------------------------------------------------------
    void LoadSettings();
    void SaveSettings();
    void OnMonitorOff();
    void UpdatePanelLayout();
    void OnPanelButton();
    void OnDebugLogCheck();
    void OnDeleteRegistry();

    // Shows a message box owned by the dialog with the application name as caption.
    void ShowMessage(const WString& text);
    const RegistryProfile& Profile() const { return m_profile; }
    const WString& ApplicationName() const { return m_applicationName; }

    // ---- Run-time state (read and written by all subsystems) ---------------------------------
    std::uintptr_t m_hIcon = 0;
    WndHandle m_pLogEdit = 0;  // the log control, bound by the first ResetLog
    std::int32_t m_nDisplayCount = 0;
    MonitorHandle m_hPrimaryMonitor = 0;
    DisplayList m_snapDisplays;
    WindowList m_snapWindows;
    DisplayList m_gridDisplays;
    WindowList m_gridWindows;
    TimerHandle m_nMonitorOffTimer = 0;
    std::int32_t m_nPanelMode = 0;
    bool m_bRegistryDeleted = false;
    std::int32_t m_nSlot = 1;
    bool m_bDisableAddressGet = false;
    WString m_strRelocationCaption;
    std::int32_t m_nMaxHWNDCount = 0;
    std::int32_t m_nStartupSlot = 0;
    std::int32_t m_nExitSeconds = 0;
    std::int32_t m_nWaitSeconds = 0;
    bool m_bStartupOptions = false;
    TimerHandle m_nStartupTimer = 0;
    std::int32_t m_nElapsedSeconds = 0;
    bool m_bDisableFullPathCheck = false;
    bool m_bEnableDebugLog = false;
    TimerHandle m_nGridTimer = 0;
    std::int32_t m_nRButtonTicks = 0;
    std::int32_t m_nGridPitch = 100;
    bool m_bDrawGridLines = false;
    bool m_bDisableCompareByClassName = false;
    bool m_bGridByAppli = false;

  private:
    // Collects the log lines of one operation and adds them to the pane in one go when the
    // outermost operation ends: appending line by line costs the edit control a pass over its
    // whole text each time. Nested operations share the outer batch.
    class LogBatch {
      public:
        explicit LogBatch(COrvandelDlg& dlg) : m_dlg(dlg) { ++m_dlg.m_nLogBatchDepth; }
        ~LogBatch() {
            if (--m_dlg.m_nLogBatchDepth == 0) m_dlg.FlushLog();
        }
        LogBatch(const LogBatch&) = delete;
        LogBatch& operator=(const LogBatch&) = delete;

      private:
        COrvandelDlg& m_dlg;
    };
    void FlushLog();

    // The saving of the end of a run, done once: by WM_ENDSESSION or by WM_DESTROY.
    void SaveAtEndOfRun();
    // The work of the start-up timer (2) and of the grid timer (3).
    void OnStartupTimerTick();
    void OnGridTimerTick();
    // The shell's window list for an address lookup: shared by every lookup of one census,
    // created afresh outside one. Null when the list cannot be created.
    const std::vector<ShellWindow>* ShellWindowsForLookup(std::vector<ShellWindow>& ownList);
    void KillRunningTimers();
    bool IsChecked(int id) { return m_platform.ButtonCheckState(id) != 0; }

    Platform& m_platform;
    WString m_applicationName;
    RegistryProfile m_profile;
    bool m_bEndOfRunSaved = false;
    int m_nLogBatchDepth = 0;
    WString m_strPendingLog;
    std::vector<ShellWindow>* m_pCensusShellWindows = nullptr;
    bool m_bCensusShellWindowsRead = false;
    bool m_bCensusShellWindowsAvailable = false;
};

}  // namespace orv
