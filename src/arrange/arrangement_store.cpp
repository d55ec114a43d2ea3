#include "arrange/arrangement_store.h"

#include "arrange/slot_registry.h"
#include "common/control_ids.h"

namespace orv {

void CArrangementStore::StoreArrangement(MessageReporter& reporter) {
    CDiagnosticLog::Batch batch(m_parts.log);
    m_parts.log.ResetLog();
    // The list object stays the same while message boxes of the steps run nested commands, so
    // it is reached through the snapshot at every step rather than held as an element.
    WindowList& windows = m_parts.snapshot.Windows();
    windows.clear();
    m_parts.walk.EnumerateWindows(windows);
    m_parts.census.GetRelocationInfoPC(windows, reporter);
    CWindowCensus::CheckRelocationInfoPC(
        windows, m_parts.dialog.ButtonCheckState(kIdIncludeOwnWindow) != 0, reporter);
    RegisterRelocationInfoPC(windows, reporter);
    m_parts.slots.ExchangeSlotSettings(true);
}

void CArrangementStore::RegisterRelocationInfoPC(const WindowList& windows,
                                                 MessageReporter& reporter) {
    if (windows.empty()) {
        reporter.ReportMessage(u"COrvandelDlg::RegisterRelocationInfoPC配列要素がありません");
        return;
    }
    const std::int32_t slot = m_parts.slots.Slot();
    // Records of the old contents beyond the new count must not survive.
    DeleteSlot(m_parts.profile, slot);
    DisplayList displays;
    m_parts.displays.BuildDisplayList(displays);
    CSlotWriter writer(m_parts.profile, slot);
    writer.WriteDisplayCount(static_cast<std::int32_t>(displays.size()));
    writer.WriteRecordCount(static_cast<std::uint32_t>(windows.size()));
    for (size_t j = 0; j < windows.size(); ++j) {
        writer.WriteRecord(static_cast<std::uint32_t>(j), SlotRecordFromEntry(windows[j]));
    }
}

}  // namespace orv
