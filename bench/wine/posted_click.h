// A click on a push button of Orvandel's dialog, posted as a user's click arrives, and timed
// until a marker posted behind it has been handled: the state of a check box that matters only
// in grid mode, set by a posted BM_SETCHECK. A thread answers sent messages before posted ones,
// so a message sent after a posted click could come back before the click had even started.
#pragma once

#include <windows.h>

#include "bench_timing.h"

namespace bench {

// The time until the marker has flipped, that is until the command has been handled, or a
// negative value when it did not flip within timeoutMs. The marker is polled every pollMs: 0
// for the short commands, whose times are a few milliseconds; the long applies poll more
// gently, so that the wait takes no processor from the program it measures.
double PostedClick(HWND dialog, int id, DWORD timeoutMs = kCommandTimeoutMs, DWORD pollMs = 0);

}  // namespace bench
