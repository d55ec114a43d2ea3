// Menus as GetMenuItemInfoW reads them by position with a string buffer, for the fake desktop's
// system menus and the tests of the resize decision.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace orv {

struct FakeMenuEntry {
    enum Kind { kText, kSeparator, kFails };
    Kind kind = kText;
    WString text;
    std::uint32_t state = 0;
};

FakeMenuEntry FakeMenuText(const WString& text, std::uint32_t state = 0);
const FakeMenuEntry kFakeMenuSeparator{FakeMenuEntry::kSeparator, u"", 0};
// An item whose query fails, as past the last item.
const FakeMenuEntry kFakeMenuFailure{FakeMenuEntry::kFails, u"", 0};

// Item states with the window system's values.
constexpr std::uint32_t kFakeMfGrayed = 0x1;    // MF_GRAYED
constexpr std::uint32_t kFakeMfDisabled = 0x2;  // MF_DISABLED
constexpr std::uint32_t kFakeMfsGrayed = 0x3;   // MFS_GRAYED, as a query reports it
constexpr std::uint32_t kFakeMfsChecked = 0x8;  // MFS_CHECKED

// One query of the entry at position with a string buffer of capacity units whose length field
// holds length: given n = min(length, capacity) > 0 it copies at most n - 1 units and a zero
// and writes back n - 1 when the text was cut or just fitted, else the text's length; given 0
// it copies nothing and writes back the text's length. A separator has no text: it clears the
// buffer's first unit (n > 0) and writes back 0. Past the last entry the query fails.
bool QueryFakeMenuEntry(const std::vector<FakeMenuEntry>& entries, std::uint32_t position,
                        char16_t* text, std::uint32_t capacity, std::uint32_t& length,
                        std::uint32_t& state);

// The system menu of a normal window on a Japanese system, with the size item in sizeState.
std::vector<FakeMenuEntry> FakeJapaneseSystemMenu(std::uint32_t sizeState,
                                                  std::uint32_t restoreState = kFakeMfsGrayed);

}  // namespace orv
