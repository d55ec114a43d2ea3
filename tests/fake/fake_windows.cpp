// Monitors and top-level windows of the fake desktop, with the window system's placement rules.
#include <algorithm>

#include "fake/fake_desktop.h"
#include "platform/monitor_rule.h"

namespace orv {

namespace {

// The desktop window's handle, as on a typical system.
constexpr WndHandle kDesktopHandle = 0x10010;

bool Contains(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

Rect Offset(const Rect& r, Point by) {
    return Rect{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

}  // namespace

// ---- Scene building: monitors ---------------------------------------------------------------

MonitorHandle FakeDesktop::addMonitor(const Rect& rect, std::optional<Rect> workArea) {
    return addMonitorWithHandle(m_nextMonitor++, rect, workArea);
}

MonitorHandle FakeDesktop::addMonitorWithHandle(MonitorHandle handle, const Rect& rect,
                                                std::optional<Rect> workArea) {
    m_monitors.push_back(FakeMonitor{handle, rect, workArea.value_or(rect)});
    return handle;
}

void FakeDesktop::removeMonitor(MonitorHandle monitor) {
    m_monitors.erase(std::remove_if(m_monitors.begin(), m_monitors.end(),
                                    [&](const FakeMonitor& m) { return m.handle == monitor; }),
                     m_monitors.end());
}

void FakeDesktop::setMonitorRect(MonitorHandle monitor, const Rect& rect,
                                 std::optional<Rect> workArea) {
    for (FakeMonitor& m : m_monitors) {
        if (m.handle == monitor) {
            m.rect = rect;
            m.workArea = workArea.value_or(rect);
        }
    }
}

MonitorHandle FakeDesktop::primaryMonitor() const {
    for (const FakeMonitor& m : m_monitors) {
        if (Contains(m.rect, Point{10, 10})) return m.handle;
    }
    return m_monitors.empty() ? 0 : m_monitors.front().handle;
}

const FakeMonitor* FakeDesktop::monitorHolding(const Rect& r) const {
    // The window system's own rule (MonitorFromRect with MONITOR_DEFAULTTONEAREST), which the
    // program uses too: the fake has no other rule of its own for a window's monitor.
    std::vector<Rect> rects;
    rects.reserve(m_monitors.size());
    for (const FakeMonitor& m : m_monitors) rects.push_back(m.rect);
    const std::ptrdiff_t index = MonitorIndexForRect(rects, r, MonitorFallback::kNearest);
    return index < 0 ? nullptr : &m_monitors[static_cast<std::size_t>(index)];
}

Point FakeDesktop::placementOffset(const Rect& r) const {
    if (placementConvention == FakePlacementConvention::Wine) return Point{0, 0};
    const FakeMonitor* m = monitorHolding(r);
    if (m == nullptr) return Point{0, 0};
    return Point{m->workArea.left - m->rect.left, m->workArea.top - m->rect.top};
}

Rect FakeDesktop::maximizedRect(const FakeWindow& w) const {
    // A maximised window fills the work area of the monitor that holds its centre.
    const Point centre{(w.normalRect.left + w.normalRect.right) / 2,
                       (w.normalRect.top + w.normalRect.bottom) / 2};
    for (const FakeMonitor& m : m_monitors) {
        if (Contains(m.rect, centre)) return m.workArea;
    }
    const MonitorHandle primary = primaryMonitor();
    for (const FakeMonitor& m : m_monitors) {
        if (m.handle == primary) return m.workArea;
    }
    return w.normalRect;
}

// ---- Scene building: windows ----------------------------------------------------------------

WndHandle FakeDesktop::addWindow(const WString& title, const WString& className, const Rect& rect,
                                 FakeWindowOptions options) {
    while (exists(m_nextWindow) || m_nextWindow == kDesktopHandle) m_nextWindow += 0x12;
    const WndHandle h = m_nextWindow;
    m_nextWindow += 0x12;
    return addWindowWithHandle(h, title, className, rect, options);
}

WndHandle FakeDesktop::addWindowWithHandle(WndHandle handle, const WString& title,
                                           const WString& className, const Rect& rect,
                                           FakeWindowOptions options) {
    if (handle == 0 || handle == kDesktopHandle || exists(handle)) return 0;
    FakeWindow w;
    w.handle = handle;
    w.title = title;
    w.className = className;
    w.visible = options.visible;
    w.normalRect = rect;
    w.processId = options.processId != 0 ? options.processId : m_nextProcessId++;
    w.threadId = options.threadId != 0 ? options.threadId : w.processId + 4;
    w.monitorDpi = dpiOfMonitorHolding(w);
    m_windows.emplace(handle, w);
    if (options.atBottom) {
        m_zOrder.push_back(handle);
    } else {
        m_zOrder.insert(m_zOrder.begin(), handle);
    }
    return handle;
}

void FakeDesktop::removeWindow(WndHandle h) {
    m_windows.erase(h);
    m_zOrder.erase(std::remove(m_zOrder.begin(), m_zOrder.end(), h), m_zOrder.end());
    if (h == m_dialog) {
        m_dialog = 0;
        m_controls.clear();
    }
}

FakeWindow* FakeDesktop::findWindow(WndHandle h) {
    const auto it = m_windows.find(h);
    return it == m_windows.end() ? nullptr : &it->second;
}

const FakeWindow* FakeDesktop::window(WndHandle h) const {
    const auto it = m_windows.find(h);
    return it == m_windows.end() ? nullptr : &it->second;
}

void FakeDesktop::setTitle(WndHandle h, const WString& title) {
    if (FakeWindow* w = findWindow(h)) w->title = title;
}

void FakeDesktop::setVisible(WndHandle h, bool visible) {
    if (FakeWindow* w = findWindow(h)) w->visible = visible;
}

void FakeDesktop::moveWindow(WndHandle h, const Rect& rect) {
    FakeWindow* w = findWindow(h);
    if (w == nullptr) return;
    // A minimised window stays an icon and keeps its restore rectangle.
    if (w->state == FakeShowState::Minimized) return;
    w->state = FakeShowState::Normal;
    w->restoreToMaximized = false;
    w->arranged = false;  // dragged off its snap
    w->normalRect = rect;
    // The user left it there: whatever the drag did to its size is in rect already.
    w->monitorDpi = dpiOfMonitorHolding(*w);
}

void FakeDesktop::minimize(WndHandle h) {
    FakeWindow* w = findWindow(h);
    if (w == nullptr || w->state == FakeShowState::Minimized) return;
    w->restoreToMaximized = w->state == FakeShowState::Maximized;
    w->state = FakeShowState::Minimized;
    w->minPosition = Point{kMinimizedPos, kMinimizedPos};
}

void FakeDesktop::maximize(WndHandle h) {
    FakeWindow* w = findWindow(h);
    if (w == nullptr) return;
    w->state = FakeShowState::Maximized;
    w->restoreToMaximized = false;
}

void FakeDesktop::restore(WndHandle h) {
    FakeWindow* w = findWindow(h);
    if (w == nullptr) return;
    if (w->state == FakeShowState::Minimized && w->restoreToMaximized) {
        w->state = FakeShowState::Maximized;
    } else {
        w->state = FakeShowState::Normal;
    }
    w->restoreToMaximized = false;
}

void FakeDesktop::bringToTop(WndHandle h) {
    const auto it = std::find(m_zOrder.begin(), m_zOrder.end(), h);
    if (it == m_zOrder.end()) return;
    m_zOrder.erase(it);
    m_zOrder.insert(m_zOrder.begin(), h);
}

void FakeDesktop::setResponding(WndHandle h, bool responding) {
    FakeWindow* w = findWindow(h);
    if (w == nullptr) return;
    w->responding = responding;
    if (responding && !w->queueRunsOnPump) runQueue(*w);
}

void FakeDesktop::runQueue(FakeWindow& w) {
    const std::vector<FakeWindow::QueuedCall> queued = std::move(w.queuedCalls);
    w.queuedCalls.clear();
    for (const FakeWindow::QueuedCall& call : queued) {
        if (call.placement) {
            carryOutPlacement(w, *call.placement);
        } else {
            carryOutMove(w, call.moveTo);
        }
    }
}

void FakeDesktop::setAnswerDelay(WndHandle h, unsigned milliseconds) {
    if (FakeWindow* w = findWindow(h)) w->answerDelayMs = milliseconds;
}

Rect FakeDesktop::currentWindowRect(WndHandle h) const {
    const FakeWindow* w = window(h);
    if (w == nullptr) return Rect{};
    switch (w->state) {
        case FakeShowState::Minimized:
            return Rect{kMinimizedPos, kMinimizedPos, kMinimizedPos + kMinimizedWidth,
                        kMinimizedPos + kMinimizedHeight};
        case FakeShowState::Maximized: {
            // A maximised window's rectangle reaches beyond the work area by its invisible
            // borders; its visible frame is the work area (fake_desktop_features.cpp).
            const Rect work = maximizedRect(*w);
            const Rect b = bordersShown(*w);
            return Rect{work.left - b.left, work.top - b.top, work.right + b.right,
                        work.bottom + b.bottom};
        }
        case FakeShowState::Normal:
            break;
    }
    return w->arranged ? w->arrangedRect : w->normalRect;
}

WindowPlacement FakeDesktop::currentPlacement(WndHandle h) const {
    WindowPlacement p;
    const FakeWindow* w = window(h);
    if (w == nullptr) return p;
    p.length = 44;
    p.flags = w->restoreToMaximized ? static_cast<std::uint32_t>(kWpfRestoreToMaximized) : 0u;
    switch (w->state) {
        case FakeShowState::Normal:
            p.showCmd = kSwShowNormal;
            break;
        case FakeShowState::Minimized:
            p.showCmd = kSwShowMinimized;
            break;
        case FakeShowState::Maximized:
            p.showCmd = kSwShowMaximized;
            break;
    }
    p.ptMinPosition = w->minPosition;
    p.ptMaxPosition = w->maxPosition;
    const Point off = placementOffset(w->normalRect);
    p.rcNormalPosition = Offset(w->normalRect, Point{-off.x, -off.y});
    return p;
}

// ---- Platform: monitors -----------------------------------------------------------------------

MonitorHandle FakeDesktop::MonitorFromPointOrPrimary(Point pt) {
    tally(PlatformCall::kMonitorFromPointOrPrimary);
    for (const FakeMonitor& m : m_monitors) {
        if (Contains(m.rect, pt)) return m.handle;
    }
    return primaryMonitor();
}

void FakeDesktop::EnumerateMonitors(const std::function<bool(MonitorHandle, const Rect&)>& visit) {
    tally(PlatformCall::kEnumerateMonitors);
    // A copy, so that a callback may change the scene without invalidating the walk.
    const std::vector<FakeMonitor> monitors = m_monitors;
    for (const FakeMonitor& m : monitors) {
        if (!visit(m.handle, m.rect)) return;
    }
}

// ---- Platform: top-level windows ------------------------------------------------------------

WndHandle FakeDesktop::DesktopWindow() {
    tally(PlatformCall::kDesktopWindow);
    return kDesktopHandle;
}

// As EnumWindows: the list is taken first, then each window of it is visited (a step each), so
// what a step changes on the desktop does not change the list.
void FakeDesktop::ListTopLevelWindows(std::vector<WndHandle>& out, WorkSteps* steps) {
    tally(PlatformCall::kListTopLevelWindows);
    if (onListWindows) onListWindows();
    out = m_zOrder;
    if (steps == nullptr) return;
    for (size_t i = 0; i < out.size(); ++i) steps->Step();
}

bool FakeDesktop::IsWindowVisible(WndHandle h) {
    tally(PlatformCall::kIsWindowVisible);
    if (onWindowExamined) onWindowExamined(h);
    const FakeWindow* w = window(h);
    return w != nullptr && w->visible;
}

void FakeDesktop::setInMoveSizeLoop(WndHandle h, bool inLoop) {
    const FakeWindow* w = window(h);
    if (w == nullptr) return;
    auto& threads = m_threadsInMoveSize;
    threads.erase(std::remove(threads.begin(), threads.end(), w->threadId), threads.end());
    if (inLoop) threads.push_back(w->threadId);
}

bool FakeDesktop::IsInMoveSizeLoop(WndHandle h) {
    tally(PlatformCall::kIsInMoveSizeLoop);
    const FakeWindow* w = window(h);
    if (w == nullptr) return false;
    return std::find(m_threadsInMoveSize.begin(), m_threadsInMoveSize.end(), w->threadId) !=
           m_threadsInMoveSize.end();
}

int FakeDesktop::copyText(const WString& text, char16_t* buffer, int maxCount) {
    if (buffer == nullptr || maxCount <= 0) return 0;
    const int count = std::min(static_cast<int>(text.size()), maxCount - 1);
    std::copy(text.begin(), text.begin() + count, buffer);
    buffer[count] = 0;
    return count;
}

int FakeDesktop::ReadWindowTitle(WndHandle h, char16_t* buffer, int maxCount) {
    tally(PlatformCall::kReadWindowTitle);
    const FakeWindow* w = window(h);
    return copyText(w != nullptr ? w->title : WString(), buffer, maxCount);
}

int FakeDesktop::ReadClassName(WndHandle h, char16_t* buffer, int maxCount) {
    tally(PlatformCall::kReadClassName);
    const FakeWindow* w = window(h);
    return copyText(w != nullptr ? w->className : WString(), buffer, maxCount);
}

bool FakeDesktop::WindowRect(WndHandle h, Rect& out) {
    tally(PlatformCall::kWindowRect);
    if (const FakeControl* c = controlByHandle(h)) {
        out = c->screenRect;
        return true;
    }
    if (!exists(h)) return false;
    out = currentWindowRect(h);
    return true;
}

bool FakeDesktop::IsMinimized(WndHandle h) {
    tally(PlatformCall::kIsMinimized);
    const FakeWindow* w = window(h);
    return w != nullptr && w->state == FakeShowState::Minimized;
}

bool FakeDesktop::ReadPlacement(WndHandle h, WindowPlacement& out) {
    tally(PlatformCall::kReadPlacement);
    if (!exists(h)) return false;
    out = currentPlacement(h);
    return true;
}

PlacementAnswer FakeDesktop::ApplyPlacement(WndHandle h, const WindowPlacement& placement) {
    tally(PlatformCall::kApplyPlacement);
    FakeWindow* w = findWindow(h);
    const bool denied = w != nullptr && deniedTo(*w);
    m_applied.push_back(
        FakeAppliedPlacement{h, placement, w == nullptr || w->responding, false, denied});
    if (denied) return PlacementAnswer::kDenied;
    if (onPlacement) {
        onPlacement(h);
        w = findWindow(h);  // the scene may have changed the desktop
    }
    if (w == nullptr) return PlacementAnswer::kGone;
    // The call waits until the window's thread has handled the change. A stopped thread
    // would hold the caller for good; the record above lets a test see that it happened.
    clock.block(w->answerDelayMs);
    carryOutPlacement(*w, placement);
    return PlacementAnswer::kPlaced;
}

PlacementAnswer FakeDesktop::QueuePlacement(WndHandle h, const WindowPlacement& placement) {
    tally(PlatformCall::kQueuePlacement);
    FakeWindow* w = findWindow(h);
    const bool denied = w != nullptr && deniedTo(*w);
    m_applied.push_back(
        FakeAppliedPlacement{h, placement, w == nullptr || w->responding, true, denied});
    if (denied) return PlacementAnswer::kDenied;
    if (onPlacement) {
        onPlacement(h);
        w = findWindow(h);  // the scene may have changed the desktop
    }
    if (w == nullptr) return PlacementAnswer::kGone;
    // A running thread carries it out soon, however slowly; the caller does not wait. A busy one
    // gets to it at the next pump, after what was queued before.
    if (w->responding && !w->queueRunsOnPump) {
        carryOutPlacement(*w, placement);
    } else {
        w->queuedCalls.push_back(FakeWindow::QueuedCall{placement, Rect{}});
    }
    return PlacementAnswer::kPlaced;
}

void FakeDesktop::AskWindowsToAnswer(const std::vector<WndHandle>& windows, unsigned boundMs,
                                     std::vector<bool>& answered) {
    tally(PlatformCall::kAskWindowsToAnswer);
    m_answerRounds.push_back(windows);
    answered.assign(windows.size(), false);
    // All are asked at the same time: the caller waits for the slowest, at most the bound.
    unsigned longest = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        const FakeWindow* w = window(windows[i]);
        if (w == nullptr) continue;  // a message to a window that is gone fails at once
        const bool inTime = w->responding && w->answerDelayMs <= boundMs;
        answered[i] = inTime;
        const unsigned waited = inTime ? w->answerDelayMs : boundMs;
        if (waited > longest) longest = waited;
    }
    clock.block(longest);
}

void FakeDesktop::carryOutPlacement(FakeWindow& target, const WindowPlacement& placement) {
    FakeWindow* w = &target;
    // A placement makes a snapped window an ordinary one (fake_desktop_features.cpp).
    w->arranged = false;
    // The system finds the monitor from the rectangle as given, as the program's offset does.
    w->normalRect = Offset(placement.rcNormalPosition, placementOffset(placement.rcNormalPosition));
    w->maxPosition = placement.ptMaxPosition;
    switch (placement.showCmd) {
        case kSwHide:
            w->visible = false;
            break;
        case kSwShowMinimized:
        case kSwMinimize:
        case kSwShowMinNoActive:
            w->visible = true;
            w->state = FakeShowState::Minimized;
            w->restoreToMaximized = (placement.flags & kWpfRestoreToMaximized) != 0;
            w->minPosition = Point{kMinimizedPos, kMinimizedPos};
            break;
        case kSwShowMaximized:
            w->visible = true;
            w->state = FakeShowState::Maximized;
            w->restoreToMaximized = false;
            break;
        case kSwShow:
        case kSwShowNa:
            w->visible = true;
            break;
        case kSwRestore:
            w->visible = true;
            w->state = (w->state == FakeShowState::Minimized && w->restoreToMaximized)
                           ? FakeShowState::Maximized
                           : FakeShowState::Normal;
            w->restoreToMaximized = false;
            break;
        default:  // SW_SHOWNORMAL, SW_SHOWNOACTIVATE and the rest
            w->visible = true;
            w->state = FakeShowState::Normal;
            w->restoreToMaximized = false;
            break;
    }
    followShowCommand(*w, placement.showCmd);
    followMonitorDpi(*w);
    keepFixedSize(*w);
}

bool FakeDesktop::IsWindowResponding(WndHandle h) {
    tally(PlatformCall::kIsWindowResponding);
    const FakeWindow* w = window(h);
    return w != nullptr && w->responding;
}

void FakeDesktop::InvalidateArea(WndHandle h, const Rect* area, bool erase) {
    tally(PlatformCall::kInvalidateArea);
    invalidations.push_back(
        FakeInvalidation{h, area != nullptr ? std::optional<Rect>(*area) : std::nullopt, erase});
}

}  // namespace orv
