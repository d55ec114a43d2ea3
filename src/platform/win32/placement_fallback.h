// Placing a window with the elementary window calls when SetWindowPlacement refuses it.
#pragma once

#include <windows.h>

namespace orv::win32 {

// Gives the window the show state and normal rectangle of the record (rcNormalPosition in
// work-area coordinates, as GetWindowPlacement reports it), without waiting for the window's
// thread. True when the window exists and accepted the move.
bool PlaceWindowWithoutSetWindowPlacement(HWND window, const WINDOWPLACEMENT& placement);

}  // namespace orv::win32
