#include "arrange/arrangement_apply.h"

#include <memory>
#include <vector>

#include "arrange/slot_registry.h"
#include "common/control_ids.h"
#include "common/text.h"
#include "snapshot/window_placer.h"

namespace orv {

bool CArrangementApply::IncludeOwnWindow() const {
    return m_parts.dialog.ButtonCheckState(kIdIncludeOwnWindow) != 0;
}

ApplyOutcome CArrangementApply::ApplyArrangement(const MatchSettings& settings,
                                                 MessageReporter& reporter) {
    CDiagnosticLog::Batch batch(m_parts.log);
    // A full snapshot first: a restore afterwards goes back to the positions before the apply.
    m_parts.snapshot.CaptureSnapshot();
    WindowList& windows = m_parts.snapshot.Windows();
    m_parts.census.GetRelocationInfoPC(windows, reporter);
    CWindowCensus::CheckRelocationInfoPC(windows, IncludeOwnWindow(), reporter);

    auto slot = std::make_unique<CSlotReader>(m_parts.profile, m_parts.slots.Slot());
    std::uint32_t count = slot->RecordCount();
    if (count == 0) {
        if (!m_parts.slots.SelectNextNamedSlot()) return ApplyOutcome::NotRegistered;
        slot = std::make_unique<CSlotReader>(m_parts.profile, m_parts.slots.Slot());
        count = slot->RecordCount();
    }

    DisplayList displays;
    m_parts.displays.BuildDisplayList(displays);
    // A missing "DisplayCount" reads -1 and never equals a number of monitors.
    if (slot->DisplayCount() != static_cast<std::int32_t>(displays.size())) {
        return ApplyOutcome::DisplayCountDiffers;
    }

    PlaceMatchedWindows(*slot, count, settings);
    if (slot->DoMinimizeAnyApp() != 0) MinimizeOthers(reporter);

    m_parts.slots.SelectNextNamedSlot();
    m_parts.slots.ShowSlotNumber();
    return ApplyOutcome::Done;
}

void CArrangementApply::PlaceMatchedWindows(const CSlotReader& slot, std::uint32_t count,
                                            const MatchSettings& settings) {
    const bool logging = m_parts.log.IsEnabled();
    // The placements are chosen first and made together, so that slow or stopped programs
    // cost the dialog one bound in all; a later record placing the same window wins.
    std::vector<PlacementRequest> placements;
    // The short form of each distinct path is asked once in this apply, and only here.
    CShortPathCache shortPaths([this](const WString& path, WString& shortPath) {
        return m_parts.process.ShortPathName(path, shortPath);
    });
    WindowList& windows = m_parts.snapshot.Windows();
    // One working record serves all records of the slot; each valid one overwrites the strings.
    SlotRecord record;
    // Only the records that exist are visited: a missing record would read "isValid" 0 anyway,
    // and a "count" of four billion must not mean four billion registry reads.
    for (const std::uint32_t j : slot.RecordIndicesBelow(count)) {
        const RegistryKey key = slot.OpenRecord(j);
        if (!ReadRecordIsValid(m_parts.profile, key)) continue;
        ReadRecordIdentity(m_parts.profile, key, record);
        record.isValid = true;
        // The placement values are the same for every window the record matches: read once.
        bool placementRead = false;
        // Every window is tested; a match does not end the loop.
        for (size_t i = 0; i < windows.size(); ++i) {
            if (logging) {
                m_parts.log.AppendLog(u"   整列対象比較 reg[" + DecimalText(j) + u"] now[" +
                                      DecimalText(static_cast<std::int64_t>(i)) + u"] :");
            }
            const WindowEntry& window = windows[i];
            if (TestRecordAgainstWindow(record, window, settings, shortPaths) ==
                MatchOutcome::Matched) {
                if (logging) {
                    m_parts.log.AppendLog(u"整列対象 " + record.exeName + u" : " + window.title);
                }
                if (!placementRead) {
                    ReadRecordPlacement(m_parts.profile, key, record);
                    placementRead = true;
                }
                placements.push_back(
                    PlacementRequest{window.hWnd, PlacementFromRecord(window.placement, record)});
                windows[i].isArranged = true;
            }
            if (logging) m_parts.log.AppendLog(u"\r\n");
        }
    }
    PlaceAndRepaint(placements);
}

void CArrangementApply::PlaceAndRepaint(std::vector<PlacementRequest>& placements) {
    m_parts.placer.PlaceWindows(placements);
    for (const PlacementRequest& p : placements) {
        m_parts.windows.InvalidateArea(p.hWnd, &p.placement.rcNormalPosition, true);
    }
}

void CArrangementApply::MinimizeOthers(MessageReporter& reporter) {
    WindowList& windows = m_parts.snapshot.Windows();
    std::vector<PlacementRequest> placements;
    CWindowCensus::CheckRelocationInfoPC(windows, IncludeOwnWindow(), reporter);
    for (size_t i = 0; i < windows.size(); ++i) {
        if (!windows[i].isValid || windows[i].isArranged) continue;
        // The list keeps the minimised state: a restore afterwards minimises the window again.
        windows[i].placement.showCmd = kSwShowMinimized;
        placements.push_back(PlacementRequest{windows[i].hWnd, windows[i].placement});
    }
    PlaceAndRepaint(placements);
}

}  // namespace orv
