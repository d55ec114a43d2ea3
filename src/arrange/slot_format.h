// The registry format of the eight arrangement slots: key names, value names, defaults, and the
// conversion between a captured window and the values of its stored record. This is the only
// place that spells them; the store, the apply, the slot selection and the popup use these.
// No registry access happens here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/types.h"
#include "snapshot/window_entry.h"

namespace orv {

// The slots that the user interface addresses.
constexpr std::int32_t kFirstSlot = 1;
constexpr std::int32_t kLastSlot = 8;
constexpr std::size_t kSlotCount = 8;

// Values of a slot key.
inline constexpr char16_t kSlotDisplayCountValue[] = u"DisplayCount";  // monitors at the store
inline constexpr char16_t kSlotCountValue[] = u"count";                // records, unsigned
inline constexpr char16_t kSlotCommentValue[] = u"comment";
inline constexpr char16_t kSlotDoMinimizeAnyAppValue[] = u"DoMinimizeAnyApp";  // 1 or 0

// "DisplayCount" as the apply reads it when missing: never equal to a number of monitors.
constexpr std::int32_t kMissingDisplayCount = -1;

// "location#N", N in plain decimal: the slot's key directly below the profile root.
WString SlotKeyName(std::int32_t slot);
// "app#J": the key of record J directly below its slot key. J is printed unsigned, as the record
// count is.
WString RecordKeyName(std::uint32_t index);
// The record index that a subkey of a slot key names: "app#J" with J in plain decimal, the
// letters in any case (the registry does not tell key names apart by case). False for any other
// name, such as "app#07" or "app#4294967296", which no record index prints as.
bool RecordIndexFromKeyName(const WString& keyName, std::uint32_t& index);
// "location#N\app#J": the section of record J of a slot.
WString RecordSectionName(const WString& slotKeyName, std::uint32_t index);
WString RecordSectionName(std::int32_t slot, std::uint32_t index);
// "N:コメント": the comment shown for a slot that has none stored.
WString DefaultSlotComment(std::int32_t slot);
// "count" is stored as a 32-bit pattern and counted unsigned.
inline std::uint32_t RecordCountFromStored(std::int32_t stored) {
    return static_cast<std::uint32_t>(stored);
}

// The values of one record.
enum class RecordValue : std::uint8_t {
    ExeName,
    Title,
    ClassName,
    AddressURLName,
    FullPathName,
    ShowCmd,
    RcNormaTop,
    RcNormaBottom,
    RcNormaLeft,
    RcNormaRight,
    PtMaxPositionX,
    PtMaxPositionY,
    PtMinPositionX,
    PtMinPositionY,
    IsValid,
};
constexpr std::size_t kRecordValueCount = 15;

// All fifteen in the order in which the store writes them; the first five are strings (REG_SZ),
// the rest 32-bit integers (REG_DWORD).
constexpr std::array<RecordValue, kRecordValueCount> kRecordStoreOrder = {
    RecordValue::ExeName,        RecordValue::Title,          RecordValue::ClassName,
    RecordValue::AddressURLName, RecordValue::FullPathName,   RecordValue::ShowCmd,
    RecordValue::RcNormaTop,     RecordValue::RcNormaBottom,  RecordValue::RcNormaLeft,
    RecordValue::RcNormaRight,   RecordValue::PtMaxPositionX, RecordValue::PtMaxPositionY,
    RecordValue::PtMinPositionX, RecordValue::PtMinPositionY, RecordValue::IsValid,
};
// The identity strings in the order in which the apply reads them, after "isValid".
constexpr std::array<RecordValue, 5> kRecordIdentityReadOrder = {
    RecordValue::ExeName,        RecordValue::Title,        RecordValue::ClassName,
    RecordValue::AddressURLName, RecordValue::FullPathName,
};
// The placement values in the order in which the apply reads them for a matched window.
constexpr std::array<RecordValue, 9> kRecordPlacementReadOrder = {
    RecordValue::ShowCmd,        RecordValue::RcNormaBottom,  RecordValue::RcNormaTop,
    RecordValue::RcNormaLeft,    RecordValue::RcNormaRight,   RecordValue::PtMaxPositionX,
    RecordValue::PtMaxPositionY, RecordValue::PtMinPositionX, RecordValue::PtMinPositionY,
};

// The registry value name ("exeName" ... "isValid").
const char16_t* RecordValueName(RecordValue value);
bool IsStringRecordValue(RecordValue value);

// One stored window record. Length and flags of the placement are not part of it: the apply
// takes them from the running window. A missing string reads as empty, a missing integer as 0.
struct SlotRecord {
    WString exeName;
    WString title;
    WString className;
    WString addressURLName;
    WString fullPathName;
    std::uint32_t showCmd = 0;
    Rect rcNormalPosition;
    Point ptMaxPosition;
    Point ptMinPosition;
    bool isValid = false;
};

// The record the store writes for a captured window.
SlotRecord SlotRecordFromEntry(const WindowEntry& entry);
// The placement the apply gives a running window: its own placement (length and flags kept)
// with the record's show state and positions.
WindowPlacement PlacementFromRecord(const WindowPlacement& running, const SlotRecord& record);

// A string value of the record; empty for an integer value.
WString RecordStringOf(const SlotRecord& record, RecordValue value);
// An integer value as stored: the two's-complement pattern of a coordinate, showCmd's bits,
// 1 or 0 for isValid. 0 for a string value.
std::int32_t RecordIntegerOf(const SlotRecord& record, RecordValue value);
// The reverse, for the values as read; a string value given to SetRecordInteger (or an integer
// value given to SetRecordString) is ignored. Any non-zero "isValid" counts as valid.
void SetRecordString(SlotRecord& record, RecordValue value, const WString& text);
void SetRecordInteger(SlotRecord& record, RecordValue value, std::int32_t stored);

}  // namespace orv
