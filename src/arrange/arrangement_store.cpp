#include "arrange/arrangement_store.h"

#include "arrange/slot_registry.h"
#include "common/control_ids.h"

namespace orv {

StoreOutcome CArrangementStore::StoreArrangement(std::int32_t slot, MessageReporter& reporter) {
    CDiagnosticLog::Batch batch(m_parts.log);
    m_parts.log.ResetLog();
    WindowList& windows = m_parts.snapshot.LendWindowList();
    windows.clear();
    m_parts.walk.EnumerateWindows(windows);
    m_parts.census.GetRelocationInfoPC(windows, reporter);
    CWindowCensus::CheckRelocationInfoPC(
        windows, m_parts.dialog.ButtonCheckState(kIdIncludeOwnWindow) != 0, reporter);
    return RegisterRelocationInfoPC(slot, windows, reporter);
}

StoreOutcome CArrangementStore::RegisterRelocationInfoPC(std::int32_t slot,
                                                         const WindowList& windows,
                                                         MessageReporter& reporter) {
    if (windows.empty()) {
        reporter.ReportMessage(u"COrvandelDlg::RegisterRelocationInfoPC配列要素がありません");
        return StoreOutcome::NothingToStore;
    }
    DisplayList displays;
    m_parts.displays.BuildDisplayList(displays);
    std::vector<SlotRecord> records;
    records.reserve(windows.size());
    for (const WindowEntry& entry : windows) records.push_back(SlotRecordFromEntry(entry));
    // All or nothing: the old contents stay whole until the new ones are written whole.
    const SlotReplacement replaced = ReplaceSlot(
        m_parts.profile, slot, static_cast<std::int32_t>(displays.size()), records, m_slices);
    return replaced == SlotReplacement::Replaced ? StoreOutcome::Stored : StoreOutcome::NotSaved;
}

}  // namespace orv
