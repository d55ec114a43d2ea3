// The apply of an arrangement (button 1012, the slot popup, the start-up option /R): every
// running window that a record of the current slot describes gets that record's placement, by
// identity and not by handle; the others are minimised on request; then the next named slot
// becomes current.
#pragma once

#include "arrange/arrangement_match.h"
#include "arrange/current_slot.h"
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
    NotRegistered,        // the current slot holds nothing and no slot is named
    DisplayCountDiffers,  // the slot was stored with another number of monitors
};

class CArrangementApply {
  public:
    struct Parts {
        DialogServices& dialog;
        WindowServices& windows;
        ProcessServices& process;
        CDiagnosticLog& log;
        CDisplayList& displays;
        CSnapshot& snapshot;  // retaken first; its window list is the apply's working list
        CWindowPlacer& placer;
        CWindowCensus& census;
        const RegistryProfile& profile;
        CSlotSelection& slots;
    };
    explicit CArrangementApply(const Parts& parts) : m_parts(parts) {}
    CArrangementApply(const CArrangementApply&) = delete;
    CArrangementApply& operator=(const CArrangementApply&) = delete;

    // The whole apply. The census's empty-list messages go to reporter on the way; a refusal is
    // returned for the caller to report, and nothing is placed then. Windows are placed by the
    // same rule as the restore: a window whose program is slow or stopped gets its placement
    // queued, and the dialog never waits for it.
    ApplyOutcome ApplyArrangement(const MatchSettings& settings, MessageReporter& reporter);

  private:
    // Steps 6 to 10: the records of the open slot against the windows.
    void PlaceMatchedWindows(const CSlotReader& slot, std::uint32_t count,
                             const MatchSettings& settings);
    // Step 11: the valid windows that no record placed.
    void MinimizeOthers(MessageReporter& reporter);
    // Places the windows of one pass by the placer's rule, in the order they were chosen, then
    // asks for their repaint.
    void PlaceAndRepaint(std::vector<PlacementRequest>& placements);
    bool IncludeOwnWindow() const;

    Parts m_parts;
};

}  // namespace orv
