// The one rule by which the program gives windows a placement -- the restore of a snapshot, the
// apply of an arrangement and its minimise pass: a window whose thread does not answer is left
// alone, so that one hung program cannot freeze the dialog. A thread that answers for one of its
// windows answers for all of them, so each thread is asked once per operation: make one placer
// per operation and drop it afterwards.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/process_services.h"
#include "platform/window_services.h"

namespace orv {

class CWindowPlacer {
  public:
    CWindowPlacer(WindowServices& windows, ProcessServices& process)
        : m_windows(windows), m_process(process) {}
    CWindowPlacer(const CWindowPlacer&) = delete;
    CWindowPlacer& operator=(const CWindowPlacer&) = delete;

    // Gives the window the placement through the placement service when its thread answers.
    // False when the window is gone or its thread does not answer (nothing was done then).
    bool PlaceWindow(WndHandle h, const WindowPlacement& placement);

  private:
    bool IsResponding(WndHandle h);

    WindowServices& m_windows;
    ProcessServices& m_process;
    std::unordered_map<std::uint32_t, bool> m_threads;  // thread id -> answers
};

}  // namespace orv
