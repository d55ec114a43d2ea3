// The dialog's timers, the clock, blocking waits, the session's lock notifications and the
// monitor power-off broadcast.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace orv {

class SessionServices {
  public:
    virtual ~SessionServices() = default;

    // ---- Timers, waits, session ------------------------------------------------------------
    // Window timer of the dialog; returns a nonzero handle, 0 on failure.
    virtual TimerHandle StartTimer(unsigned id, unsigned periodMs) = 0;
    virtual void StopTimer(TimerHandle handle) = 0;
    // Blocks the calling thread.
    virtual void Wait(unsigned milliseconds) = 0;
    // Milliseconds since a fixed moment of this session; never goes back.
    virtual std::uint64_t TickCountMs() = 0;
    // Lock and unlock notifications for this session, delivered to the dialog.
    virtual void RegisterSessionNotification() = 0;
    virtual void LockSession() = 0;
    // SC_MONITORPOWER off, broadcast to every top-level window without waiting.
    virtual void BroadcastMonitorPowerOff() = 0;
};

}  // namespace orv
