// The search for the next named slot.
#include "arrange/next_named_slot.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// One character per slot, 1 to 8: '.' absent, 'c' a comment only (never stored), 'r' registered
// with an empty comment, 'N' named (registered with a comment).
SlotFactsTable Slots(const char (&pattern)[kSlotCount + 1]) {
    SlotFactsTable table;
    for (size_t i = 0; i < kSlotCount; ++i) {
        table[i].registered = pattern[i] == 'r' || pattern[i] == 'N';
        table[i].hasComment = pattern[i] == 'c' || pattern[i] == 'N';
    }
    return table;
}

struct SelectionCase {
    const char* what;
    const char* slots;
    std::int32_t current;
    bool found;
    std::int32_t slot;
};

TEST(SlotSelection, ChoosesTheNextNamedSlot) {
    const SelectionCase cases[] = {
        {"2 and 5 named, from 5: wraps to 2", ".N..N...", 5, true, 2},
        {"only 4 named, from 4: keeps 4", "...N....", 4, true, 4},
        {"none named, some unregistered: slot 1", "rr.c....", 6, false, 1},
        {"a registered slot without comment is skipped", "rrN.....", 1, true, 3},
        {"a comment without a store is not named", "..c.N...", 1, true, 5},
        {"the next after the current, not the first", "N.N.N...", 3, true, 5},
        {"from 8 phase 1 sees nothing", "N......N", 8, true, 1},
        {"only 8 named, from 8", ".......N", 8, true, 8},
        {"from 1, only 1 named", "N.......", 1, true, 1},
        {"all named, from 8", "NNNNNNNN", 8, true, 1},
        {"all named, from 3", "NNNNNNNN", 3, true, 4},
        {"nothing stored at all", "........", 3, false, 1},
        {"all registered, none named: the current slot stays", "rrrrrrrr", 6, false, 6},
        {"one comment-only slot among registered ones", "rrrcrrrr", 6, false, 1},
    };
    for (const SelectionCase& c : cases) {
        char pattern[kSlotCount + 1] = {};
        for (size_t i = 0; i < kSlotCount; ++i) pattern[i] = c.slots[i];
        const NextSlotChoice got = ChooseNextNamedSlot(Slots(pattern), c.current);
        EXPECT_EQ(got.found, c.found) << c.what;
        EXPECT_EQ(got.slot, c.slot) << c.what;
    }
}

// A current slot the dialog never holds cannot make the search read a slot outside 1..8.
TEST(SlotSelection, CurrentSlotOutOfRange) {
    EXPECT_EQ(ChooseNextNamedSlot(Slots("N......."), 0).slot, 1);
    EXPECT_EQ(ChooseNextNamedSlot(Slots("......N."), -2147483647 - 1).slot, 7);
    EXPECT_EQ(ChooseNextNamedSlot(Slots(".N......"), 2147483647).slot, 2);
}

}  // namespace
}  // namespace orv
