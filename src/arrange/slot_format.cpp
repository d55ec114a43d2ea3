#include "arrange/slot_format.h"

#include "common/text.h"

namespace orv {

WString SlotKeyName(std::int32_t slot) {
    WString name = u"location#";
    name += DecimalText(slot);
    return name;
}

WString StoreSideKeyName(std::int32_t slot, StoreSideKey role, int number) {
    WString name = SlotKeyName(slot);
    name += role == StoreSideKey::New ? u".new" : u".old";
    if (number > 1) name += DecimalText(number);
    return name;
}

bool IsStoreSideKeyOf(const WString& keyName, std::int32_t slot) {
    for (const StoreSideKey role : {StoreSideKey::New, StoreSideKey::Old}) {
        for (int k = 1; k <= kStoreSideKeyNames; ++k) {
            if (EqualsIgnoringAsciiCase(keyName, StoreSideKeyName(slot, role, k))) return true;
        }
    }
    return false;
}

WString RecordKeyName(std::uint32_t index) {
    WString name = u"app#";
    name += DecimalText(index);
    return name;
}

bool RecordIndexFromKeyName(const WString& keyName, std::uint32_t& index) {
    static const WString kPrefix = u"app#";
    if (keyName.size() <= kPrefix.size() || keyName.size() > kPrefix.size() + 10) return false;
    if (!EqualsIgnoringAsciiCase(keyName.substr(0, kPrefix.size()), kPrefix)) return false;
    const WString digits = keyName.substr(kPrefix.size());
    if (digits.size() > 1 && digits[0] == u'0') return false;
    std::uint64_t value = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - u'0');
    }
    if (value > 0xFFFFFFFFu) return false;
    index = static_cast<std::uint32_t>(value);
    return true;
}

WString DefaultSlotComment(std::int32_t slot) {
    return DecimalText(slot) + u":コメント";
}

SlotRecord SlotRecordFromEntry(const WindowEntry& entry) {
    SlotRecord record;
    record.exeName = entry.exeName;
    record.title = entry.title;
    record.className = entry.className;
    record.addressURLName = entry.addressURLName;
    record.fullPathName = entry.fullPathName;
    record.showCmd = entry.placement.showCmd;
    record.rcNormalPosition = entry.placement.rcNormalPosition;
    record.ptMaxPosition = entry.placement.ptMaxPosition;
    record.ptMinPosition = entry.placement.ptMinPosition;
    record.isValid = entry.isValid;
    record.isWindowArranged = entry.isWindowArranged;
    if (entry.isWindowArranged) record.rcArranged = entry.arrangedRect;
    return record;
}

WindowPlacement PlacementFromRecord(const WindowPlacement& running, const SlotRecord& record) {
    WindowPlacement placement = running;
    placement.showCmd = record.showCmd;
    placement.rcNormalPosition = record.rcNormalPosition;
    placement.ptMaxPosition = record.ptMaxPosition;
    placement.ptMinPosition = record.ptMinPosition;
    return placement;
}

}  // namespace orv
