// Timers of the dialog, waits, the session notifications, the lock and the monitor power-off.
#include <windows.h>
#include <wtsapi32.h>

#include "platform/win32/win32_platform.h"

namespace orv::win32 {

namespace {

// SC_MONITORPOWER's argument that switches the monitors off.
constexpr LPARAM kMonitorPowerOff = 2;

}  // namespace

// The timer belongs to the dialog, so SetTimer answers with the id itself and WM_TIMER carries
// that id; KillTimer takes it back.
TimerHandle Win32Platform::StartTimer(unsigned id, unsigned periodMs) {
    if (m_dialog == nullptr) return 0;
    return static_cast<TimerHandle>(::SetTimer(m_dialog, id, periodMs, nullptr));
}

void Win32Platform::StopTimer(TimerHandle handle) {
    if (m_dialog == nullptr) return;
    ::KillTimer(m_dialog, static_cast<UINT_PTR>(handle));
}

void Win32Platform::Wait(unsigned milliseconds) {
    ::Sleep(milliseconds);
}

std::uint64_t Win32Platform::TickCountMs() {
    return ::GetTickCount64();
}

void Win32Platform::RegisterSessionNotification() {
    if (m_dialog == nullptr) return;
    ::WTSRegisterSessionNotification(m_dialog, NOTIFY_FOR_THIS_SESSION);
}

void Win32Platform::LockSession() {
    ::LockWorkStation();
}

// SendNotifyMessageW returns at once for windows of other threads, so a hung window cannot
// hold the dialog.
void Win32Platform::BroadcastMonitorPowerOff() {
    ::SendNotifyMessageW(HWND_BROADCAST, WM_SYSCOMMAND, SC_MONITORPOWER, kMonitorPowerOff);
}

}  // namespace orv::win32
