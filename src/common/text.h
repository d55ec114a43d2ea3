// Small helpers for UTF-16 text: numbers in decimal, the ASCII-only case-insensitive comparison
// of executable names, and UTF-8 conversion for diagnostics.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace orv {

// Signed decimal, as "%d" prints it.
WString DecimalText(std::int64_t value);

// Equal in length and in every code unit, where the ASCII letters A-Z and a-z count as the same;
// every other code unit must match exactly.
bool EqualsIgnoringAsciiCase(const WString& a, const WString& b);

// UTF-8 for messages of tests and tools; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(const WString& text);
WString WideFromUtf8(const std::string& text);

}  // namespace orv
