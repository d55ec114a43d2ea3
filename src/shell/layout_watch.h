// The display-change signals, coalesced. WM_DISPLAYCHANGE, a work-area change and every device
// notification only mark the layout for reading; it is read once, at the next tick of
// kLayoutReadTimerId, however many signals came meanwhile, and only a reading that differs from
// the one before is a change. A device that flaps (a USB hub, a webcam) changes nothing, and a
// flood of signals costs one reading, not one per signal.
#pragma once

#include <optional>

#include "platform/session_services.h"
#include "snapshot/display_list.h"

namespace orv {

class CLayoutWatch {
  public:
    // How long after the first signal of a burst the layout is read.
    static constexpr unsigned kReadDelayMs = 100;

    CLayoutWatch(SessionServices& session, CDisplayList& displays)
        : m_session(session), m_displays(displays) {}
    CLayoutWatch(const CLayoutWatch&) = delete;
    CLayoutWatch& operator=(const CLayoutWatch&) = delete;

    // The first reading, the one the first change is told from.
    void Start() { m_last = m_displays.ReadLayoutWithWorkAreas(); }
    // A signal: the layout is read at the next tick. A timer already running is not restarted,
    // so a steady stream of signals cannot put the reading off.
    void NoteSignal();
    // The tick, or a caller that needs to know now: reads the layout when a signal marked it
    // (or always, with force). The reading when it differs from the one before; empty when
    // nothing changed or nothing was marked.
    std::optional<LayoutReading> ReadIfMarked(bool force = false);
    const LayoutReading& Last() const { return m_last; }
    void Stop();

  private:
    SessionServices& m_session;
    CDisplayList& m_displays;
    LayoutReading m_last;
    bool m_bMarked = false;
    TimerHandle m_nTimer = 0;
};

}  // namespace orv
