// The registry format of the eight arrangement slots: key names, value names, defaults, and the
// conversion between a captured window and the values of its stored record. This is the only
// place that spells them; the store, the apply, the slot selection and the popup use these.
// No registry access happens here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/types.h"
#include "snapshot/window_entry.h"

namespace orv {

// The slots that the user interface addresses, and the place of slot N in a table of them all.
constexpr std::int32_t kFirstSlot = 1;
constexpr std::int32_t kLastSlot = 8;
constexpr std::size_t kSlotCount = static_cast<std::size_t>(kLastSlot - kFirstSlot + 1);
constexpr std::size_t SlotTableIndex(std::int32_t slot) {
    return static_cast<std::size_t>(slot - kFirstSlot);
}

// Values of a slot key.
inline constexpr char16_t kSlotDisplayCountValue[] = u"DisplayCount";  // monitors at the store
inline constexpr char16_t kSlotCountValue[] = u"count";                // records, unsigned
inline constexpr char16_t kSlotCommentValue[] = u"comment";
inline constexpr char16_t kSlotDoMinimizeAnyAppValue[] = u"DoMinimizeAnyApp";  // 1 or 0

// "DisplayCount" as the apply reads it when missing: never equal to a number of monitors.
constexpr std::int32_t kMissingDisplayCount = -1;

// "location#N", N in plain decimal: the slot's key directly below the profile root.
WString SlotKeyName(std::int32_t slot);
// The keys beside slot N's key that a store uses on its way: the new contents are written whole
// into a key of their own, the old ones are renamed away, and the new ones then take the slot's
// name. They are never read as a slot, which is only ever "location#N". Number k of a role is
// "location#N.new" or "location#N.old", from the second on with k after it ("location#N.old2").
enum class StoreSideKey : std::uint8_t { New, Old };
constexpr int kStoreSideKeyNames = 8;
WString StoreSideKeyName(std::int32_t slot, StoreSideKey role, int number);
// Whether a key name below the profile is one of slot's side keys, the letters in any case.
bool IsStoreSideKeyOf(const WString& keyName, std::int32_t slot);
// "app#J": the key of record J directly below its slot key. J is printed unsigned, as the record
// count is.
WString RecordKeyName(std::uint32_t index);
// The record index that a subkey of a slot key names: "app#J" with J in plain decimal, the
// letters in any case (the registry does not tell key names apart by case). False for any other
// name, such as "app#07" or "app#4294967296", which no record index prints as.
bool RecordIndexFromKeyName(const WString& keyName, std::uint32_t& index);
// "N:コメント": the comment shown for a slot that has none stored.
WString DefaultSlotComment(std::int32_t slot);
// "count" is stored as a 32-bit pattern and counted unsigned.
inline std::uint32_t RecordCountFromStored(std::int32_t stored) {
    return static_cast<std::uint32_t>(stored);
}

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
    // A window snapped to a part of a monitor when it was stored, and the rectangle it had
    // there (screen coordinates); rcNormalPosition keeps the size from before the snap. Written
    // only for such a window, as values that a reader which does not know them never reads.
    bool isWindowArranged = false;
    Rect rcArranged;
};

// The values of one record, in the order of kRecordFields, named after the SlotRecord members
// they hold; the registry names keep their own spelling ("rcNorma_top"), given in the table only.
enum class RecordValue : std::uint8_t {
    ExeName,
    Title,
    ClassName,
    AddressURLName,
    FullPathName,
    ShowCmd,
    NormalTop,
    NormalBottom,
    NormalLeft,
    NormalRight,
    MaxPositionX,
    MaxPositionY,
    MinPositionX,
    MinPositionY,
    IsValid,
    IsWindowArranged,
    ArrangedTop,
    ArrangedBottom,
    ArrangedLeft,
    ArrangedRight,
};

enum class RecordValueKind : std::uint8_t {
    Text,     // REG_SZ
    Integer,  // REG_DWORD, 32 bits
};

// When the apply reads a value: the mark decides whether the record is read any further, the
// identity is what every window is tested against, the placement is read only for a record
// whose placement a window keeps, and the snapped rectangle only for such a record whose
// placement says the window was snapped.
enum class RecordValueRole : std::uint8_t { Mark, Identity, Placement, Arranged };

// Where a value lives in a SlotRecord: a text member, or the 32 bits an integer is stored as
// (the two's-complement pattern of a coordinate, showCmd's bits, 1 or 0 for the mark, of which
// any non-zero value reads as valid).
struct RecordMember {
    WString SlotRecord::*text = nullptr;
    std::int32_t (*integer)(const SlotRecord&) = nullptr;
    void (*setInteger)(SlotRecord&, std::int32_t) = nullptr;
};

struct RecordField {
    RecordValue value;
    const char16_t* name;  // the registry value name
    RecordValueKind kind;
    RecordValueRole role;
    RecordMember member;
    // Written only for a window that was snapped: every other record keeps the values it has
    // always had.
    bool onlyWhenArranged = false;
};

namespace record_member {

constexpr RecordMember Text(WString SlotRecord::*text) {
    return RecordMember{text, nullptr, nullptr};
}

template <auto Part, auto Coordinate>
struct CoordinateOf {
    static std::int32_t Get(const SlotRecord& r) { return (r.*Part).*Coordinate; }
    static void Set(SlotRecord& r, std::int32_t v) { (r.*Part).*Coordinate = v; }
};
template <auto Part, auto Coordinate>
constexpr RecordMember CoordinateMember() {
    return RecordMember{nullptr, &CoordinateOf<Part, Coordinate>::Get,
                        &CoordinateOf<Part, Coordinate>::Set};
}

inline std::int32_t GetShowCmd(const SlotRecord& r) {
    return static_cast<std::int32_t>(r.showCmd);
}
inline void SetShowCmd(SlotRecord& r, std::int32_t v) {
    r.showCmd = static_cast<std::uint32_t>(v);
}
inline std::int32_t GetIsValid(const SlotRecord& r) {
    return r.isValid ? 1 : 0;
}
inline void SetIsValid(SlotRecord& r, std::int32_t v) {
    r.isValid = v != 0;
}
inline std::int32_t GetIsWindowArranged(const SlotRecord& r) {
    return r.isWindowArranged ? 1 : 0;
}
inline void SetIsWindowArranged(SlotRecord& r, std::int32_t v) {
    r.isWindowArranged = v != 0;
}

}  // namespace record_member

// The stored record format: every value of a record, in the order in which the store writes
// them. The writer, the record reader and the tests go by this table alone.
inline constexpr RecordField kRecordFields[] = {
    {RecordValue::ExeName, u"exeName", RecordValueKind::Text, RecordValueRole::Identity,
     record_member::Text(&SlotRecord::exeName)},
    {RecordValue::Title, u"title", RecordValueKind::Text, RecordValueRole::Identity,
     record_member::Text(&SlotRecord::title)},
    {RecordValue::ClassName, u"className", RecordValueKind::Text, RecordValueRole::Identity,
     record_member::Text(&SlotRecord::className)},
    {RecordValue::AddressURLName, u"addressURLName", RecordValueKind::Text,
     RecordValueRole::Identity, record_member::Text(&SlotRecord::addressURLName)},
    {RecordValue::FullPathName, u"fullPathName", RecordValueKind::Text, RecordValueRole::Identity,
     record_member::Text(&SlotRecord::fullPathName)},
    {RecordValue::ShowCmd, u"showCmd", RecordValueKind::Integer, RecordValueRole::Placement,
     RecordMember{nullptr, &record_member::GetShowCmd, &record_member::SetShowCmd}},
    {RecordValue::NormalTop, u"rcNorma_top", RecordValueKind::Integer, RecordValueRole::Placement,
     record_member::CoordinateMember<&SlotRecord::rcNormalPosition, &Rect::top>()},
    {RecordValue::NormalBottom, u"rcNorma_bottom", RecordValueKind::Integer,
     RecordValueRole::Placement,
     record_member::CoordinateMember<&SlotRecord::rcNormalPosition, &Rect::bottom>()},
    {RecordValue::NormalLeft, u"rcNorma_left", RecordValueKind::Integer, RecordValueRole::Placement,
     record_member::CoordinateMember<&SlotRecord::rcNormalPosition, &Rect::left>()},
    {RecordValue::NormalRight, u"rcNorma_right", RecordValueKind::Integer,
     RecordValueRole::Placement,
     record_member::CoordinateMember<&SlotRecord::rcNormalPosition, &Rect::right>()},
    {RecordValue::MaxPositionX, u"ptMaxPosition_x", RecordValueKind::Integer,
     RecordValueRole::Placement,
     record_member::CoordinateMember<&SlotRecord::ptMaxPosition, &Point::x>()},
    {RecordValue::MaxPositionY, u"ptMaxPosition_y", RecordValueKind::Integer,
     RecordValueRole::Placement,
     record_member::CoordinateMember<&SlotRecord::ptMaxPosition, &Point::y>()},
    {RecordValue::MinPositionX, u"ptMinPosition_x", RecordValueKind::Integer,
     RecordValueRole::Placement,
     record_member::CoordinateMember<&SlotRecord::ptMinPosition, &Point::x>()},
    {RecordValue::MinPositionY, u"ptMinPosition_y", RecordValueKind::Integer,
     RecordValueRole::Placement,
     record_member::CoordinateMember<&SlotRecord::ptMinPosition, &Point::y>()},
    {RecordValue::IsValid, u"isValid", RecordValueKind::Integer, RecordValueRole::Mark,
     RecordMember{nullptr, &record_member::GetIsValid, &record_member::SetIsValid}},
    {RecordValue::IsWindowArranged, u"isWindowArranged", RecordValueKind::Integer,
     RecordValueRole::Placement,
     RecordMember{nullptr, &record_member::GetIsWindowArranged,
                  &record_member::SetIsWindowArranged},
     true},
    {RecordValue::ArrangedTop, u"rcArranged_top", RecordValueKind::Integer,
     RecordValueRole::Arranged,
     record_member::CoordinateMember<&SlotRecord::rcArranged, &Rect::top>(), true},
    {RecordValue::ArrangedBottom, u"rcArranged_bottom", RecordValueKind::Integer,
     RecordValueRole::Arranged,
     record_member::CoordinateMember<&SlotRecord::rcArranged, &Rect::bottom>(), true},
    {RecordValue::ArrangedLeft, u"rcArranged_left", RecordValueKind::Integer,
     RecordValueRole::Arranged,
     record_member::CoordinateMember<&SlotRecord::rcArranged, &Rect::left>(), true},
    {RecordValue::ArrangedRight, u"rcArranged_right", RecordValueKind::Integer,
     RecordValueRole::Arranged,
     record_member::CoordinateMember<&SlotRecord::rcArranged, &Rect::right>(), true},
};
constexpr std::size_t kRecordValueCount = std::size(kRecordFields);

// The row of a value; the table is in the order of the enumeration.
constexpr const RecordField& RecordFieldOf(RecordValue value) {
    return kRecordFields[static_cast<std::size_t>(value)];
}

namespace record_member {
constexpr bool FieldsInOrderAndWellFormed() {
    for (std::size_t i = 0; i < kRecordValueCount; ++i) {
        const RecordField& f = kRecordFields[i];
        if (static_cast<std::size_t>(f.value) != i) return false;
        if ((f.member.text != nullptr) != (f.kind == RecordValueKind::Text)) return false;
    }
    return true;
}
}  // namespace record_member
static_assert(record_member::FieldsInOrderAndWellFormed(),
              "kRecordFields: one row per RecordValue in its order, text members for text values");

// The record the store writes for a captured window.
SlotRecord SlotRecordFromEntry(const WindowEntry& entry);
// The placement the apply gives a running window: its own placement (length and flags kept)
// with the record's show state and positions.
WindowPlacement PlacementFromRecord(const WindowPlacement& running, const SlotRecord& record);

}  // namespace orv
