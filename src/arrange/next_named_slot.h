// The choice of the next named slot, by which repeated applies step through the slots that
// carry a comment. Pure: the caller reads the slots' "count" and "comment" and does the loading
// of the slot controls.
#pragma once

#include <array>
#include <cstdint>

#include "arrange/slot_format.h"
#include "platform/types.h"

namespace orv {

// What the search needs to know of one slot, read with the defaults 0 and empty.
struct SlotFacts {
    bool registered = false;  // "count" reads non-zero
    bool hasComment = false;  // "comment" reads non-empty
    // A named slot takes part in the cycle of applies; a registered slot whose comment was
    // cleared does not.
    bool IsNamed() const { return registered && hasComment; }
};

// Slot N at SlotTableIndex(N).
using SlotFactsTable = std::array<SlotFacts, kSlotCount>;

struct NextSlotChoice {
    bool found = false;     // a named slot was found
    std::int32_t slot = 1;  // the current slot from now on
};

// The first named slot after the current one up to 8, else the first named slot from 1 (the
// current slot included, so it is found again when it is the only one). When none is named:
// slot 1 if some slot is unregistered; the current slot if all eight are registered.
NextSlotChoice ChooseNextNamedSlot(const SlotFactsTable& slots, std::int32_t currentSlot);

}  // namespace orv
