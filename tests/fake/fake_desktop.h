// An in-memory desktop behind the platform seam, for tests and benchmarks on any machine.
//
// It models what the program relies on from the window system, following its rules:
// - monitors in enumeration order, each with a work area; the primary one contains (10, 10);
// - a Z-ordered list of top-level windows with title, class, visibility, show state, restore
//   rectangle and owning process, changed by a test the way a user would change them;
// - the main dialog as one of those windows, with its controls by id;
// - the mouse (cursor, buttons), child windows under it and windows' system menus, read as
//   GetMenuItemInfoW reads them (fake_menu.h);
// - a registry tree (FakeRegistry), a clock with the dialog's timers (FakeClock), processes and
//   the shell's window list.
// Everything the program does to the desktop is recorded so that a scene can assert on it:
// placements applied, message boxes, menus, icons, paints, invalidations, waits, and every
// drawing over the desktop (optionally on modelled screen pixels).
//
// Placement rules (as the window system has them):
// - rcNormalPosition follows one of two conventions, chosen per scene (placementConvention):
//   Windows counts it from the work area of the window's own monitor, the one that holds the
//   rectangle (the largest overlap, else the nearest): screen = normal + (work.left -
//   monitor.left, work.top - monitor.top) of that monitor, so a taskbar on the left or at the
//   top of any monitor, primary or not, shifts it; Wine keeps it in screen coordinates,
//   whatever the work areas (normal == screen). Tool windows are not modelled;
// - a minimised window's rectangle is an icon-sized one at (-32000, -32000), ptMinPosition is
//   (-32000, -32000), rcNormalPosition keeps the restore rectangle;
// - moving a minimised window does not change its restore rectangle;
// - minimising a maximised window sets WPF_RESTORETOMAXIMIZED;
// - a placement applied with any minimising show command reads back as SW_SHOWMINIMIZED.
// Threads can be stopped or slow (setResponding, setAnswerDelay): a waiting call to a slow
// thread lets the clock run, a queued placement to a stopped one is carried out when it runs
// again, and one to a thread set to run its queue only at pumpThreads() waits for that pump.
// Monitors have a DPI and windows an awareness of it (fake_dpi.h): a placement onto a monitor of
// another DPI rescales the window as the window system does, at once for a waiting placement,
// when the thread carries it out for a queued one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fake/fake_calls.h"
#include "fake/fake_clock.h"
#include "fake/fake_dpi.h"
#include "fake/fake_menu.h"
#include "fake/fake_print.h"
#include "fake/fake_registry.h"
#include "platform/placement_gap_cache.h"
#include "platform/platform.h"

namespace orv {

enum class FakeShowState { Normal, Minimized, Maximized };

// How a placement's rcNormalPosition relates to the screen (see the placement rules above).
enum class FakePlacementConvention { Windows, Wine };

struct FakeWindowOptions {
    bool visible = true;
    bool atBottom = false;        // below every other window instead of on top
    std::uint32_t processId = 0;  // 0: a process of its own, made up by the desktop
    std::uint32_t threadId = 0;   // 0: made up by the desktop
};

struct FakeWindow {
    WndHandle handle = 0;
    WString title;
    WString className;
    bool visible = true;
    FakeShowState state = FakeShowState::Normal;
    Rect normalRect;  // screen coordinates of the restored window
    bool restoreToMaximized = false;
    Point minPosition{-1, -1};
    Point maxPosition{-1, -1};
    std::uint32_t processId = 0;
    std::uint32_t threadId = 0;
    // A stopped thread handles nothing; a slow one takes answerDelayMs for each message.
    bool responding = true;
    unsigned answerDelayMs = 0;
    // Queued placements (or, without a placement, queued moves to moveTo) a stopped thread has
    // not carried out yet, in order.
    struct QueuedCall {
        std::optional<WindowPlacement> placement;
        Rect moveTo;
    };
    std::vector<QueuedCall> queuedCalls;
    // The thread carries out queued placements only at pumpThreads(), not as they come.
    bool queueRunsOnPump = false;
    FakeDpiBehaviour dpi;
    unsigned monitorDpi = kFakeDefaultDpi;  // the DPI the window is scaled for now
    std::optional<Rect> laterRect;          // a suggested rectangle taken at the next pump
    // The Windows 10 and 11 desktop (fake_desktop_features.cpp has the rules and their pages).
    bool arranged = false;  // snapped to a part of a monitor, at arrangedRect
    Rect arrangedRect;
    bool cloaked = false;   // on another virtual desktop
    Rect invisibleBorders;  // the widths of the invisible resize borders at each edge, at 96 DPI
};

struct FakeMonitor {
    MonitorHandle handle = 0;
    Rect rect;
    Rect workArea;
    unsigned dpi = kFakeDefaultDpi;
};

struct FakeAppliedPlacement {
    WndHandle hWnd = 0;
    WindowPlacement placement;
    bool windowWasResponding = true;
    bool queued = false;  // QueuePlacement; false: the waiting ApplyPlacement
    bool denied = false;  // refused with ERROR_ACCESS_DENIED: nothing changed
};

// A MoveWindowRect the program made.
struct FakeWindowMove {
    WndHandle hWnd = 0;
    Rect screen;
    bool queued = false;
    bool denied = false;
};

struct FakeMessageBox {
    WString text;
    WString caption;
};

struct FakeMenuItem {
    bool separator = false;
    unsigned commandId = 0;
    WString text;
};

struct FakeControl {
    int id = 0;
    WndHandle handle = 0;
    WString text;
    unsigned checkState = 0;
    Rect screenRect;
    int setTextCount = 0;  // whole-text replacements made by the program
};

struct FakeInvalidation {
    WndHandle hWnd = 0;
    std::optional<Rect> area;  // empty: the whole window
    bool erase = false;
};

struct FakeIconPaint {
    std::uintptr_t icon = 0;
    Point at;
};

struct FakeProcess {
    std::uint32_t processId = 0;
    WString exeFile;
    WString firstModulePath;
    bool moduleListReadable = true;
};

class FakeDesktop : public Platform {
  public:
    static constexpr std::int32_t kMinimizedPos = -32000;
    static constexpr std::int32_t kMinimizedWidth = 160;
    static constexpr std::int32_t kMinimizedHeight = 28;

    FakeDesktop();
    // The registry keeps the address of the clock it takes its time from.
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // ---- Scene building: monitors -----------------------------------------------------------
    // Appends a monitor at the end of the enumeration order; the work area defaults to the
    // whole monitor.
    MonitorHandle addMonitor(const Rect& rect, std::optional<Rect> workArea = std::nullopt);
    // The same with a handle of the test's choice (for example one beyond 32 bits).
    MonitorHandle addMonitorWithHandle(MonitorHandle handle, const Rect& rect,
                                       std::optional<Rect> workArea = std::nullopt);
    void removeMonitor(MonitorHandle monitor);
    // A change of resolution or position.
    void setMonitorRect(MonitorHandle monitor, const Rect& rect,
                        std::optional<Rect> workArea = std::nullopt);
    // The monitor's scale (96 is 100%, 144 is 150%). Scene building: the windows on it take it
    // as if they had always been there, without a change of size.
    void setMonitorDpi(MonitorHandle monitor, unsigned dpi);
    const std::vector<FakeMonitor>& monitors() const { return m_monitors; }
    // The monitor containing (10, 10), else the first; 0 without monitors.
    MonitorHandle primaryMonitor() const;

    // ---- Scene building: windows ------------------------------------------------------------
    // A new top-level window in the normal state at rect (screen coordinates), on top.
    WndHandle addWindow(const WString& title, const WString& className, const Rect& rect,
                        FakeWindowOptions options = {});
    // The same with a handle of the test's choice, for example one that a closed window had.
    WndHandle addWindowWithHandle(WndHandle handle, const WString& title, const WString& className,
                                  const Rect& rect, FakeWindowOptions options = {});
    void removeWindow(WndHandle h);
    void setTitle(WndHandle h, const WString& title);
    void setVisible(WndHandle h, bool visible);
    // What a user does: drag (a maximised window is restored by the drag), minimise, maximise,
    // restore, click to bring to the top.
    void moveWindow(WndHandle h, const Rect& rect);
    void minimize(WndHandle h);
    void maximize(WndHandle h);
    void restore(WndHandle h);
    void bringToTop(WndHandle h);
    // The user holds a window of h's thread in its move or size loop (a drag or a resize in
    // progress); the state belongs to the thread, as GUI_INMOVESIZE does.
    void setInMoveSizeLoop(WndHandle h, bool inLoop);
    // ---- Scene building: the Windows 10 and 11 desktop (fake_desktop_features.cpp) -----------
    // What the user does with Win+Left or a drag to an edge: the window is arranged at rect;
    // its placement keeps the rectangle from before the snap.
    void snap(WndHandle h, const Rect& rect);
    // The window is on another virtual desktop (or a suspended app): cloaked, still visible.
    void setCloaked(WndHandle h, bool cloaked);
    // Invisible resize borders, as Windows 10 draws them (about 7 pixels left, right, bottom), in
    // pixels at 96 DPI: on a monitor of another DPI they are scaled with the window's frame.
    void setInvisibleBorders(WndHandle h, const Rect& widths);
    // The process runs as administrator.
    void setProcessElevated(std::uint32_t processId, bool elevated);
    // The program may not open the process to read its token (for one of another user, say):
    // ProcessRunsElevated answers false for it, whatever it runs as.
    void setProcessTokenReadable(std::uint32_t processId, bool readable);
    // The system has the calls of the Windows 10 and 11 desktop (IsWindowArranged,
    // DwmGetWindowAttribute); false: as Wine and older systems, every answer is "none".
    bool hasDesktopFeatures = true;
    bool selfElevated = false;
    // The window activated last by a placement or a move, and every activation in order.
    WndHandle activeWindow = 0;
    std::vector<WndHandle> activations;
    // Activations of a cloaked window: each one switches the user to another virtual desktop.
    int desktopSwitches = 0;
    const std::vector<FakeWindowMove>& windowMoves() const { return m_moves; }

    // A window whose thread stopped answering messages; when it runs again, it carries out
    // the placements queued to it meanwhile.
    void setResponding(WndHandle h, bool responding);
    // A window whose thread takes that long for each message: asking it waits that long (at
    // most the asker's bound), and so does each waiting placement.
    void setAnswerDelay(WndHandle h, unsigned milliseconds);
    // A thread busy with other work: placements queued to it wait for pumpThreads().
    void setQueueRunsOnPump(WndHandle h, bool onPump);
    // Every running thread handles what waits in its queue, in order: the queued placements,
    // then a suggested rectangle a window chose to take later (FakeDpiReaction).
    void pumpThreads();
    // How the window handles DPI (fake_dpi.h). Scene building: its DPI becomes that of the
    // monitor holding it, without a change of size.
    void setDpiBehaviour(WndHandle h, FakeDpiBehaviour behaviour);
    // The DPI the window is scaled for now: that of the monitor it was last placed on.
    unsigned windowDpi(WndHandle h) const;
    // The window's size in its own units, as its program sees it: physical for a per-monitor
    // window, divided by the system's stretch for the others.
    Size ownSize(WndHandle h) const;
    // Every DPI change carried out, in order.
    const std::vector<FakeDpiChange>& dpiChanges() const { return m_dpiChanges; }
    // Called when the program takes the list of top-level windows, before the answer.
    std::function<void()> onListWindows;
    // Called each time the program asks whether a window is visible (once per window examined
    // by a walk), before the answer: lets a test change the desktop in the middle of a walk.
    std::function<void(WndHandle h)> onWindowExamined;
    // Called for each placement the program makes (waiting or queued), once it is recorded and
    // before it is carried out: lets a test change the monitors in the middle of a run.
    std::function<void(WndHandle h)> onPlacement;

    bool exists(WndHandle h) const { return m_windows.count(h) != 0; }
    const FakeWindow* window(WndHandle h) const;
    // What the window system reports for the window now.
    Rect currentWindowRect(WndHandle h) const;
    WindowPlacement currentPlacement(WndHandle h) const;
    // Top first.
    const std::vector<WndHandle>& zOrder() const { return m_zOrder; }

    // Every ApplyPlacement and QueuePlacement the program made, in order.
    const std::vector<FakeAppliedPlacement>& appliedPlacements() const { return m_applied; }
    void clearAppliedPlacements() { m_applied.clear(); }
    // The windows of each AskWindowsToAnswer, one list per call.
    const std::vector<std::vector<WndHandle>>& answerRounds() const { return m_answerRounds; }

    // ---- The main dialog --------------------------------------------------------------------
    // Creates the dialog window on top of the Z order with every control of the template at
    // its caption; DialogWindow() answers it from now on.
    WndHandle openDialog(const WString& caption = u"Orvandel V1.04a");
    FakeControl* control(int id);
    const FakeControl* control(int id) const;
    WString controlText(int id) const;
    unsigned checkState(int id) const;
    // What the user does to a check box (it toggles itself; the test then sends the command).
    void setCheck(int id, unsigned state);
    void setControlText(int id, const WString& text);
    void setControlRect(int id, const Rect& screenRect);
    // The text of the log edit 1003.
    WString logText() const;
    WString dialogCaption() const;

    // ---- Configuration a test may change ----------------------------------------------------
    FakePlacementConvention placementConvention = FakePlacementConvention::Windows;
    // PlacementToScreenOffset runs the Win32 layer's rule; its gauge cannot measure.
    bool placementMeasurementFails = false;
    OsVersion version{6, 1, 7601};
    WString programPath = u"C:\\Tools\\Orvandel\\Orvandel.exe";
    WString commandLine = u"\"C:\\Tools\\Orvandel\\Orvandel.exe\"";
    std::map<unsigned, WString> resourceStrings;  // string 101 is there by default
    bool hasSystemMenu = true;
    std::uintptr_t appIcon = 0x1280;  // what LoadAppIcon(128) answers
    Size iconSize{32, 32};
    Rect clientRect;  // of the dialog; set from the template by openDialog
    std::uint32_t ownProcessId = 4000;

    // ---- What the program did ---------------------------------------------------------------
    std::vector<FakeMessageBox> messageBoxes;
    // Runs each time long work lets the dialog's messages through (HandlePendingMessages): a
    // scene delivers there what a user or the system sends in the middle of the work.
    std::function<void()> onPendingMessages;
    // Runs while a message box is open (its nested message loop), before it is dismissed.
    std::function<void(const FakeMessageBox&)> onMessageBox;
    std::optional<int> endDialogResult;
    std::vector<FakeMenuItem> systemMenu;
    std::vector<unsigned> iconsLoaded;
    std::vector<std::uintptr_t> dialogIconsSet;
    std::vector<FakeIconPaint> iconPaints;
    std::vector<FakeInvalidation> invalidations;
    int aboutBoxRuns = 0;
    // Every slot popup shown, with its captions; while one is open, onSlotPopup answers the
    // command that ends it (IDCANCEL without it). An EndSlotPopup meanwhile ends it as Esc does.
    std::vector<std::vector<ControlText>> slotPopups;
    std::function<int(const std::vector<ControlText>&)> onSlotPopup;
    bool slotPopupOpen = false;
    int slotPopupEnds = 0;
    int sessionRegistrations = 0;
    int sessionLocks = 0;
    int monitorPowerOffs = 0;
    int comInitializations = 0;

    // ---- Mouse, child windows, system menus --------------------------------------------------
    Point cursor;  // what CursorPosition answers
    bool cursorUnreadable = false;
    bool rightButtonDown = false;
    bool leftButtonDown = false;
    // A child window of parent (a top-level window or another child) covering rect (screen
    // coordinates). WindowAtPoint answers the deepest child at the point within the topmost
    // visible top-level window there, the dialog's controls included, and the desktop window
    // where no window is.
    WndHandle addChildWindow(WndHandle parent, const Rect& rect);
    // The window's system menu; a window has none until it is given one.
    void setSystemMenu(WndHandle h, std::vector<FakeMenuEntry> entries);
    std::uint32_t lastMenuQueryMask = 0;  // the mask of the last menu item query

    // ---- Drawing over the desktop -------------------------------------------------------------
    std::vector<DesktopDrawing> drawings;  // every drawing carried out, in order
    bool desktopDcFails = false;           // the desktop's device context cannot be obtained
    // Models the pixels of a rectangle of the screen, every one background to start with; the
    // drawings then change them as the window system does (the dotted pen: 3 pixels on, 3 off
    // from the start of each line, the gaps in the background colour white). Without it the
    // drawings are only recorded.
    void enableScreenPixels(const Rect& area, ColourRef background);
    // What a window painted there, for example.
    void fillScreenPixels(const Rect& r, ColourRef colour);
    // 0 outside the modelled area.
    ColourRef screenPixel(Point p) const;
    const Rect& screenArea() const { return m_screenArea; }

    // ---- Processes and shell windows ----------------------------------------------------------
    std::uint32_t addProcess(const WString& exeFile, const WString& firstModulePath,
                             bool moduleListReadable = true);
    std::map<std::uint32_t, FakeProcess> processes;
    bool processSnapshotFails = false;
    std::vector<ShellWindow> shellWindows;
    bool shellWindowsFail = false;
    // The file system's short forms; a path not listed names no file.
    std::map<WString, WString> shortPathNames;

    // ---- Registry and time ------------------------------------------------------------------
    FakeRegistry registry;
    FakeClock clock;

    // ---- Call counts for tests and benchmarks ---------------------------------------------
    // How often the program made that call of the seam since the last reset.
    long callsOf(PlatformCall call) const { return m_calls[static_cast<std::size_t>(call)]; }
    long totalCalls() const { return m_totalCalls; }
    // Every call made since the last reset with its count, in the order of the calls' names.
    std::vector<std::pair<PlatformCall, long>> callCounts() const;
    void resetCallCounts();

    // ---- Platform ------------------------------------------------------------------------------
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

    WString ResourceString(unsigned id) override;
    bool HasSystemMenu() override;
    void AppendSystemMenuSeparator() override;
    void AppendSystemMenuItem(unsigned commandId, const WString& text) override;
    std::uintptr_t LoadAppIcon(unsigned id) override;
    void SetDialogIcons(std::uintptr_t icon) override;
    Size StandardIconSize() override;
    void PaintMinimizedIcon(std::uintptr_t icon, Point at) override;
    void RunAboutBox() override;
    int RunSlotPopup(const std::vector<ControlText>& captions) override;
    void EndSlotPopup() override;

    MonitorHandle MonitorFromPointOrPrimary(Point pt) override;
    void EnumerateMonitors(const std::function<bool(MonitorHandle, const Rect&)>& visit) override;
    Rect PrimaryWorkArea() override;
    bool MonitorWorkArea(MonitorHandle monitor, Rect& out) override;
    bool PlacementToScreenOffset(WndHandle h, const Rect& normal, Point& offset) override;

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
    void AskWindowsToAnswer(const std::vector<WndHandle>& windows, unsigned boundMs,
                            std::vector<bool>& answered) override;
    void InvalidateArea(WndHandle h, const Rect* area, bool erase) override;

    TimerHandle StartTimer(unsigned id, unsigned periodMs) override;
    void StopTimer(TimerHandle handle) override;
    void Wait(unsigned milliseconds) override;
    std::uint64_t TickCountMs() override;
    void RegisterSessionNotification() override;
    void LockSession() override;
    void BroadcastMonitorPowerOff() override;

    OsVersion QueryOsVersion() override;
    WString ProgramPath() override;
    WString ProcessCommandLine() override;

    bool SnapshotProcesses(std::vector<ProcessEntry>& out) override;
    bool ReadFirstModulePath(std::uint32_t processId, WString& path) override;
    bool WindowProcess(WndHandle h, std::uint32_t& processId, std::uint32_t& threadId) override;
    bool ProcessRunsElevated(std::uint32_t processId) override;
    bool SelfRunsElevated() override;
    void InitializeCom() override;
    bool ListShellWindows(std::vector<ShellWindow>& out) override;
    bool ShortPathName(const WString& path, WString& shortPath) override;

    long OpenRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) override;
    long OpenRegistryKeyAsIs(KeyHandle parent, const WString& subkey, RegistryAccess access,
                             KeyHandle& out) override;
    long CreateRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) override;
    void CloseRegistryKey(KeyHandle key) override;
    long QueryRegistryKeyInfo(KeyHandle key, RegistryKeyInfo& info) override;
    long ReadRegistryValue(KeyHandle key, const WString& name, std::uint32_t& type,
                           std::vector<std::uint8_t>& data) override;
    long WriteRegistryValue(KeyHandle key, const WString& name, std::uint32_t type,
                            const std::uint8_t* data, std::uint32_t size) override;
    long EnumRegistrySubkey(KeyHandle key, std::uint32_t index, WString& name) override;
    long DeleteRegistryKey(KeyHandle key) override;
    long QueryRegistryKeyName(KeyHandle key, WString& fullName) override;
    long RenameRegistryKey(KeyHandle key, const WString& newName) override;

    bool IsButtonDownAsync(MouseButton button) override;
    bool CursorPosition(Point& out) override;
    WndHandle WindowAtPoint(Point pt) override;
    WndHandle ParentOf(WndHandle h) override;
    MenuHandle SystemMenuOf(WndHandle h) override;
    bool QueryMenuItemByPosition(MenuHandle menu, std::uint32_t position, std::uint32_t mask,
                                 char16_t* text, std::uint32_t capacity, std::uint32_t& length,
                                 std::uint32_t& state) override;

    bool DrawOverDesktop(const DesktopDrawing& drawing) override;

    void SetFailureTrace(FailureTrace* trace) override { m_failureTrace = trace; }
    // The receiver the program set, for a scene that plays a failure of the platform; null when
    // none is set.
    FailureTrace* failureTrace() const { return m_failureTrace; }

  private:
    struct FakeChild {
        WndHandle parent = 0;
        Rect rect;
    };
    // The deepest child of h (or h) at the point.
    WndHandle deepestChildAt(WndHandle h, Point pt) const;
    void paintPixels(const DesktopDrawing& drawing);

    void tally(PlatformCall call);
    FakeWindow* findWindow(WndHandle h);
    FakeControl* controlByHandle(WndHandle h);
    // The monitor that holds the rectangle: the largest overlap, else the nearest; null
    // without monitors.
    const FakeMonitor* monitorHolding(const Rect& r) const;
    // Offset from rcNormalPosition to screen coordinates for a rectangle on the monitor that
    // holds r, under the scene's convention.
    Point placementOffset(const Rect& r) const;
    Rect maximizedRect(const FakeWindow& w) const;
    int copyText(const WString& text, char16_t* buffer, int maxCount);
    // What the window's thread does with a placement, and with a move of MoveWindowRect.
    void carryOutPlacement(FakeWindow& target, const WindowPlacement& placement);
    void carryOutMove(FakeWindow& w, const Rect& screen);
    // After a placement: the DPI of the monitor now holding the window, and what the system and
    // the window do when it differs (fake_dpi.h).
    void followMonitorDpi(FakeWindow& w);
    // The suggested rectangle a per-monitor window gets, and what it takes of it.
    void reactToDpiChange(FakeWindow& w, const Rect& suggested, const Rect& set, unsigned oldDpi);
    void keepFixedSize(FakeWindow& w) const;
    unsigned dpiOfMonitorHolding(const FakeWindow& w) const;
    void runQueue(FakeWindow& w);

    std::vector<FakeMonitor> m_monitors;
    MonitorHandle m_nextMonitor = 0x10001;

    std::map<WndHandle, FakeWindow> m_windows;
    std::vector<WndHandle> m_zOrder;
    WndHandle m_nextWindow = 0x30012;
    std::uint32_t m_nextProcessId = 5000;
    std::vector<FakeAppliedPlacement> m_applied;
    std::vector<std::vector<WndHandle>> m_answerRounds;
    std::vector<std::uint32_t> m_threadsInMoveSize;
    std::vector<FakeWindowMove> m_moves;
    std::vector<std::uint32_t> m_elevatedProcesses;
    std::vector<std::uint32_t> m_unreadableTokens;
    // The invisible borders of w as it is shown now, at its DPI (fake_desktop_features.cpp).
    Rect bordersShown(const FakeWindow& w) const;
    // A placement or a move of w is refused: its process runs elevated and the program does not.
    bool deniedTo(const FakeWindow& w) const;
    // What a show command does to the active window and the Z order.
    void followShowCommand(FakeWindow& w, std::uint32_t showCmd);
    std::vector<FakeDpiChange> m_dpiChanges;

    WndHandle m_dialog = 0;
    std::map<int, FakeControl> m_controls;
    bool m_slotPopupEnded = false;

    std::map<WndHandle, FakeChild> m_children;
    WndHandle m_nextChild = 0x90004;
    std::map<WndHandle, MenuHandle> m_menuOfWindow;
    std::map<MenuHandle, std::vector<FakeMenuEntry>> m_menus;
    MenuHandle m_nextMenu = 0x60006;
    Rect m_screenArea;
    std::vector<ColourRef> m_screen;

    std::array<long, kPlatformCallCount> m_calls{};
    long m_totalCalls = 0;
    FailureTrace* m_failureTrace = nullptr;
    CPlacementGapCache m_placementGaps;  // what the Win32 layer's gauge keeps
};

}  // namespace orv
