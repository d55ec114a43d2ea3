// The display list: one entry per monitor in the system's order, and the rule by which a restore
// decides that the layout is still the one captured.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window_services.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/window_entry.h"

namespace orv {

// The layout as the return of the monitors tells one layout from another: the monitors in the
// system's order and, beside each, its work area (a taskbar moved to another edge makes another
// layout).
struct LayoutReading {
    DisplayList displays;
    std::vector<Rect> workAreas;  // one per entry of displays
};

// The same monitors in any order: the same rectangles and primary flags, whatever order the
// system lists them in (a dock or a driver may list the same monitors in another order).
bool SameMonitors(const DisplayList& a, const DisplayList& b);
// The same with the work areas as well.
bool SameLayout(const LayoutReading& a, const LayoutReading& b);

class CDisplayList {
  public:
    CDisplayList(WindowServices& windows, CDiagnosticLog& log) : m_windows(windows), m_log(log) {}
    CDisplayList(const CDisplayList&) = delete;
    CDisplayList& operator=(const CDisplayList&) = delete;

    // Appends every monitor to list; remembers the count of this walk.
    void BuildDisplayList(DisplayList& list);
    // The same list without a line of the log: for the checks that only compare layouts.
    void ReadLayoutQuietly(DisplayList& list);
    // The same with each monitor's work area, for the return of the monitors; nothing logged.
    LayoutReading ReadLayoutWithWorkAreas();
    static bool DisplaysMatch(const DisplayList& stored, const DisplayList& current);

    std::int32_t DisplayCount() const { return m_nDisplayCount; }

  private:
    // Appends the monitors and returns how many there were; with workAreas, each one's work area
    // too (the whole monitor where the system cannot tell it).
    std::int32_t Build(DisplayList& list, bool logging, std::vector<Rect>* workAreas = nullptr);

    WindowServices& m_windows;
    CDiagnosticLog& m_log;
    std::int32_t m_nDisplayCount = 0;
};

}  // namespace orv
