// The apply of an arrangement (button 1012, the slot popup, the start-up option /R): every
// running window that a record of the slot describes gets that record's placement, by identity
// and not by handle; the others are minimised on request; then the next named slot is chosen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "arrange/arrangement_match.h"
#include "common/message_reporter.h"
#include "common/registry_profile.h"
#include "platform/dialog_services.h"
#include "platform/process_services.h"
#include "platform/window_services.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/display_list.h"
#include "snapshot/snapshot.h"
#include "snapshot/window_census.h"
#include "snapshot/window_placer.h"

namespace orv {

class CSlotReader;

enum class ApplyOutcome {
    Done,
    NotRegistered,        // the slot holds nothing and no slot is named
    DisplayCountDiffers,  // the slot was stored with another number of monitors
};

// What an apply did and which slot is current after it.
struct ApplyResult {
    ApplyOutcome outcome = ApplyOutcome::Done;
    // The current slot from now on: the next named slot after the one applied, the slot that
    // was refused, or what the search left when nothing is named.
    std::int32_t nextSlot = 1;
    // The search for the next named slot ran; it loads the controls of the slot it chooses,
    // found or not. A refusal at the monitor check of the slot as given runs no search.
    bool searched = false;
    // The last run of placements: the minimise pass when it ran, else the placing of the
    // matched windows. A run stopped by a change of layout ends the apply's placing: no
    // minimise pass follows it.
    PlacementRun run;
    // The windows both passes left where they are, for the trace: on another virtual desktop,
    // and of programs that run as administrator.
    std::size_t cloaked = 0;
    std::size_t elevated = 0;
    // The windows as the apply left them: the capture's records with the placements given to
    // every window the apply reached; the capture itself when it placed nothing.
    WindowList arrangement;
};

class CArrangementApply {
  public:
    // A bundle: built once per run from the dialog's parts, each member noting the steps it serves.
    struct Parts {
        DialogServices& dialog;    // check box 1019, read once after the census
        WindowServices& windows;   // the repaint of the windows placed
        ProcessServices& process;  // the short forms of the paths compared
        CDiagnosticLog& log;       // the comparison trace
        CDisplayList& displays;    // the monitor check
        CSnapshot& snapshot;       // retaken first; its window list is the apply's working list
        CWindowPlacer& placer;     // the placing of both passes
        CWindowCensus& census;     // the census of the retaken list
        const RegistryProfile& profile;  // the slot and the search for the next named one
    };
    explicit CArrangementApply(const Parts& parts) : m_parts(parts) {}
    // The dialog's messages get their turn between the records compared.
    void SetSlices(CWorkSlices* slices) { m_slices = slices; }
    CArrangementApply(const CArrangementApply&) = delete;
    CArrangementApply& operator=(const CArrangementApply&) = delete;

    // The apply's log lines, one per compared pair, are written as they always were until
    // they would pass this many characters; past it they are only counted, and one line at the
    // end says how many were left out. Wine's edit control takes in about 2 microseconds per
    // character, and a slot stored from 2,000 like windows compares four million pairs: the
    // whole trace froze the dialog for minutes. This bound is above the trace of a capture of
    // 1,000 windows (some 180,000 characters) and keeps an apply of 1,000 records against 2,000
    // windows with the log on at about two seconds under Wine, most of which is the apply itself
    // and the capture's own trace, which is never cut.
    static constexpr std::size_t kTraceBoundChars = 200000;

    // The whole apply of slot. The census's empty-list messages go to reporter on the way; a
    // refusal is returned for the caller to report, and nothing is placed then. Each window is
    // placed once, by the same rule as the restore: a window whose program is slow or stopped
    // gets its placement queued, and the dialog never waits for it.
    ApplyResult ApplyArrangement(std::int32_t slot, const MatchSettings& settings,
                                 MessageReporter& reporter);

  private:
    // The steps work on the snapshot's window list as the apply retook it, and the minimise
    // pass filters it with check box 1019 as the apply read it after the census.
    // One pass's requests, each beside the position of its window in the working list.
    struct Pass {
        std::vector<PlacementRequest> requests;
        std::vector<std::size_t> windowIndices;
    };
    // The records of the open slot against the windows: every window's final placement is
    // decided first, then each window is placed once.
    PlacementRun PlaceMatchedWindows(WindowList& windows, const CSlotReader& slot,
                                     std::uint32_t count, const MatchSettings& settings,
                                     const DisplayList& layout, WindowList& arrangement);
    // The valid windows that no record placed.
    PlacementRun MinimizeOthers(WindowList& windows, bool includeOwnWindow,
                                MessageReporter& reporter, const DisplayList& layout,
                                WindowList& arrangement);
    // Places the windows of one pass by the placer's rule, in the order given, onto layout, asks
    // for the repaint of those placed, and notes in arrangement what each window reached got.
    PlacementRun PlaceAndRepaint(const Pass& pass, const DisplayList& layout,
                                 WindowList& arrangement);

    Parts m_parts;
    CWorkSlices* m_slices = nullptr;
};

}  // namespace orv
