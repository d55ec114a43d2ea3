// The start-up options of the command line (/E, /R, /W) and the count-down of the start-up timer
// that carries them out. Both are pure: the dialog reads the command line and owns the timer, and
// turns what these report into the apply, the end of the dialog and the caption.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace orv {

// The options as found on one command line; every field is 0 or false when the option is absent.
struct StartupOptions {
    std::int32_t nExitSeconds = 0;  // /E: end after more than this many seconds; 0 = never
    std::int32_t nStartupSlot = 0;  // /R: slot 1 to 8 to apply; 0 = none
    std::int32_t nWaitSeconds = 0;  // /W: apply after more than this many seconds
    bool bStartupOptions = false;   // at least one option was found: start the start-up timer
};

// Scans the whole command line, the program's own path included, for "/" followed by a capital
// E, R or W and a number. The number may follow white space and one sign; its digits end at the
// first other character, so no separator is needed before the next option; no digits read as 0;
// a value beyond 32 bits is clamped to the nearer limit. /E and /W below 0 become 0, /R outside
// 1..8 becomes 1. A later occurrence overwrites an earlier one. Quotes mean nothing here.
StartupOptions ParseStartupCommandLine(const WString& commandLine);

// What the dialog does on one tick of the start-up timer, in this order.
struct StartupTick {
    std::int32_t applySlot = 0;  // not 0: make this the current slot, then apply it as the
                                 // apply button does
    bool endDialog = false;      // stop the start-up timer and end the dialog (IDCANCEL)
};

// The seconds counted by the start-up timer and the pending slot. The pending slot is cleared
// before the tick reports it, so a tick that arrives while the apply's own message box is open
// does not apply it a second time.
class CStartupCountdown {
  public:
    CStartupCountdown() = default;
    explicit CStartupCountdown(const StartupOptions& options);

    // One tick: counts a second and tells what is due now.
    StartupTick Tick();
    // The caption after a tick, "%d %d": the seconds still to wait, then the seconds until the
    // end, each 0 when negative. Read it after the apply returns, as nested ticks may have
    // counted meanwhile.
    WString CaptionText() const;

    std::int32_t ElapsedSeconds() const { return m_nElapsedSeconds; }
    std::int32_t PendingSlot() const { return m_nStartupSlot; }

  private:
    std::int32_t m_nElapsedSeconds = 0;
    std::int32_t m_nStartupSlot = 0;
    std::int32_t m_nWaitSeconds = 0;
    std::int32_t m_nExitSeconds = 0;
};

}  // namespace orv
