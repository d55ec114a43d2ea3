#include "shell/startup_options.h"

#include <limits>

#include "arrange/slot_format.h"
#include "common/text.h"

namespace orv {

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The number written from pos on: white space, one sign, decimal digits. The magnitude stops
// growing once it is past the 32-bit range, so a digit string of any length cannot overflow.
std::int32_t ReadOptionNumber(const WString& text, size_t pos) {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    constexpr std::int64_t kBeyond = std::int64_t{1} << 31;  // one past INT32_MAX
    std::int64_t magnitude = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        if (magnitude <= kBeyond) magnitude = magnitude * 10 + (text[pos] - u'0');
    }
    if (magnitude > kBeyond) magnitude = kBeyond;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);  // -2^31 fits
}

std::int32_t NotNegative(std::int64_t value) {
    return value < 0 ? 0 : static_cast<std::int32_t>(value);
}

}  // namespace

StartupOptions ParseStartupCommandLine(const WString& commandLine) {
    StartupOptions options;
    for (size_t i = 0; i + 1 < commandLine.size(); ++i) {
        if (commandLine[i] != u'/') continue;
        const char16_t letter = commandLine[i + 1];
        if (letter != u'E' && letter != u'R' && letter != u'W') continue;
        const std::int32_t n = ReadOptionNumber(commandLine, i + 2);
        if (letter == u'E') {
            options.nExitSeconds = NotNegative(n);
        } else if (letter == u'W') {
            options.nWaitSeconds = NotNegative(n);
        } else {
            options.nStartupSlot = (n < kFirstSlot || n > kLastSlot) ? kFirstSlot : n;
        }
        options.bStartupOptions = true;
        // The scan goes on right after the slash: the letter and the digits contain no slash.
    }
    return options;
}

CStartupCountdown::CStartupCountdown(const StartupOptions& options)
    : m_nStartupSlot(options.nStartupSlot),
      m_nWaitSeconds(options.nWaitSeconds),
      m_nExitSeconds(options.nExitSeconds) {}

StartupTick CStartupCountdown::Tick() {
    // Saturates instead of wrapping: a run of 68 years keeps counting at the limit.
    if (m_nElapsedSeconds < std::numeric_limits<std::int32_t>::max()) ++m_nElapsedSeconds;
    StartupTick tick;
    if (m_nStartupSlot != 0 && m_nElapsedSeconds > m_nWaitSeconds) {
        tick.applySlot = m_nStartupSlot;
        m_nStartupSlot = 0;
    }
    tick.endDialog = m_nExitSeconds != 0 && m_nElapsedSeconds > m_nExitSeconds;
    return tick;
}

WString CStartupCountdown::CaptionText() const {
    // 64-bit differences: an option near the 32-bit limits cannot overflow here.
    const std::int64_t toWait = std::int64_t{m_nWaitSeconds} - m_nElapsedSeconds;
    const std::int64_t toEnd = std::int64_t{m_nExitSeconds} - m_nElapsedSeconds;
    return DecimalText(NotNegative(toWait)) + u" " + DecimalText(NotNegative(toEnd));
}

}  // namespace orv
