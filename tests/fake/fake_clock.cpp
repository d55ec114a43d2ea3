#include "fake/fake_clock.h"

#include <algorithm>

namespace orv {

TimerHandle FakeClock::start(unsigned id, unsigned periodMs) {
    if (m_failStarts || id == 0) return 0;
    FakeTimer& t = m_timers[id];
    t.id = id;
    t.periodMs = periodMs;
    t.running = true;
    t.pending = false;
    t.startedAt = m_now;
    // The window system raises a zero period to its minimum of 10 ms.
    t.nextDue = m_now + std::max(periodMs, 10u);
    ++t.startCount;
    return id;
}

void FakeClock::stop(TimerHandle handle) {
    const auto it = m_timers.find(static_cast<unsigned>(handle));
    if (handle == 0 || it == m_timers.end() || !it->second.running) {
        ++m_strayStops;
        return;
    }
    it->second.running = false;
    it->second.pending = false;
}

void FakeClock::wait(unsigned ms) {
    m_waits.push_back(ms);
    block(ms);
}

void FakeClock::block(unsigned ms) {
    m_now += ms;
    // The blocked thread handles no message: the ticks that fell due meanwhile merge into one,
    // as the window system merges WM_TIMER, and it comes as soon as the thread is idle again.
    for (auto& entry : m_timers) {
        FakeTimer& t = entry.second;
        if (!t.running || t.nextDue > m_now) continue;
        const std::uint64_t period = std::max(t.periodMs, 10u);
        t.pending = true;
        while (t.nextDue <= m_now) t.nextDue += period;
    }
}

std::vector<unsigned> FakeClock::advance(std::uint64_t ms) {
    const std::uint64_t end = m_now + ms;
    std::vector<std::pair<std::uint64_t, unsigned>> due;
    for (auto& entry : m_timers) {
        FakeTimer& t = entry.second;
        if (!t.running) continue;
        const std::uint64_t period = std::max(t.periodMs, 10u);
        if (t.pending) {
            due.emplace_back(m_now, t.id);
            t.pending = false;
        }
        // While the thread is idle, one tick per period.
        while (t.nextDue <= end) {
            due.emplace_back(t.nextDue, t.id);
            t.nextDue += period;
        }
    }
    std::sort(due.begin(), due.end());
    m_now = end;
    std::vector<unsigned> ids;
    ids.reserve(due.size());
    for (const auto& d : due) ids.push_back(d.second);
    return ids;
}

bool FakeClock::isRunning(unsigned id) const {
    const FakeTimer* t = timer(id);
    return t != nullptr && t->running;
}

const FakeTimer* FakeClock::timer(unsigned id) const {
    const auto it = m_timers.find(id);
    return it == m_timers.end() ? nullptr : &it->second;
}

}  // namespace orv
