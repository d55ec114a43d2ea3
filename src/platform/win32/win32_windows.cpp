// The top-level window walk and what the program reads and writes of each window.
#include "platform/win32/convert.h"
#include "platform/win32/placement_fallback.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

namespace {

// How long the thread of the window under the cursor may take to answer before the snap leaves
// it alone.
constexpr UINT kResponseTimeoutMs = 200;

}  // namespace

WndHandle Win32Platform::DesktopWindow() {
    return FromHwnd(::GetDesktopWindow());
}

namespace {

struct WindowCollection {
    std::vector<WndHandle>* out;
    HWND leftOut;
    WorkSteps* steps;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
    auto* collection = reinterpret_cast<WindowCollection*>(context);
    if (window != collection->leftOut) collection->out->push_back(FromHwnd(window));
    if (collection->steps != nullptr) collection->steps->Step();
    return TRUE;
}

}  // namespace

// EnumWindows lists the top-level windows as they are when it is called and then visits that
// list, whereas a FindWindowEx walk follows the live Z order and misses or repeats windows that
// move while it goes on. The placement gauge's hidden window is the program's own instrument,
// not a window of the desktop: it is left out, so the walk limit counts the windows it counted
// before the gauge existed, and no capture lists it, whatever another program made of it.
// EnumWindows takes its list before the first callback, so the messages handled in a step
// meanwhile cannot change what it visits. Its visits grow with the desktop: under Wine, a
// quarter of a second at 5,000 windows of another process.
void Win32Platform::ListTopLevelWindows(std::vector<WndHandle>& out, WorkSteps* steps) {
    out.clear();
    WindowCollection collection{&out, m_placementGauge.ReferenceWindow(), steps};
    ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&collection));
}

bool Win32Platform::IsWindowVisible(WndHandle h) {
    return ::IsWindowVisible(ToHwnd(h)) != FALSE;
}

// The move or size loop runs on the window's own thread: GUI_INMOVESIZE of that thread's
// GUI state (GetGUIThreadInfo reference), for whichever of its windows the user holds.
bool Win32Platform::IsInMoveSizeLoop(WndHandle h) {
    const DWORD thread = ::GetWindowThreadProcessId(ToHwnd(h), nullptr);
    if (thread == 0) return false;
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(thread, &info)) return false;
    return (info.flags & GUI_INMOVESIZE) != 0;
}

namespace {

// Reads a window text with one of the bounded Win32 readers; the count is kept inside the
// buffer, and the buffer ends with a null, whatever the reader answered.
template <class Reader>
int ReadBoundedText(Reader read, HWND window, char16_t* buffer, int maxCount) {
    if (buffer == nullptr || maxCount <= 0) return 0;
    buffer[0] = u'\0';
    const int copied = read(window, reinterpret_cast<wchar_t*>(buffer), maxCount);
    if (copied <= 0) {
        buffer[0] = u'\0';
        return 0;
    }
    return copied < maxCount ? copied : maxCount - 1;
}

}  // namespace

int Win32Platform::ReadWindowTitle(WndHandle h, char16_t* buffer, int maxCount) {
    return ReadBoundedText(::GetWindowTextW, ToHwnd(h), buffer, maxCount);
}

int Win32Platform::ReadClassName(WndHandle h, char16_t* buffer, int maxCount) {
    return ReadBoundedText(::GetClassNameW, ToHwnd(h), buffer, maxCount);
}

bool Win32Platform::WindowRect(WndHandle h, Rect& out) {
    RECT rect{};
    if (!::GetWindowRect(ToHwnd(h), &rect)) return false;
    out = FromRect(rect);
    return true;
}

bool Win32Platform::IsMinimized(WndHandle h) {
    return ::IsIconic(ToHwnd(h)) != FALSE;
}

bool Win32Platform::ReadPlacement(WndHandle h, WindowPlacement& out) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!::GetWindowPlacement(ToHwnd(h), &placement)) return false;
    out = FromPlacement(placement);
    return true;
}

// The record goes to SetWindowPlacement as it is, every field in its own workspace
// coordinates. Only where the system refuses that call (Wine, for the windows of other
// processes) does the fallback place the window with the elementary calls.
PlacementAnswer Win32Platform::ApplyPlacement(WndHandle h, const WindowPlacement& placement) {
    return PlaceRecord(ToHwnd(h), ToPlacement(placement));
}

// The same request queued to the window's thread (WPF_ASYNCWINDOWPLACEMENT): SetWindowPlacement
// on a window of another thread otherwise waits for that thread.
PlacementAnswer Win32Platform::QueuePlacement(WndHandle h, const WindowPlacement& placement) {
    WINDOWPLACEMENT record = ToPlacement(placement);
    record.flags |= WPF_ASYNCWINDOWPLACEMENT;
    return PlaceRecord(ToHwnd(h), record);
}

PlacementAnswer Win32Platform::PlaceRecord(HWND window, const WINDOWPLACEMENT& record) {
    if (::SetWindowPlacement(window, &record)) return PlacementAnswer::kPlaced;
    if (!::IsWindow(window)) return PlacementAnswer::kGone;
    // The fallback's SetWindowPos answers ERROR_ACCESS_DENIED as well for a window that user
    // interface privilege isolation protects; Wine refuses the placement without that reason.
    const PlacementAnswer fallback = PlaceWindowWithoutWaiting(m_placementGauge, window, record);
    if (fallback == PlacementAnswer::kPlaced || fallback == PlacementAnswer::kDenied) {
        return fallback;
    }
    // Neither way: the window stays where it is. Said once per window, not at every restore.
    if (::IsWindow(window) && m_unplacedWindows.insert(window).second) {
        TraceFailure(u"配置できませんでした hWnd=" + DecimalOf(HandleForLog(FromHwnd(window))) +
                     u"\r\n");
    }
    return ::IsWindow(window) ? PlacementAnswer::kRefused : PlacementAnswer::kGone;
}

PlacementAnswer Win32Platform::MoveWindowRect(WndHandle h, const Rect& screen, bool queued) {
    const HWND window = ToHwnd(h);
    const UINT flags = SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                       (queued ? static_cast<UINT>(SWP_ASYNCWINDOWPOS) : 0u);
    if (::SetWindowPos(window, nullptr, screen.left, screen.top, screen.right - screen.left,
                       screen.bottom - screen.top, flags)) {
        return PlacementAnswer::kPlaced;
    }
    if (::GetLastError() == ERROR_ACCESS_DENIED) return PlacementAnswer::kDenied;
    return ::IsWindow(window) ? PlacementAnswer::kRefused : PlacementAnswer::kGone;
}

bool Win32Platform::IsWindowArranged(WndHandle h) {
    return m_desktopFeatures.IsWindowArranged(ToHwnd(h));
}

bool Win32Platform::IsWindowCloaked(WndHandle h) {
    return m_desktopFeatures.IsCloaked(ToHwnd(h));
}

bool Win32Platform::VisibleFrameRect(WndHandle h, Rect& out) {
    RECT bounds{};
    if (!m_desktopFeatures.ExtendedFrameBounds(ToHwnd(h), bounds)) return false;
    out = FromRect(bounds);
    return true;
}

// The grid's snap asks the one window under the cursor; a restore asks all threads at once
// (AskWindowsToAnswer).
bool Win32Platform::IsWindowResponding(WndHandle h) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(ToHwnd(h), WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                 kResponseTimeoutMs, &result) != 0;
}

// Every window (h 0) is asked to repaint without waiting for any of them. InvalidateRect with no
// window would also erase each one before it returns, sending to every program's thread (a hung
// one included), and Wine then drops the desktop's own repaint.
void Win32Platform::InvalidateArea(WndHandle h, const Rect* area, bool erase) {
    if (h == 0) {
        const RECT rect = area != nullptr ? ToRect(*area) : RECT{};
        ::RedrawWindow(nullptr, area != nullptr ? &rect : nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME | (erase ? RDW_ERASE : 0u));
        return;
    }
    if (area == nullptr) {
        ::InvalidateRect(ToHwnd(h), nullptr, erase ? TRUE : FALSE);
        return;
    }
    const RECT rect = ToRect(*area);
    ::InvalidateRect(ToHwnd(h), &rect, erase ? TRUE : FALSE);
}

}  // namespace orv::win32
