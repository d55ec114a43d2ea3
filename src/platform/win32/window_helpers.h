// Small helpers on windows of the program's own dialogs, shared by the about box and the slot
// popup.
#pragma once

#include <windows.h>

namespace orv::win32 {

// Centres the window over its owner's window, kept inside the work area of the owner's
// monitor so that an owner near a screen edge does not push the window off the screen. Without
// an owner (or when a rectangle cannot be read) the window stays where its template put it.
void HwndCentreOverOwner(HWND window);

}  // namespace orv::win32
