#include "arrange/next_named_slot.h"

namespace orv {

NextSlotChoice ChooseNextNamedSlot(const SlotFactsTable& slots, std::int32_t currentSlot) {
    auto named = [&slots](std::int32_t n) { return slots[SlotTableIndex(n)].IsNamed(); };
    // Phase 1 runs from the slot after the current one; a current slot outside 1..8 (which the
    // dialog never holds) cannot make it examine a slot that does not exist.
    const std::int32_t phase1Start =
        currentSlot < kFirstSlot ? kFirstSlot
                                 : (currentSlot >= kLastSlot ? kLastSlot + 1 : currentSlot + 1);
    for (std::int32_t n = phase1Start; n <= kLastSlot; ++n) {
        if (named(n)) return {true, n};
    }
    for (std::int32_t n = kFirstSlot; n <= kLastSlot; ++n) {
        if (named(n)) return {true, n};
    }
    for (const SlotFacts& facts : slots) {
        if (!facts.registered) return {false, kFirstSlot};
    }
    // Every slot is registered and none is named: stay where the user is.
    return {false, currentSlot};
}

}  // namespace orv
