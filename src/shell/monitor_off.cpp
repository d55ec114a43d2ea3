#include "shell/monitor_off.h"

#include "common/timer_ids.h"

namespace orv {

void CMonitorOff::SwitchOff() {
    m_session.BroadcastMonitorPowerOff();
    m_nMonitorOffTimer = m_session.StartTimer(kMonitorOffTimerId, kRepeatAfterMs);
}

void CMonitorOff::OnTimerTick() {
    m_session.StopTimer(m_nMonitorOffTimer);
    m_nMonitorOffTimer = 0;
    m_session.BroadcastMonitorPowerOff();
}

void CMonitorOff::Stop() {
    if (m_nMonitorOffTimer != 0) m_session.StopTimer(m_nMonitorOffTimer);
}

}  // namespace orv
