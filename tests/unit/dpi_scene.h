// The scales of the mixed-DPI scenes: two monitors side by side, each at its own DPI, in both
// directions of a move between them.
#pragma once

#include <ostream>

namespace orv::test {

struct Scales {
    const char* name;
    unsigned rightDpi;  // the right monitor
    unsigned leftDpi;   // the left monitor
};

inline void PrintTo(const Scales& scales, std::ostream* os) {
    *os << scales.name;
}

inline const Scales kScales[] = {
    {"From100To150", 144, 96},
    {"From150To100", 96, 144},
    {"From125To175", 168, 120},
    {"From175To125", 120, 168},
};

}  // namespace orv::test
