// The store of an arrangement (button 1011): the windows on the screen now, completed by the
// census and the filter, replace the current slot's contents in the registry.
#pragma once

#include "common/message_reporter.h"
#include "common/registry_profile.h"
#include "platform/dialog_services.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/display_list.h"
#include "snapshot/snapshot.h"
#include "snapshot/window_census.h"
#include "snapshot/window_enumeration.h"

namespace orv {

enum class StoreOutcome {
    Stored,
    NothingToStore,  // the window list was empty: reported, and the slot left as it was
    NotSaved,        // the slot could not be written whole inside the profile: for the caller
                     // to report. The slot is as it was, or, where even that could not be put
                     // back, empty; never part of one and part of the other.
};

class CArrangementStore {
  public:
    // A bundle, as for the apply: the store is built once per run from the dialog's parts.
    struct Parts {
        DialogServices& dialog;
        CDiagnosticLog& log;
        CDisplayList& displays;
        CWindowWalk& walk;
        CSnapshot& snapshot;  // its window list is the store's working list
        CWindowCensus& census;
        const RegistryProfile& profile;
    };
    explicit CArrangementStore(const Parts& parts) : m_parts(parts) {}
    // The dialog's messages get their turn between the records written.
    void SetSlices(CWorkSlices* slices) { m_slices = slices; }
    CArrangementStore(const CArrangementStore&) = delete;
    CArrangementStore& operator=(const CArrangementStore&) = delete;

    // Refills the snapshot's window list by a walk, the census and the filter (check box 1019
    // read now) and writes it into slot. Each step reports its own empty-list message and the
    // next ones still run. The caller stores the slot's comment and flag from the controls
    // afterwards, since a new slot holds none. A store never moves the slot. The
    // outcome is RegisterRelocationInfoPC's.
    StoreOutcome StoreArrangement(std::int32_t slot, MessageReporter& reporter);
    // Replaces slot by the windows: the monitor count, the record count and one record per
    // window, valid or not, and nothing else (the old comment and flag go with the old
    // contents). All or nothing, as ReplaceSlot does it. An empty list is reported and leaves the
    // registry untouched.
    StoreOutcome RegisterRelocationInfoPC(std::int32_t slot, const WindowList& windows,
                                          MessageReporter& reporter);

  private:
    Parts m_parts;
    CWorkSlices* m_slices = nullptr;
};

}  // namespace orv
