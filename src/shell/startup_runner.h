// The carrying out of the start-up options: the start-up timer (2), its count-down in the
// caption, the apply of the slot named by /R once /W has passed, and the end of the dialog once
// /E has passed.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/dialog_services.h"
#include "platform/session_services.h"
#include "shell/startup_options.h"

namespace orv {

class CStartupRunner {
  public:
    CStartupRunner(DialogServices& dialog, SessionServices& session)
        : m_dialog(dialog), m_session(session) {}
    CStartupRunner(const CStartupRunner&) = delete;
    CStartupRunner& operator=(const CStartupRunner&) = delete;

    // Starts the timer when the command line held any option.
    void Start(const StartupOptions& options);
    // A tick of timer 2. applySlot applies a slot as the apply button does. Ticks keep coming
    // while a message box of the apply is open; the count-down has cleared the pending slot
    // before it reports it, so such a tick does not apply it again.
    void OnTimerTick(const std::function<void(std::int32_t slot)>& applySlot);
    // The dialog goes: the timer stops.
    void Stop();

    // /E ended the dialog: nothing may open any more.
    bool EndedByStartup() const { return m_bEndedByStartup; }
    const CStartupCountdown& Countdown() const { return m_countdown; }
    TimerHandle Timer() const { return m_nStartupTimer; }

  private:
    static constexpr unsigned kStartupTimerPeriodMs = 1000;

    DialogServices& m_dialog;
    SessionServices& m_session;
    CStartupCountdown m_countdown;
    TimerHandle m_nStartupTimer = 0;
    bool m_bEndedByStartup = false;
};

}  // namespace orv
