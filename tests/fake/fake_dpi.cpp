// Mixed DPI on the fake desktop: the monitors' scales and the rescaling of a window that a
// placement moves onto a monitor of another DPI (the rules and their sources are in fake_dpi.h).
#include "fake/fake_dpi.h"

#include "fake/fake_desktop.h"

namespace orv {

std::int32_t FakeMulDiv(std::int32_t value, unsigned numerator, unsigned denominator) {
    if (denominator == 0) return value;
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t rounded =
        product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<std::int32_t>(rounded);
}

Rect FakeScaledFromTopLeft(const Rect& r, unsigned newDpi, unsigned oldDpi) {
    return Rect{r.left, r.top, r.left + FakeMulDiv(r.right - r.left, newDpi, oldDpi),
                r.top + FakeMulDiv(r.bottom - r.top, newDpi, oldDpi)};
}

void FakeDesktop::setMonitorDpi(MonitorHandle monitor, unsigned dpi) {
    for (FakeMonitor& m : m_monitors) {
        if (m.handle == monitor) m.dpi = dpi;
    }
    for (auto& entry : m_windows) entry.second.monitorDpi = dpiOfMonitorHolding(entry.second);
}

void FakeDesktop::setQueueRunsOnPump(WndHandle h, bool onPump) {
    FakeWindow* w = findWindow(h);
    if (w == nullptr) return;
    w->queueRunsOnPump = onPump;
    if (!onPump && w->responding) runQueue(*w);
}

void FakeDesktop::pumpThreads() {
    std::vector<WndHandle> handles;
    for (const auto& entry : m_windows) handles.push_back(entry.first);
    for (WndHandle h : handles) {
        FakeWindow* w = findWindow(h);
        if (w == nullptr || !w->responding) continue;
        runQueue(*w);
        if (w->laterRect) {
            // The window's own SetWindowPos of the rectangle it was suggested earlier.
            if (w->state == FakeShowState::Normal) w->normalRect = *w->laterRect;
            w->laterRect.reset();
            keepFixedSize(*w);
        }
    }
}

void FakeDesktop::setDpiBehaviour(WndHandle h, FakeDpiBehaviour behaviour) {
    FakeWindow* w = findWindow(h);
    if (w == nullptr) return;
    w->dpi = std::move(behaviour);
    w->monitorDpi = dpiOfMonitorHolding(*w);
}

unsigned FakeDesktop::windowDpi(WndHandle h) const {
    const FakeWindow* w = window(h);
    return w != nullptr ? w->monitorDpi : kFakeDefaultDpi;
}

Size FakeDesktop::ownSize(WndHandle h) const {
    const FakeWindow* w = window(h);
    if (w == nullptr) return Size{};
    const Size physical{w->normalRect.right - w->normalRect.left,
                        w->normalRect.bottom - w->normalRect.top};
    unsigned unitsDpi = w->monitorDpi;  // per-monitor: its units are the monitor's pixels
    if (w->dpi.awareness == FakeDpiAwareness::Unaware) unitsDpi = kFakeDefaultDpi;
    if (w->dpi.awareness == FakeDpiAwareness::SystemAware) unitsDpi = w->dpi.systemDpi;
    return Size{FakeMulDiv(physical.cx, unitsDpi, w->monitorDpi),
                FakeMulDiv(physical.cy, unitsDpi, w->monitorDpi)};
}

unsigned FakeDesktop::dpiOfMonitorHolding(const FakeWindow& w) const {
    const Rect shown = w.state == FakeShowState::Maximized ? maximizedRect(w) : w.normalRect;
    const FakeMonitor* m = monitorHolding(shown);
    return m != nullptr ? m->dpi : kFakeDefaultDpi;
}

void FakeDesktop::followMonitorDpi(FakeWindow& w) {
    // An icon is shown on no monitor: its DPI changes when it is shown again.
    if (w.state == FakeShowState::Minimized) return;
    const unsigned oldDpi = w.monitorDpi;
    const unsigned newDpi = dpiOfMonitorHolding(w);
    if (newDpi == oldDpi) return;
    w.monitorDpi = newDpi;
    const Rect set = w.normalRect;
    Rect suggested = FakeScaledFromTopLeft(set, newDpi, oldDpi);
    if (w.dpi.awareness == FakeDpiAwareness::PerMonitorV2 && w.dpi.scaledSize) {
        const Size pending{set.right - set.left, set.bottom - set.top};
        if (const std::optional<Size> wanted = w.dpi.scaledSize(newDpi, pending)) {
            suggested.right = suggested.left + wanted->cx;
            suggested.bottom = suggested.top + wanted->cy;
        }
    }
    m_dpiChanges.push_back(FakeDpiChange{w.handle, oldDpi, newDpi, set, suggested});
    const bool perMonitor = w.dpi.awareness == FakeDpiAwareness::PerMonitor ||
                            w.dpi.awareness == FakeDpiAwareness::PerMonitorV2;
    // The system keeps a maximised window's restore rectangle at the window's own size, and it
    // stretches an unaware or system-aware window: neither can refuse.
    if (w.state == FakeShowState::Maximized || !perMonitor) {
        w.normalRect = FakeScaledFromTopLeft(set, newDpi, oldDpi);
        return;
    }
    reactToDpiChange(w, suggested, set, oldDpi);
}

void FakeDesktop::reactToDpiChange(FakeWindow& w, const Rect& suggested, const Rect& set,
                                   unsigned oldDpi) {
    switch (w.dpi.reaction) {
        case FakeDpiReaction::TakeSuggested:
            w.normalRect = suggested;
            break;
        case FakeDpiReaction::Ignore:
            break;
        case FakeDpiReaction::TakeSuggestedLater:
            w.laterRect = suggested;
            break;
        case FakeDpiReaction::Hook:
            if (w.dpi.hook) w.normalRect = w.dpi.hook(suggested, set, w.monitorDpi, oldDpi);
            break;
    }
}

void FakeDesktop::keepFixedSize(FakeWindow& w) const {
    if (!w.dpi.fixedSize96) return;
    const Size fixed = *w.dpi.fixedSize96;
    w.normalRect.right = w.normalRect.left + FakeMulDiv(fixed.cx, w.monitorDpi, kFakeDefaultDpi);
    w.normalRect.bottom = w.normalRect.top + FakeMulDiv(fixed.cy, w.monitorDpi, kFakeDefaultDpi);
}

FakeDpiBehaviour Aware(FakeDpiAwareness awareness, FakeDpiReaction reaction) {
    FakeDpiBehaviour b;
    b.awareness = awareness;
    b.reaction = reaction;
    return b;
}

FakeDpiBehaviour SystemAware(unsigned systemDpi) {
    FakeDpiBehaviour b;
    b.awareness = FakeDpiAwareness::SystemAware;
    b.systemDpi = systemDpi;
    return b;
}

}  // namespace orv
