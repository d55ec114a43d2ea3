// How an operation tells the user something while it goes on: the dialog provides it, so a
// subsystem never opens a message box of its own.
#pragma once

#include "platform/types.h"

namespace orv {

class MessageReporter {
  public:
    virtual ~MessageReporter() = default;
    // Shows the text to the user and returns when it was dismissed.
    virtual void ReportMessage(const WString& text) = 0;
};

}  // namespace orv
