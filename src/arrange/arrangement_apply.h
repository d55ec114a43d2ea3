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

namespace orv {

class CSlotReader;
class CWindowPlacer;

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
        CWindowCensus& census;
        const RegistryProfile& profile;
        CSlotSelection& slots;
    };
    explicit CArrangementApply(const Parts& parts) : m_parts(parts) {}
    CArrangementApply(const CArrangementApply&) = delete;
    CArrangementApply& operator=(const CArrangementApply&) = delete;

    // The whole apply. The census's empty-list messages go to reporter on the way; a refusal is
    // returned for the caller to report, and nothing is placed then. Windows are placed by the
    // same rule as the restore: a window whose thread does not answer is left alone.
    ApplyOutcome ApplyArrangement(const MatchSettings& settings, MessageReporter& reporter);

  private:
    // Steps 6 to 10: the records of the open slot against the windows.
    void PlaceMatchedWindows(const CSlotReader& slot, std::uint32_t count,
                             const MatchSettings& settings, CWindowPlacer& placer);
    // Step 11: the valid windows that no record placed.
    void MinimizeOthers(MessageReporter& reporter, CWindowPlacer& placer);
    bool IncludeOwnWindow() const;

    Parts m_parts;
};

}  // namespace orv
