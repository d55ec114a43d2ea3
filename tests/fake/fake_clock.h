// Time for the fake desktop: a millisecond counter that only moves when the program waits or a
// test lets time pass, and the dialog's window timers. Ticks are not delivered by themselves:
// advance() tells which timer ids fired, and the test hands each to the dialog's OnTimer.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/types.h"

namespace orv {

struct FakeTimer {
    unsigned id = 0;
    unsigned periodMs = 0;
    bool running = false;
    std::uint64_t startedAt = 0;  // time of the last start
    std::uint64_t nextDue = 0;
    bool pending = false;  // a merged tick from a wait, not yet delivered
    int startCount = 0;
};

class FakeClock {
  public:
    std::uint64_t now() const { return m_now; }

    // SetTimer semantics: the id is the handle; starting a running id restarts it.
    TimerHandle start(unsigned id, unsigned periodMs);
    void stop(TimerHandle handle);
    // Sleep of the program's thread: time passes, no timer message is handled meanwhile; the
    // ticks due in that time come as one tick per timer at the next advance.
    void wait(unsigned ms);
    // The program's thread is held up in a call (waiting for another program) for ms: the
    // same as a wait, but not one of the program's own waits.
    void block(unsigned ms);

    // Lets ms pass while the thread is idle and returns the ids of the ticks due, in time order
    // (ties by id): first those merged during a wait, then one per period passed.
    std::vector<unsigned> advance(std::uint64_t ms);

    // While true, every start fails and returns 0.
    void failStarts(bool fail) { m_failStarts = fail; }

    bool isRunning(unsigned id) const;
    const FakeTimer* timer(unsigned id) const;
    const std::map<unsigned, FakeTimer>& timers() const { return m_timers; }
    // Every wait of the program, in order.
    const std::vector<unsigned>& waits() const { return m_waits; }
    // Handles given to stop that were not a running timer's.
    int strayStops() const { return m_strayStops; }

  private:
    std::uint64_t m_now = 0;
    std::map<unsigned, FakeTimer> m_timers;
    std::vector<unsigned> m_waits;
    bool m_failStarts = false;
    int m_strayStops = 0;
};

}  // namespace orv
