// Long work on the dialog's thread (a window walk, a run of placements, a census, a store, a
// look of the check, a long trace) gives the dialog's messages their turn between its steps, so
// that the dialog keeps answering: repainting, moving, the questions of other programs, the
// signals of the system. Every kSliceMs of work, or every kStepsPerSlice steps, whichever comes
// first, the messages waiting are handled in a nested loop, as a message box runs one. What such
// a message would start (a command, a timer's work, a session event) the dialog keeps until the
// work is over (InBreak), so that every order stays as if the work were one piece.
#pragma once

#include <cstdint>

#include "platform/dialog_services.h"
#include "platform/session_services.h"
#include "platform/window_services.h"

namespace orv {

class CWorkSlices final : public WorkSteps {
  public:
    static constexpr unsigned kSliceMs = 30;
    static constexpr unsigned kStepsPerSlice = 64;

    CWorkSlices(DialogServices& dialog, SessionServices& session)
        : m_dialog(dialog), m_session(session) {}
    CWorkSlices(const CWorkSlices&) = delete;
    CWorkSlices& operator=(const CWorkSlices&) = delete;

    // Work starts after the dialog was idle: its first slice starts now.
    void BeginWork();
    // One step of long work is done: the messages get their turn when the slice is over.
    void Step() override;
    // The messages are being handled between two steps.
    bool InBreak() const { return m_bInBreak; }
    // How many breaks there were, for the benchmarks.
    std::uint64_t Breaks() const { return m_nBreaks; }

  private:
    DialogServices& m_dialog;
    SessionServices& m_session;
    bool m_bInBreak = false;
    unsigned m_nSteps = 0;
    std::uint64_t m_nSliceStart = 0;
    std::uint64_t m_nBreaks = 0;
};

// For the subsystems that may run without a dialog (tests of one subsystem): a step when there
// are slices.
inline void StepOf(CWorkSlices* slices) {
    if (slices != nullptr) slices->Step();
}

}  // namespace orv
