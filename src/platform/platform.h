// The platform seam: every service of the window system, the registry, the process list and the
// shell that the program uses. The portable logic talks only to this interface; the Win32 layer
// (platform/win32/) implements it with the real calls, the tests' fake desktop (tests/fake/) in
// memory. Method names avoid the window system's own names, many of which are macros there.
//
// Unless a comment says otherwise: coordinates are signed screen pixels of the virtual screen,
// rectangles have exclusive right and bottom edges, and every call is made on the dialog's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/types.h"

namespace orv {

// Registry results are the window system's error codes.
enum : long {
    kErrorSuccess = 0,
    kErrorFileNotFound = 2,
    kErrorAccessDenied = 5,
    kErrorMoreData = 234,
    kErrorNoMoreItems = 259,
    kErrorBadKey = 1010,
};

// Registry value types.
enum : std::uint32_t {
    kRegNone = 0,
    kRegSz = 1,
    kRegBinary = 3,
    kRegDword = 4,
    kRegLink = 6,  // the target of a registry link, a kernel path ("SymbolicLinkValue")
};

// The root key HKEY_CURRENT_USER, with the window system's own value.
constexpr KeyHandle kKeyCurrentUser = 0x80000001u;

struct OsVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
};

// One entry of the process list.
struct ProcessEntry {
    std::uint32_t processId = 0;
    WString exeFile;  // file name only, as the process list reports it
};

// One entry of the shell's list of open shell windows. A file-manager view reports the parsing
// path of its focused item; a browser reports its page address.
struct ShellWindow {
    WndHandle hWnd = 0;
    bool isWebBrowserApp = false;  // offers IWebBrowserApp (file-manager lookup)
    bool hasFocusedItem = false;   // the whole focused-item chain succeeded
    WString focusedItemPath;
    bool isWebBrowser2 = false;  // offers IWebBrowser2 (browser lookup)
    WString locationURL;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // ---- The main dialog and its controls -------------------------------------------------
    // The dialog window; 0 before the dialog exists.
    virtual WndHandle DialogWindow() = 0;
    // The control of the main dialog with that id; 0 when there is none. Valid while the
    // dialog exists.
    virtual WndHandle DialogItem(int id) = 0;
    // The whole text of a window or control (no length limit).
    virtual WString WindowTextOf(WndHandle h) = 0;
    // Replaces the whole text of a window or control.
    virtual void SetTextOf(WndHandle h, const WString& text) = 0;
    // Adds text at the end of an edit control without rewriting what it already holds.
    virtual void AppendEditText(WndHandle edit, const WString& text) = 0;
    // Check state of a check box of the dialog: 0 clear, 1 ticked.
    virtual unsigned ButtonCheckState(int id) = 0;
    virtual void SetButtonCheckState(int id, unsigned state) = 0;
    // Modal message box owned by the dialog with a single OK button; returns when dismissed.
    virtual void ShowMessageBox(const WString& text, const WString& caption) = 0;
    // Ends the modal dialog with that result.
    virtual void EndDialog(int result) = 0;
    // The dialog's client rectangle (client coordinates).
    virtual Rect DialogClientRect() = 0;

    // ---- Resources, system menu, icons, painting ------------------------------------------
    // String resource of the program; empty when missing.
    virtual WString ResourceString(unsigned id) = 0;
    // False when the dialog has no system menu.
    virtual bool HasSystemMenu() = 0;
    virtual void AppendSystemMenuSeparator() = 0;
    virtual void AppendSystemMenuItem(unsigned commandId, const WString& text) = 0;
    // Icon resource of the program (both sizes are loaded from it); 0 when missing.
    virtual std::uintptr_t LoadAppIcon(unsigned id) = 0;
    // WM_SETICON for the big and the small icon.
    virtual void SetDialogIcons(std::uintptr_t icon) = 0;
    // Size of a standard icon (SM_CXICON, SM_CYICON).
    virtual Size StandardIconSize() = 0;
    // Paints the minimised dialog: erases the icon background and draws the icon at the given
    // client point, inside one paint cycle.
    virtual void PaintMinimizedIcon(std::uintptr_t icon, Point at) = 0;
    // Runs the about box (template 100) modally, without a parent.
    virtual void RunAboutBox() = 0;

    // ---- Monitors ---------------------------------------------------------------------------
    // The monitor containing the point, or the primary monitor when none does.
    virtual MonitorHandle MonitorFromPointOrPrimary(Point pt) = 0;
    // Calls visit for each monitor in the system's order until it answers false.
    virtual void EnumerateMonitors(
        const std::function<bool(MonitorHandle, const Rect&)>& visit) = 0;

    // ---- Top-level windows -------------------------------------------------------------------
    virtual WndHandle DesktopWindow() = 0;
    // The child of parent that follows after in Z order (after 0: the first); 0 at the end.
    virtual WndHandle NextChildWindow(WndHandle parent, WndHandle after) = 0;
    virtual bool IsWindowVisible(WndHandle h) = 0;
    // Copies at most maxCount - 1 characters of the title (class name) into buffer, which
    // holds maxCount characters, and ends them with a null; returns the count copied.
    virtual int ReadWindowTitle(WndHandle h, char16_t* buffer, int maxCount) = 0;
    virtual int ReadClassName(WndHandle h, char16_t* buffer, int maxCount) = 0;
    // Window rectangle in screen coordinates; false when the window is gone.
    virtual bool WindowRect(WndHandle h, Rect& out) = 0;
    virtual bool IsMinimized(WndHandle h) = 0;
    // rcNormalPosition counts from the work area. false when the window is gone.
    virtual bool ReadPlacement(WndHandle h, WindowPlacement& out) = 0;
    // Gives the window that show state and those positions.
    virtual bool ApplyPlacement(WndHandle h, const WindowPlacement& placement) = 0;
    // False when the window's thread does not answer within a short time.
    virtual bool IsWindowResponding(WndHandle h) = 0;
    // Repaint request; h 0 means every window, area null the whole window.
    virtual void InvalidateArea(WndHandle h, const Rect* area, bool erase) = 0;

    // ---- Timers, waits, session ------------------------------------------------------------
    // Window timer of the dialog; returns a nonzero handle, 0 on failure.
    virtual TimerHandle StartTimer(unsigned id, unsigned periodMs) = 0;
    virtual void StopTimer(TimerHandle handle) = 0;
    // Blocks the calling thread.
    virtual void Wait(unsigned milliseconds) = 0;
    // Lock and unlock notifications for this session, delivered to the dialog.
    virtual void RegisterSessionNotification() = 0;
    virtual void LockSession() = 0;
    // SC_MONITORPOWER off, broadcast to every top-level window without waiting.
    virtual void BroadcastMonitorPowerOff() = 0;

    // ---- Process, program --------------------------------------------------------------------
    virtual OsVersion QueryOsVersion() = 0;
    // Full path of the program file.
    virtual WString ProgramPath() = 0;
    // The command line exactly as the process received it.
    virtual WString ProcessCommandLine() = 0;

    // ---- Processes and shell windows ---------------------------------------------------------
    // Snapshot of the process list; false when it cannot be taken.
    virtual bool SnapshotProcesses(std::vector<ProcessEntry>& out) = 0;
    // Full path of the first module of the process; false when its module list cannot be read.
    virtual bool ReadFirstModulePath(std::uint32_t processId, WString& path) = 0;
    // Process and thread of a window; false when the window is gone.
    virtual bool WindowProcess(WndHandle h, std::uint32_t& processId, std::uint32_t& threadId) = 0;
    // COM for the multithreaded apartment on the calling thread; left initialised.
    virtual void InitializeCom() = 0;
    // The shell's open shell windows; false when the list cannot be created.
    virtual bool ListShellWindows(std::vector<ShellWindow>& out) = 0;

    // ---- Registry ----------------------------------------------------------------------------
    // Opens an existing subkey (read, create-subkey and set-value access). A registry link on
    // the way or at the end is followed to its target.
    virtual long OpenRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) = 0;
    // Opens an existing subkey as it is, for deleting it: when it is a registry link, the link
    // itself, never its target (links on the way to it are still followed). Read and delete
    // access; an open relative to a link's handle leads to the link's target.
    virtual long OpenRegistryKeyUnfollowed(KeyHandle parent, const WString& subkey,
                                           KeyHandle& out) = 0;
    // Opens or creates a subkey with the same access.
    virtual long CreateRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) = 0;
    virtual void CloseRegistryKey(KeyHandle key) = 0;
    // Reads a value whole, whatever its size; type and bytes exactly as stored.
    virtual long ReadRegistryValue(KeyHandle key, const WString& name, std::uint32_t& type,
                                   std::vector<std::uint8_t>& data) = 0;
    virtual long WriteRegistryValue(KeyHandle key, const WString& name, std::uint32_t type,
                                    const std::uint8_t* data, std::uint32_t size) = 0;
    // Name of the subkey at index; kErrorNoMoreItems past the last.
    virtual long EnumRegistrySubkey(KeyHandle key, std::uint32_t index, WString& name) = 0;
    // Deletes a subkey that has no subkeys; a link in the name is followed, so that its target
    // goes. An empty name deletes the key that a handle of OpenRegistryKeyUnfollowed names
    // itself (a link as a key of its own, its target untouched); other handles lack the access.
    virtual long DeleteRegistryKey(KeyHandle key, const WString& subkey) = 0;
};

}  // namespace orv
