#include "fake/fake_menu.h"

#include <algorithm>

namespace orv {

FakeMenuEntry FakeMenuText(const WString& text, std::uint32_t state) {
    return FakeMenuEntry{FakeMenuEntry::kText, text, state};
}

bool QueryFakeMenuEntry(const std::vector<FakeMenuEntry>& entries, std::uint32_t position,
                        char16_t* text, std::uint32_t capacity, std::uint32_t& length,
                        std::uint32_t& state) {
    if (position >= entries.size() || entries[position].kind == FakeMenuEntry::kFails) {
        return false;
    }
    const FakeMenuEntry& entry = entries[position];
    const std::uint32_t given = std::min(length, capacity);
    state = entry.state;
    if (entry.kind == FakeMenuEntry::kSeparator) {
        if (given > 0) text[0] = 0;
        length = 0;
        return true;
    }
    const std::uint32_t size = static_cast<std::uint32_t>(entry.text.size());
    if (given == 0) {
        length = size;
        return true;
    }
    const std::uint32_t copied = std::min(size, given - 1);
    std::copy(entry.text.begin(), entry.text.begin() + copied, text);
    text[copied] = 0;
    length = given <= size + 1 ? given - 1 : size;
    return true;
}

std::vector<FakeMenuEntry> FakeJapaneseSystemMenu(std::uint32_t sizeState,
                                                  std::uint32_t restoreState) {
    return {FakeMenuText(u"元のサイズに戻す(&R)", restoreState),
            FakeMenuText(u"移動(&M)"),
            FakeMenuText(u"サイズ変更(&S)", sizeState),
            FakeMenuText(u"最小化(&N)"),
            FakeMenuText(u"最大化(&X)"),
            kFakeMenuSeparator,
            FakeMenuText(u"閉じる(&C)\tAlt+F4")};
}

}  // namespace orv
