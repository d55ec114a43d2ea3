// The fake desktop's copy of the main dialog's template: every control with an id, its caption
// and its position in dialog units.
#pragma once

#include <vector>

namespace orv {

struct FakeTemplateControl {
    int id;
    const char16_t* caption;
    int x, y, w, h;  // dialog units
};

std::vector<FakeTemplateControl> FakeMainDialogTemplate();

}  // namespace orv
