// Helpers of the end-to-end tests: they run under Wine (or Windows) next to the real
// Orvandel.exe, own witness windows, start and stop processes, look at other programs' windows
// and at the registry profile. Every wait for something to happen polls with a deadline;
// nothing sleeps and hopes. Some scenes wait a fixed time on purpose, to show that something
// does not happen meanwhile: the unlock with the long wait (the window is still away two
// seconds after the unlock), the monitor-off (no third power-off broadcast in 1.5 s), and the
// check after a restore and the locked session (HoldsFor: nothing moves a window meanwhile).
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// Path of Orvandel.exe as the test program sees it (set by main from --orvandel=).
const std::wstring& OrvandelExePath();
void SetOrvandelExePath(const std::wstring& path);

constexpr wchar_t kDialogCaption[] = L"Orvandel V1.04a";
constexpr wchar_t kMessageBoxCaption[] = L"Orvandel";
constexpr wchar_t kProfileKey[] = L"Software\\Pelmark\\Orvandel";

// Waits of the tests: generous, because a loaded machine under Wine can be slow.
constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kActionTimeoutMs = 15000;
constexpr DWORD kAnswerTimeoutMs = 5000;

// Polls pred every pollMs until it holds or timeoutMs have passed; true when it held.
template <class Pred>
bool WaitUntil(Pred pred, DWORD timeoutMs, DWORD pollMs = 20) {
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    for (;;) {
        if (pred()) return true;
        if (::GetTickCount64() >= end) return pred();
        ::Sleep(pollMs);
    }
}

// The deliberate wait of a scene that shows something does not happen: polls pred every pollMs
// for durationMs. Returns -1 when it held throughout, otherwise the milliseconds after which it
// first failed (at once, so that the caller's report shows the state that broke it).
template <class Pred>
long HoldsFor(Pred pred, DWORD durationMs, DWORD pollMs = 20) {
    const ULONGLONG start = ::GetTickCount64();
    const ULONGLONG end = start + durationMs;
    for (;;) {
        if (!pred()) return static_cast<long>(::GetTickCount64() - start);
        if (::GetTickCount64() >= end) return -1;
        ::Sleep(pollMs);
    }
}

// Registers the two plain classes a window host uses: its windows' class, painted with the window
// colour and handled by DefWindowProcW, and the class of its hidden control window. Registering
// a class again fails harmlessly, so a host run twice in one process may call it twice.
void RegisterHostWindowClasses(const wchar_t* windowClass, const wchar_t* controlClass,
                               WNDPROC controlProcedure);

std::string Utf8(const std::wstring& text);
std::string Describe(const RECT& r);              // "(10,20)-(110,220)"
std::string Describe(const WINDOWPLACEMENT& wp);  // "show=1 normal (10,20)-(110,220)"
bool SameRect(const RECT& a, const RECT& b);

// Window texts through the window's own thread, bounded in time. ok (optional) says whether
// the window answered.
std::wstring WindowText(HWND window, bool* ok = nullptr);
std::wstring ClassName(HWND window);
DWORD ProcessOf(HWND window);
// Check state of a button (BM_GETCHECK), or -1 when it does not answer.
int CheckState(HWND dialog, int controlId);
WINDOWPLACEMENT PlacementOf(HWND window);
RECT RectOf(HWND window);
// True when the window answers a message within kAnswerTimeoutMs.
bool Answers(HWND window);

// Top-level windows of a process, optionally of one class and caption.
std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className,
                                  const wchar_t* caption);
// The message box of Orvandel's dialog: a "#32770" window owned by it, caption "Orvandel".
HWND FindMessageBox(HWND dialog);
HWND WaitForMessageBox(HWND dialog, DWORD timeoutMs);
// Text of a message box (its static control 0xFFFF).
std::wstring MessageBoxText(HWND box);
// Presses OK and waits until the box has gone.
bool CloseMessageBox(HWND box);

// A child process, terminated when the object goes.
class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool Start(const std::wstring& commandLine);
    bool Running() const;
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr);
    void Stop();  // terminates when still running, waits, closes the handles
    DWORD Id() const { return m_info.dwProcessId; }
    HANDLE Handle() const { return m_info.hProcess; }

  private:
    PROCESS_INFORMATION m_info{};
};

// Orvandel.exe and its main dialog.
class Orvandel {
  public:
    // Starts the program (with arguments after its quoted path, if any) and waits for its
    // dialog; with visible, until the dialog is shown (its initialisation has ended) and has
    // been painted once (see WaitShown). Null on failure, with the reason in Error().
    HWND Start(bool visible = true, const std::wstring& arguments = std::wstring());
    HWND Dialog() const { return m_dialog; }
    HWND Control(int id) const { return ::GetDlgItem(m_dialog, id); }
    ChildProcess& Process() { return m_process; }
    const std::string& Error() const { return m_error; }

    // Runs a push button's command synchronously: returns when its handler has ended.
    bool Command(int id, DWORD timeoutMs = kActionTimeoutMs);
    // Posts a push button's command; use it for anything that may open a message box.
    bool PostCommand(int id);
    // Clicks a check box (posted BM_CLICK) and waits until it shows the wanted state.
    bool ClickCheckBox(int id, int wantedState, DWORD timeoutMs = kActionTimeoutMs);
    // Waits until the dialog is shown and its first paint has run: that paint folds the dialog
    // from its template size to the panel layout, so a rectangle read before it is not the
    // dialog's, and a box opened before it is centred on a dialog that then shrinks.
    HWND WaitShown(DWORD timeoutMs);

  private:
    ChildProcess m_process;
    HWND m_dialog = nullptr;
    std::string m_error;
};

// Wine's notepad, a witness that no one here wrote.
class Notepad {
  public:
    HWND Start();  // null on failure
    HWND Window() const { return m_window; }
    ChildProcess& Process() { return m_process; }

  private:
    ChildProcess m_process;
    HWND m_window = nullptr;
};

// A top-level window of the test program with a thread of its own. The thread can be made to
// stop pumping messages, like a program that stopped answering.
class WitnessWindow {
  public:
    // style: WS_OVERLAPPEDWINDOW, a normal sizable window, unless given.
    WitnessWindow(const std::wstring& title, const RECT& rect, DWORD style = WS_OVERLAPPEDWINDOW);
    WitnessWindow(const WitnessWindow&) = delete;
    WitnessWindow& operator=(const WitnessWindow&) = delete;
    ~WitnessWindow();

    HWND Handle() const { return m_window; }
    // Makes the thread stop pumping (it waits, bounded, for ResumePumping); returns when it has.
    bool StopPumping();
    void ResumePumping();
    // From now on the window takes that long for every message it handles (0: no delay), like
    // a program that is busy but alive.
    void SetSlowness(unsigned msPerMessage) { m_slownessMs = msPerMessage; }
    // The next time something else moves the window, it moves itself on by (dx, dy) once, as a
    // program that adjusts its own position after being placed.
    void ShiftItselfOnceWhenMoved(int dx, int dy);
    // The next time something else moves the window, it makes itself dw wider and dh taller
    // once, keeping its top-left corner: a program that resizes itself after being placed, or a
    // window the system rescales on a monitor of another DPI.
    void ResizeItselfOnceWhenMoved(int dw, int dh);
    // The window has made the one move or resize it was armed for.
    bool HasAdjustedItself() const { return m_adjusted; }

  private:
    void Run(std::wstring title, RECT rect, DWORD style);
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void AdjustItselfOnceWhenMoved(int dx, int dy, int dw, int dh);

    std::thread m_thread;
    std::atomic<unsigned> m_slownessMs{0};
    std::atomic<bool> m_adjustArmed{false};
    std::atomic<bool> m_adjusted{false};
    std::atomic<int> m_shiftX{0};
    std::atomic<int> m_shiftY{0};
    std::atomic<int> m_growX{0};
    std::atomic<int> m_growY{0};
    HWND m_window = nullptr;
    HANDLE m_created = nullptr;
    HANDLE m_stopped = nullptr;
    HANDLE m_resume = nullptr;
};

// Many top-level windows of the test program on one thread of their own, each at its home
// rectangle, which the thread can move or reorder all at once on request, as a busy program
// does while Orvandel walks the windows.
class WindowFlock {
  public:
    // Titles are prefix followed by a three-digit (or longer) number. Returns when the thread
    // has made every window, or after kFlockReadyTimeoutMs with no windows to show.
    WindowFlock(const std::wstring& prefix, int count);
    WindowFlock(const WindowFlock&) = delete;
    WindowFlock& operator=(const WindowFlock&) = delete;
    ~WindowFlock();

    // Empty until the thread has made them all: it still fills the list before.
    const std::vector<HWND>& Windows() const { return m_isReady ? m_windows : m_none; }
    static RECT Home(int i);
    std::wstring Title(int i) const;
    int CountAtHome() const;

    // The thread moves every window by (dx, dy) and raises each to the top as it goes, in one
    // go without handling any other message meanwhile. Returns when the thread has begun.
    bool StartMovingAll(int dx, int dy);
    // How many windows stood at their moved place when the last move ended.
    int MovedAway() const { return m_movedAway; }
    // The thread keeps sending its windows to the bottom of the Z order, one after the other,
    // between its messages, until StopSinking. Returns when it has begun.
    bool StartSinking();
    bool StopSinking();
    // Returns when the thread has handled everything sent or posted to it before; false when
    // that took longer than timeoutMs.
    bool Settle(DWORD timeoutMs = kActionTimeoutMs);

  private:
    void Run(int count);
    static LRESULT CALLBACK ControlProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);

    std::wstring m_prefix;
    std::thread m_thread;
    std::vector<HWND> m_windows;
    const std::vector<HWND> m_none;
    bool m_isReady = false;
    HWND m_control = nullptr;  // message-only: not a top-level window of the walk
    HANDLE m_ready = nullptr;
    HANDLE m_begun = nullptr;
    std::atomic<bool> m_sinking{false};
    std::atomic<int> m_movedAway{0};
};

// When the witness windows of this process received the monitor power-off broadcast
// (GetTickCount64), each window's arrival counted once.
std::vector<ULONGLONG> MonitorPowerOffArrivals();

// Moves a window (any process) and waits until it stands there.
bool MoveWindowTo(HWND window, const RECT& rect);
// Shows a window with the show command and waits until the state is reached.
bool ShowWindowAndWait(HWND window, int showCmd);

// The registry profile of Orvandel in HKEY_CURRENT_USER.
bool DeleteProfile();
// A value of any key below HKEY_CURRENT_USER (key: its path there); false when missing or of
// another type.
bool ReadUserDword(const wchar_t* key, const wchar_t* name, DWORD* value);
bool ReadUserString(const wchar_t* key, const wchar_t* name, std::wstring* value);
// The names of a key's values and subkeys below HKEY_CURRENT_USER, one list each; empty when
// the key is missing.
struct KeyListing {
    std::vector<std::wstring> values;
    std::vector<std::wstring> subkeys;
};
KeyListing ListUserKey(const std::wstring& path);
bool ReadProfileDword(const wchar_t* section, const wchar_t* name, DWORD* value);
bool WriteProfileDword(const wchar_t* section, const wchar_t* name, DWORD value);
bool ReadProfileString(const wchar_t* section, const wchar_t* name, std::wstring* value);
bool WriteProfileString(const wchar_t* section, const wchar_t* name, const std::wstring& value);

// The Windows version the way a program reads it (GetVersionExW), "6.1.7601".
std::wstring WindowsVersionText();

}  // namespace e2e
