// The Windows 10 and 11 desktop on the fake, which Wine does not have: snapped windows, virtual
// desktops, invisible borders, elevated programs, and which show commands activate. Each rule
// follows Microsoft's documentation, not the program:
// - Snapped ("arranged") windows: "GetWindowPlacement ... does not handle Arranged windows"
//   (Windows-classic-samples, Samples/WindowPlacement/README.md): the placement keeps the normal
//   rectangle from before the snap while GetWindowRect gives the snapped one; SetWindowPlacement
//   makes the window an ordinary one at the placement's rectangle; IsWindowArranged tells the
//   state; moving it with SetWindowPos keeps it snapped (the same README). A drag by the user
//   takes it off its snap.
// - Activation: the show commands of ShowWindow, which WINDOWPLACEMENT.showCmd takes (the
//   WINDOWPLACEMENT and ShowWindow references): SW_SHOWNORMAL, SW_SHOWMINIMIZED,
//   SW_SHOWMAXIMIZED, SW_SHOW and SW_RESTORE activate the window; SW_SHOWNOACTIVATE,
//   SW_SHOWMINNOACTIVE, SW_SHOWNA, SW_HIDE and SW_MINIMIZE (which activates the next window) do
//   not. An activated window comes to the top of the Z order. SetWindowPos with SWP_NOACTIVATE
//   and SWP_NOZORDER changes neither (SetWindowPos reference).
// - Cloaking: DwmGetWindowAttribute with DWMWA_CLOAKED is non-zero for a window on another
//   virtual desktop, while IsWindowVisible stays TRUE (DWMWINDOWATTRIBUTE reference; Raymond
//   Chen, "The Old New Thing", 2020-03-02); activating such a window switches the user to its
//   desktop.
// - Invisible borders: GetWindowRect includes the invisible resize borders, about 7 pixels at
//   the left, right and bottom on Windows 10 (GetWindowRect reference, Remarks);
//   DWMWA_EXTENDED_FRAME_BOUNDS is the visible frame; "unlike the Window Rect, the DWM Extended
//   Frame Bounds are not adjusted for DPI" (the same Remarks), and Orvandel, per-monitor aware,
//   gets both in physical pixels. A maximised window's rectangle reaches beyond the work area by
//   the borders, its frame is the work area. The borders belong to the non-client area and follow
//   the window's DPI (DPI_AWARENESS_CONTEXT reference): the system stretches an unaware or
//   system-aware window whole, and in Per Monitor v2 "All windows will automatically have their
//   non-client area drawn in a DPI sensitive fashion", while a per-monitor (v1) window has it
//   scaled only when it asks for it (EnableNonClientDpiScaling reference). The fake scales the
//   96-DPI widths by the window's DPI / 96 (MulDiv rounding), except for per-monitor v1 windows.
// - Elevation: a process without elevation may not move the windows of an elevated one:
//   SetWindowPos and SetWindowPlacement fail with ERROR_ACCESS_DENIED (user interface privilege
//   isolation, "Windows Integrity Mechanism Design"); OpenProcess with
//   PROCESS_QUERY_LIMITED_INFORMATION and TokenElevation still tell it, unless the process's
//   security descriptor refuses the program that access (OpenProcess reference), as it may for
//   a program run as administrator by another user.
// With hasDesktopFeatures false the fake answers as Wine and older systems: never arranged,
// never cloaked, no visible frame.
#include <algorithm>

#include "fake/fake_desktop.h"

namespace orv {

void FakeDesktop::snap(WndHandle h, const Rect& rect) {
    FakeWindow* w = findWindow(h);
    if (w == nullptr) return;
    w->state = FakeShowState::Normal;
    w->restoreToMaximized = false;
    w->arranged = true;
    w->arrangedRect = rect;
}

void FakeDesktop::setCloaked(WndHandle h, bool cloaked) {
    if (FakeWindow* w = findWindow(h)) w->cloaked = cloaked;
}

void FakeDesktop::setInvisibleBorders(WndHandle h, const Rect& widths) {
    if (FakeWindow* w = findWindow(h)) w->invisibleBorders = widths;
}

void FakeDesktop::setProcessElevated(std::uint32_t processId, bool elevated) {
    auto& list = m_elevatedProcesses;
    list.erase(std::remove(list.begin(), list.end(), processId), list.end());
    if (elevated) list.push_back(processId);
}

void FakeDesktop::setProcessTokenReadable(std::uint32_t processId, bool readable) {
    auto& list = m_unreadableTokens;
    list.erase(std::remove(list.begin(), list.end(), processId), list.end());
    if (!readable) list.push_back(processId);
}

Rect FakeDesktop::bordersShown(const FakeWindow& w) const {
    const Rect& b = w.invisibleBorders;
    if (w.dpi.awareness == FakeDpiAwareness::PerMonitor) return b;
    const unsigned dpi = w.monitorDpi;
    return Rect{FakeMulDiv(b.left, dpi, kFakeDefaultDpi), FakeMulDiv(b.top, dpi, kFakeDefaultDpi),
                FakeMulDiv(b.right, dpi, kFakeDefaultDpi),
                FakeMulDiv(b.bottom, dpi, kFakeDefaultDpi)};
}

bool FakeDesktop::deniedTo(const FakeWindow& w) const {
    if (selfElevated) return false;
    return std::find(m_elevatedProcesses.begin(), m_elevatedProcesses.end(), w.processId) !=
           m_elevatedProcesses.end();
}

void FakeDesktop::followShowCommand(FakeWindow& w, std::uint32_t showCmd) {
    switch (showCmd) {
        case kSwShowNormal:
        case kSwShowMinimized:
        case kSwShowMaximized:
        case kSwShow:
        case kSwRestore:
            break;
        default:
            return;
    }
    activeWindow = w.handle;
    activations.push_back(w.handle);
    if (w.cloaked) ++desktopSwitches;
    bringToTop(w.handle);
}

PlacementAnswer FakeDesktop::MoveWindowRect(WndHandle h, const Rect& screen, bool queued) {
    tally(PlatformCall::kMoveWindowRect);
    FakeWindow* w = findWindow(h);
    const bool denied = w != nullptr && deniedTo(*w);
    m_moves.push_back(FakeWindowMove{h, screen, queued, denied});
    if (w == nullptr) return PlacementAnswer::kGone;
    if (denied) return PlacementAnswer::kDenied;
    if (!queued) {
        clock.block(w->answerDelayMs);
        carryOutMove(*w, screen);
    } else if (w->responding && !w->queueRunsOnPump) {
        carryOutMove(*w, screen);
    } else {
        w->queuedCalls.push_back(FakeWindow::QueuedCall{std::nullopt, screen});
    }
    return PlacementAnswer::kPlaced;
}

void FakeDesktop::carryOutMove(FakeWindow& w, const Rect& screen) {
    // SetWindowPos sets the window rectangle: a snapped window stays snapped there, a normal one
    // gets it as its normal rectangle; minimised and maximised windows keep their restore
    // rectangle.
    if (w.arranged) {
        w.arrangedRect = screen;
    } else if (w.state == FakeShowState::Normal) {
        w.normalRect = screen;
    }
    followMonitorDpi(w);
}

bool FakeDesktop::IsWindowArranged(WndHandle h) {
    tally(PlatformCall::kIsWindowArranged);
    const FakeWindow* w = window(h);
    return hasDesktopFeatures && w != nullptr && w->arranged;
}

bool FakeDesktop::IsWindowCloaked(WndHandle h) {
    tally(PlatformCall::kIsWindowCloaked);
    const FakeWindow* w = window(h);
    return hasDesktopFeatures && w != nullptr && w->cloaked;
}

bool FakeDesktop::VisibleFrameRect(WndHandle h, Rect& out) {
    tally(PlatformCall::kVisibleFrameRect);
    const FakeWindow* w = window(h);
    if (!hasDesktopFeatures || w == nullptr) return false;
    const Rect r = currentWindowRect(h);
    if (w->state == FakeShowState::Minimized) {
        out = r;
        return true;
    }
    const Rect b = bordersShown(*w);
    out = Rect{r.left + b.left, r.top + b.top, r.right - b.right, r.bottom - b.bottom};
    return true;
}

}  // namespace orv
