// The platform seam on the real window system. Every method is a thin translation to the
// Win32 calls named in its contract (platform/platform.h) and makes no decision of the
// program's logic, with one exception: where the system refuses SetWindowPlacement for a
// window (Wine, for other processes' windows), ApplyPlacement and QueuePlacement fall back to
// the elementary calls and convert the record to the screen themselves, with the gap the
// placement gauge measured (placement_fallback.h, placement_gauge.h).
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <unordered_set>

#include "platform/platform.h"
#include "platform/win32/desktop_features.h"
#include "platform/win32/placement_gauge.h"
#include "platform/win32/raii.h"

namespace orv::win32 {

class Win32Platform final : public Platform {
  public:
    // instance: the module that holds the resources (string, icon and dialog templates).
    explicit Win32Platform(HINSTANCE instance) : m_instance(instance), m_placementGauge(instance) {
        m_placementGauge.SetFailureReport([this](const WString& line) { TraceFailure(line); });
    }
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    // The dialog host hands over the main dialog's window at WM_INITDIALOG, before the logic
    // sees the message, and takes it back (nullptr) when the window is destroyed.
    void SetDialog(HWND dialog) { m_dialog = dialog; }
    // The dialog host saw a display, work-area or device change: the monitors the placement
    // gauge keeps are read again when next needed.
    void ForgetMonitorLayout() { m_placementGauge.ForgetMonitors(); }

    // ---- The main dialog and its controls (win32_dialog.cpp) -----------------------------
    WndHandle DialogWindow() override;
    WndHandle DialogItem(int id) override;
    WString WindowTextOf(WndHandle h) override;
    std::size_t TextLengthOf(WndHandle h) override;
    void SetTextOf(WndHandle h, const WString& text) override;
    void AppendEditText(WndHandle edit, const WString& text) override;
    unsigned ButtonCheckState(int id) override;
    void SetButtonCheckState(int id, unsigned state) override;
    void ShowMessageBox(const WString& text, const WString& caption) override;
    void EndDialog(int result) override;
    Rect DialogClientRect() override;
    void HandlePendingMessages() override;

    // ---- Resources, system menu, icons, painting (win32_resources.cpp) -------------------
    WString ResourceString(unsigned id) override;
    bool HasSystemMenu() override;
    void AppendSystemMenuSeparator() override;
    void AppendSystemMenuItem(unsigned commandId, const WString& text) override;
    std::uintptr_t LoadAppIcon(unsigned id) override;
    void SetDialogIcons(std::uintptr_t icon) override;
    Size StandardIconSize() override;
    void PaintMinimizedIcon(std::uintptr_t icon, Point at) override;
    void RunAboutBox() override;

    // ---- The slot popup (win32_slot_popup.cpp) ---------------------------------------------
    int RunSlotPopup(const std::vector<ControlText>& captions) override;
    void EndSlotPopup() override;

    // ---- Monitors (win32_monitors.cpp) -----------------------------------------------------
    MonitorHandle MonitorFromPointOrPrimary(Point pt) override;
    void EnumerateMonitors(const std::function<bool(MonitorHandle, const Rect&)>& visit) override;
    Rect PrimaryWorkArea() override;
    bool MonitorWorkArea(MonitorHandle monitor, Rect& out) override;
    bool PlacementToScreenOffset(WndHandle h, const Rect& normal, Point& offset) override;

    // ---- Top-level windows (win32_windows.cpp) ---------------------------------------------
    WndHandle DesktopWindow() override;
    void ListTopLevelWindows(std::vector<WndHandle>& out, WorkSteps* steps) override;
    bool IsWindowVisible(WndHandle h) override;
    bool IsInMoveSizeLoop(WndHandle h) override;
    int ReadWindowTitle(WndHandle h, char16_t* buffer, int maxCount) override;
    int ReadClassName(WndHandle h, char16_t* buffer, int maxCount) override;
    bool WindowRect(WndHandle h, Rect& out) override;
    bool IsMinimized(WndHandle h) override;
    bool ReadPlacement(WndHandle h, WindowPlacement& out) override;
    PlacementAnswer ApplyPlacement(WndHandle h, const WindowPlacement& placement) override;
    PlacementAnswer QueuePlacement(WndHandle h, const WindowPlacement& placement) override;
    PlacementAnswer MoveWindowRect(WndHandle h, const Rect& screen, bool queued) override;
    bool IsWindowArranged(WndHandle h) override;
    bool IsWindowCloaked(WndHandle h) override;
    bool VisibleFrameRect(WndHandle h, Rect& out) override;
    bool IsWindowResponding(WndHandle h) override;
    void InvalidateArea(WndHandle h, const Rect* area, bool erase) override;

    // ---- Asking many threads at once whether they run (win32_answers.cpp) ------------------
    void AskWindowsToAnswer(const std::vector<WndHandle>& windows, unsigned boundMs,
                            std::vector<bool>& answered) override;

    // ---- Timers, waits, session (win32_session.cpp) ----------------------------------------
    TimerHandle StartTimer(unsigned id, unsigned periodMs) override;
    void StopTimer(TimerHandle handle) override;
    void Wait(unsigned milliseconds) override;
    std::uint64_t TickCountMs() override;
    void RegisterSessionNotification() override;
    void LockSession() override;
    void BroadcastMonitorPowerOff() override;

    // ---- Process, program (win32_program.cpp) ----------------------------------------------
    OsVersion QueryOsVersion() override;
    WString ProgramPath() override;
    WString ProcessCommandLine() override;

    // ---- Processes and shell windows (win32_processes.cpp, win32_shell_windows.cpp) -------
    bool SnapshotProcesses(std::vector<ProcessEntry>& out) override;
    bool ReadFirstModulePath(std::uint32_t processId, WString& path) override;
    bool WindowProcess(WndHandle h, std::uint32_t& processId, std::uint32_t& threadId) override;
    bool ProcessRunsElevated(std::uint32_t processId) override;
    bool SelfRunsElevated() override;
    void InitializeCom() override;
    bool ListShellWindows(std::vector<ShellWindow>& out) override;
    bool ShortPathName(const WString& path, WString& shortPath) override;

    // ---- Registry (win32_registry.cpp) -------------------------------------------------------
    long OpenRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) override;
    long OpenRegistryKeyAsIs(KeyHandle parent, const WString& subkey, RegistryAccess access,
                             KeyHandle& out) override;
    long CreateRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) override;
    void CloseRegistryKey(KeyHandle key) override;
    long QueryRegistryKeyInfo(KeyHandle key, RegistryKeyInfo& info) override;
    long QueryRegistryKeyName(KeyHandle key, WString& fullName) override;
    long ReadRegistryValue(KeyHandle key, const WString& name, std::uint32_t& type,
                           std::vector<std::uint8_t>& data) override;
    long WriteRegistryValue(KeyHandle key, const WString& name, std::uint32_t type,
                            const std::uint8_t* data, std::uint32_t size) override;
    long EnumRegistrySubkey(KeyHandle key, std::uint32_t index, WString& name) override;
    long DeleteRegistryKey(KeyHandle key) override;
    long RenameRegistryKey(KeyHandle key, const WString& newName) override;

    // ---- Pointer, parent chain, system menus (win32_pointer.cpp) -----------------------------
    bool IsButtonDownAsync(MouseButton button) override;
    bool CursorPosition(Point& out) override;
    WndHandle WindowAtPoint(Point pt) override;
    WndHandle ParentOf(WndHandle h) override;
    MenuHandle SystemMenuOf(WndHandle h) override;
    bool QueryMenuItemByPosition(MenuHandle menu, std::uint32_t position, std::uint32_t mask,
                                 char16_t* text, std::uint32_t capacity, std::uint32_t& length,
                                 std::uint32_t& state) override;

    // ---- Drawing over the desktop (win32_paint.cpp) ------------------------------------------
    bool DrawOverDesktop(const DesktopDrawing& drawing) override;

    // ---- The trace of swallowed failures ------------------------------------------------------
    void SetFailureTrace(FailureTrace* trace) override { m_failureTrace = trace; }

  private:
    // Hands one line to the program's trace, when it has one.
    void TraceFailure(const WString& line) {
        if (m_failureTrace != nullptr) m_failureTrace->TraceFailure(line);
    }

    // An open or create that the registry refused for another reason than a missing key, said
    // once per key name.
    void TraceRefusedRegistryOpen(const char16_t* call, const WString& name, long result);

    HINSTANCE m_instance;
    FailureTrace* m_failureTrace = nullptr;
    std::set<WString> m_tracedRegistryNames;
    bool m_tracedMissingDelete = false;
    // SetWindowPlacement, else the fallback where the system refuses it.
    PlacementAnswer PlaceRecord(HWND window, const WINDOWPLACEMENT& record);
    // The windows that neither way could place, each reported once.
    std::unordered_set<HWND> m_unplacedWindows;
    HWND m_dialog = nullptr;
    // The two images of the program's icon (LoadAppIcon), kept for the whole run.
    UniqueIcon m_bigIcon;
    UniqueIcon m_smallIcon;
    HWND m_slotPopup = nullptr;  // while the slot popup runs
    // How placements relate to the screen on this system, measured on a hidden window of the
    // program's own; made on the dialog's thread, like every call that uses it.
    PlacementGauge m_placementGauge;
    DesktopFeatures m_desktopFeatures;
    int m_selfElevated = -1;  // not asked yet
};

}  // namespace orv::win32
