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
    // Records of the old contents beyond the new count must not survive: a slot that cannot be
    // deleted is not written into.
    if (!DeleteSlot(m_parts.profile, slot)) return StoreOutcome::NotSaved;
    DisplayList displays;
    m_parts.displays.BuildDisplayList(displays);
    CSlotWriter writer(m_parts.profile, slot);
    writer.WriteDisplayCount(static_cast<std::int32_t>(displays.size()));
    writer.WriteRecordCount(static_cast<std::uint32_t>(windows.size()));
    for (size_t j = 0; j < windows.size(); ++j) {
        writer.WriteRecord(static_cast<std::uint32_t>(j), SlotRecordFromEntry(windows[j]));
    }
    return writer.Complete() ? StoreOutcome::Stored : StoreOutcome::NotSaved;
}

}  // namespace orv
