// What the grid tests share: the window list a grid is built from, and (through fake_print.h)
// the descriptions and printers of rectangles, points, displays and grid lines.
#pragma once

#include <vector>

#include "fake/fake_print.h"
#include "snapshot/window_entry.h"

namespace orv {

// Windows at those screen rectangles, in that order; nothing else of them is set.
inline WindowList WindowsAt(const std::vector<Rect>& rects) {
    WindowList windows;
    for (const Rect& r : rects) {
        WindowEntry w;
        w.windowRect = r;
        windows.push_back(w);
    }
    return windows;
}

}  // namespace orv
