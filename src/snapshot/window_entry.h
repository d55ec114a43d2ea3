// One top-level window at one moment, and one monitor of the display layout.
#pragma once

#include <vector>

#include "platform/types.h"

namespace orv {

struct WindowEntry {
    bool isValid = false;    // takes part in arrangements (set by the census filter)
    WString title;           // at most 998 characters
    WString className;       // at most 998 characters
    WString exeName;         // executable file name of the owning process (census)
    WString fullPathName;    // path of the owning process's first module (census)
    WString addressURLName;  // focused item or page address, "*" when none (census)
    bool isIconic = false;
    bool isArranged = false;
    Rect windowRect;  // screen coordinates; the minimised rectangle of a minimised window
    WndHandle hWnd = 0;
    WindowPlacement placement;
    // Snapped to a part of a monitor (IsWindowArranged) when enumerated: its placement holds the
    // size from before the snap, windowRect the rectangle the user sees, kept apart here.
    bool isWindowArranged = false;
    Rect arrangedRect;
};

using WindowList = std::vector<WindowEntry>;

struct DisplayEntry {
    bool isPrimary = false;
    Rect rcMonitor;  // virtual-screen coordinates
    friend bool operator==(const DisplayEntry& a, const DisplayEntry& b) {
        return a.isPrimary == b.isPrimary && a.rcMonitor == b.rcMonitor;
    }
    friend bool operator!=(const DisplayEntry& a, const DisplayEntry& b) { return !(a == b); }
};

using DisplayList = std::vector<DisplayEntry>;

}  // namespace orv
