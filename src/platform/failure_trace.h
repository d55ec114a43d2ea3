// How the platform tells the program's trace of a failure that it swallowed and that changes
// what the user gets: a placement refused, a registry key that could not be opened, a gauge
// measurement that failed. The platform decides what is worth a line and says each such failure
// once (per subject: a monitor, a key path); the receiver decides whether the line is written
// (only while the log is on).
#pragma once

#include "platform/types.h"

namespace orv {

class FailureTrace {
  public:
    virtual ~FailureTrace() = default;
    // One line of the trace, ending in "\r\n".
    virtual void TraceFailure(const WString& line) = 0;
};

class TraceServices {
  public:
    virtual ~TraceServices() = default;
    // The receiver of the platform's failure lines; nullptr: none (the lines are dropped). The
    // receiver outlives every call of the platform made while it is set.
    virtual void SetFailureTrace(FailureTrace* trace) = 0;
};

}  // namespace orv
