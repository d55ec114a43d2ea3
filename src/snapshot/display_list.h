// The display list: one entry per monitor in the system's order, and the rule by which a restore
// decides that the layout is still the one captured.
#pragma once

#include <cstdint>

#include "platform/window_services.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/window_entry.h"

namespace orv {

class CDisplayList {
  public:
    CDisplayList(WindowServices& windows, CDiagnosticLog& log) : m_windows(windows), m_log(log) {}
    CDisplayList(const CDisplayList&) = delete;
    CDisplayList& operator=(const CDisplayList&) = delete;

    // Appends every monitor to list; remembers the count of this walk.
    void BuildDisplayList(DisplayList& list);
    // The same list without a line of the log: for the checks that only compare layouts.
    void ReadLayoutQuietly(DisplayList& list);
    static bool DisplaysMatch(const DisplayList& stored, const DisplayList& current);

    std::int32_t DisplayCount() const { return m_nDisplayCount; }

  private:
    // Appends the monitors and returns how many there were.
    std::int32_t Build(DisplayList& list, bool logging);

    WindowServices& m_windows;
    CDiagnosticLog& m_log;
    std::int32_t m_nDisplayCount = 0;
};

}  // namespace orv
