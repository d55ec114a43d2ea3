// Placing a window with the elementary window calls, queued to its thread: when
// SetWindowPlacement refuses the window, and when its thread must not be waited for.
#pragma once

#include <windows.h>

namespace orv::win32 {

// Gives the window the show state and normal rectangle of the record (rcNormalPosition in
// work-area coordinates, as GetWindowPlacement reports it), without waiting for the window's
// thread. True when the window exists and accepted the move.
bool PlaceWindowWithoutWaiting(HWND window, const WINDOWPLACEMENT& placement);

}  // namespace orv::win32
