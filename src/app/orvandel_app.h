// The application object: registers the common controls, settles the application name and the
// registry company key, and runs the main dialog modally.
#pragma once

#include <windows.h>

namespace orv {

class COrvandelApp {
  public:
    COrvandelApp() = default;
    COrvandelApp(const COrvandelApp&) = delete;
    COrvandelApp& operator=(const COrvandelApp&) = delete;

    // Runs the program; false when it is over, so no application message loop follows.
    bool InitInstance(HINSTANCE instance);
};

}  // namespace orv
