// The application object: registers the common controls, settles the application name and the
// registry company key, and runs the main dialog modally.
#pragma once

#include <windows.h>

#include "platform/types.h"

namespace orv {

class COrvandelApp {
  public:
    COrvandelApp() = default;
    COrvandelApp(const COrvandelApp&) = delete;
    COrvandelApp& operator=(const COrvandelApp&) = delete;

    // Runs the program; false when it is over, so no application message loop follows.
    bool InitInstance(HINSTANCE instance);

    const WString& ApplicationName() const { return m_strAppName; }
    const WString& RegistryCompanyKey() const { return m_strRegistryKey; }

  private:
    WString m_strRegistryKey;
    WString m_strAppName;
};

}  // namespace orv
