#include "arrange/slot_format.h"

#include "common/text.h"

namespace orv {

WString SlotKeyName(std::int32_t slot) {
    WString name = u"location#";
    name += DecimalText(slot);
    return name;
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

WString RecordSectionName(const WString& slotKeyName, std::uint32_t index) {
    return slotKeyName + u"\\" + RecordKeyName(index);
}

WString RecordSectionName(std::int32_t slot, std::uint32_t index) {
    return RecordSectionName(SlotKeyName(slot), index);
}

WString DefaultSlotComment(std::int32_t slot) {
    return DecimalText(slot) + u":コメント";
}

const char16_t* RecordValueName(RecordValue value) {
    switch (value) {
        case RecordValue::ExeName:
            return u"exeName";
        case RecordValue::Title:
            return u"title";
        case RecordValue::ClassName:
            return u"className";
        case RecordValue::AddressURLName:
            return u"addressURLName";
        case RecordValue::FullPathName:
            return u"fullPathName";
        case RecordValue::ShowCmd:
            return u"showCmd";
        case RecordValue::RcNormaTop:
            return u"rcNorma_top";
        case RecordValue::RcNormaBottom:
            return u"rcNorma_bottom";
        case RecordValue::RcNormaLeft:
            return u"rcNorma_left";
        case RecordValue::RcNormaRight:
            return u"rcNorma_right";
        case RecordValue::PtMaxPositionX:
            return u"ptMaxPosition_x";
        case RecordValue::PtMaxPositionY:
            return u"ptMaxPosition_y";
        case RecordValue::PtMinPositionX:
            return u"ptMinPosition_x";
        case RecordValue::PtMinPositionY:
            return u"ptMinPosition_y";
        case RecordValue::IsValid:
            return u"isValid";
    }
    return u"";
}

bool IsStringRecordValue(RecordValue value) {
    switch (value) {
        case RecordValue::ExeName:
        case RecordValue::Title:
        case RecordValue::ClassName:
        case RecordValue::AddressURLName:
        case RecordValue::FullPathName:
            return true;
        default:
            return false;
    }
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

namespace {

// The string field of a string value, null for an integer value; const with a const record.
template <class Record>
auto StringField(Record& record, RecordValue value) -> decltype(&record.exeName) {
    switch (value) {
        case RecordValue::ExeName:
            return &record.exeName;
        case RecordValue::Title:
            return &record.title;
        case RecordValue::ClassName:
            return &record.className;
        case RecordValue::AddressURLName:
            return &record.addressURLName;
        case RecordValue::FullPathName:
            return &record.fullPathName;
        default:
            return nullptr;
    }
}

// The coordinate field of a coordinate value, null otherwise.
template <class Record>
auto CoordinateField(Record& record, RecordValue value) -> decltype(&record.ptMinPosition.x) {
    switch (value) {
        case RecordValue::RcNormaTop:
            return &record.rcNormalPosition.top;
        case RecordValue::RcNormaBottom:
            return &record.rcNormalPosition.bottom;
        case RecordValue::RcNormaLeft:
            return &record.rcNormalPosition.left;
        case RecordValue::RcNormaRight:
            return &record.rcNormalPosition.right;
        case RecordValue::PtMaxPositionX:
            return &record.ptMaxPosition.x;
        case RecordValue::PtMaxPositionY:
            return &record.ptMaxPosition.y;
        case RecordValue::PtMinPositionX:
            return &record.ptMinPosition.x;
        case RecordValue::PtMinPositionY:
            return &record.ptMinPosition.y;
        default:
            return nullptr;
    }
}

}  // namespace

WString RecordStringOf(const SlotRecord& record, RecordValue value) {
    const WString* field = StringField(record, value);
    return field != nullptr ? *field : WString();
}

std::int32_t RecordIntegerOf(const SlotRecord& record, RecordValue value) {
    if (value == RecordValue::ShowCmd) return static_cast<std::int32_t>(record.showCmd);
    if (value == RecordValue::IsValid) return record.isValid ? 1 : 0;
    const std::int32_t* field = CoordinateField(record, value);
    return field != nullptr ? *field : 0;
}

void SetRecordString(SlotRecord& record, RecordValue value, const WString& text) {
    WString* field = StringField(record, value);
    if (field != nullptr) *field = text;
}

void SetRecordInteger(SlotRecord& record, RecordValue value, std::int32_t stored) {
    if (value == RecordValue::ShowCmd) {
        record.showCmd = static_cast<std::uint32_t>(stored);
    } else if (value == RecordValue::IsValid) {
        record.isValid = stored != 0;
    } else {
        std::int32_t* field = CoordinateField(record, value);
        if (field != nullptr) *field = stored;
    }
}

}  // namespace orv
