// The window walk: every visible, titled top-level window in Z order, topmost first, within the
// window count limit.
#pragma once

#include <cstdint>

#include "platform/window_services.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/window_entry.h"

namespace orv {

class CWindowWalk {
  public:
    CWindowWalk(WindowServices& windows, CDiagnosticLog& log) : m_windows(windows), m_log(log) {}
    CWindowWalk(const CWindowWalk&) = delete;
    CWindowWalk& operator=(const CWindowWalk&) = delete;

    // Appends the windows of one walk to list.
    void EnumerateWindows(WindowList& list);

    // How many windows a walk examines, visible or not, before it stops (MaxHWNDCount).
    void SetMaxHWNDCount(std::int32_t count) { m_nMaxHWNDCount = count; }
    std::int32_t MaxHWNDCount() const { return m_nMaxHWNDCount; }

  private:
    WindowServices& m_windows;
    CDiagnosticLog& m_log;
    std::int32_t m_nMaxHWNDCount = 0;
};

}  // namespace orv
