// Placing a window with the elementary window calls, queued to its thread, where the system
// refused SetWindowPlacement for it (Wine, for every window of another process).
#pragma once

#include <windows.h>

#include "platform/win32/placement_gauge.h"
#include "platform/window_services.h"

namespace orv::win32 {

// Gives the window the show state and normal rectangle of the record (rcNormalPosition as
// GetWindowPlacement reports it, converted to the screen with the gap the gauge measured),
// without waiting for the window's thread. kPlaced when the window exists and accepted the move,
// kDenied when the move was refused with ERROR_ACCESS_DENIED.
PlacementAnswer PlaceWindowWithoutWaiting(PlacementGauge& gauge, HWND window,
                                          const WINDOWPLACEMENT& placement);

}  // namespace orv::win32
