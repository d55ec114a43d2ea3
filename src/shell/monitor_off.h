// The monitor-off broadcast and its one repeat a second later (timer 1), for monitors that
// woke up again at once.
#pragma once

#include "platform/session_services.h"

namespace orv {

class CMonitorOff {
  public:
    explicit CMonitorOff(SessionServices& session) : m_session(session) {}
    CMonitorOff(const CMonitorOff&) = delete;
    CMonitorOff& operator=(const CMonitorOff&) = delete;

    // Switches the monitors off now and once more in a second.
    void SwitchOff();
    // The tick of timer 1: the timer stops, and the power-off goes out again.
    void OnTimerTick();
    // The dialog goes: a pending repeat is dropped.
    void Stop();

    TimerHandle Timer() const { return m_nMonitorOffTimer; }

  private:
    static constexpr unsigned kRepeatAfterMs = 1000;

    SessionServices& m_session;
    TimerHandle m_nMonitorOffTimer = 0;
};

}  // namespace orv
