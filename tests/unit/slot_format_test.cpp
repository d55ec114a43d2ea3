// The registry names of the slots and a record's way into the registry and back.
#include "arrange/slot_format.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/text.h"
#include "fake/fake_print.h"

namespace orv {
namespace {

TEST(SlotFormat, KeyNamesAndDefaultComment) {
    EXPECT_EQ(Utf8FromWide(SlotKeyName(3)), "location#3");
    EXPECT_EQ(Utf8FromWide(RecordSectionName(3, 0)), "location#3\\app#0");
    EXPECT_EQ(Utf8FromWide(RecordSectionName(SlotKeyName(8), 41)), "location#8\\app#41");
    EXPECT_EQ(Utf8FromWide(RecordSectionName(1, 4294967295u)), "location#1\\app#4294967295");
    EXPECT_EQ(Utf8FromWide(DefaultSlotComment(6)), "6:コメント");
    EXPECT_EQ(RecordCountFromStored(-1), 4294967295u);
}

TEST(SlotFormat, RecordIndexFromKeyName) {
    struct Case {
        const char16_t* name;
        bool isRecord;
        std::uint32_t index;
    };
    const Case cases[] = {
        {u"app#0", true, 0},
        {u"app#41", true, 41},
        {u"APP#7", true, 7},
        {u"app#4294967295", true, 4294967295u},
        {u"app#4294967296", false, 0},
        {u"app#07", false, 0},
        {u"app#", false, 0},
        {u"app#-1", false, 0},
        {u"app#+1", false, 0},
        {u"app#1 ", false, 0},
        {u"app1", false, 0},
        {u"xapp#1", false, 0},
        {u"app#99999999999", false, 0},
        {u"app#１", false, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t index = 12345;
        EXPECT_EQ(RecordIndexFromKeyName(c.name, index), c.isRecord) << Utf8FromWide(c.name);
        if (c.isRecord) {
            EXPECT_EQ(index, c.index) << Utf8FromWide(c.name);
        } else {
            EXPECT_EQ(index, 12345u) << Utf8FromWide(c.name) << ": left as it was";
        }
    }
    EXPECT_EQ(Utf8FromWide(RecordKeyName(4294967295u)), "app#4294967295");
}

TEST(SlotFormat, RecordValuesInTheStoreOrder) {
    const std::vector<std::string> expected = {
        "exeName",         "title",           "className",       "addressURLName",  "fullPathName",
        "showCmd",         "rcNorma_top",     "rcNorma_bottom",  "rcNorma_left",    "rcNorma_right",
        "ptMaxPosition_x", "ptMaxPosition_y", "ptMinPosition_x", "ptMinPosition_y", "isValid"};
    std::vector<std::string> got;
    for (const RecordField& f : kRecordFields) {
        got.push_back(Utf8FromWide(RecordValueName(f.value)));
        EXPECT_EQ(IsStringRecordValue(f.value), got.size() <= 5) << got.back();
    }
    EXPECT_EQ(got, expected);
}

// A registry of one record: strings and 32-bit integers by value name.
struct StoredRecord {
    std::map<WString, WString> strings;
    std::map<WString, std::int32_t> integers;
};

StoredRecord Store(const SlotRecord& record) {
    StoredRecord stored;
    for (const RecordField& f : kRecordFields) {
        const RecordValue v = f.value;
        if (IsStringRecordValue(v)) {
            stored.strings[RecordValueName(v)] = RecordStringOf(record, v);
        } else {
            stored.integers[RecordValueName(v)] = RecordIntegerOf(record, v);
        }
    }
    return stored;
}

// Reads as the apply does: the mark, the identity, then the placement values.
SlotRecord Read(const StoredRecord& stored) {
    SlotRecord record;
    SetRecordInteger(record, RecordValue::IsValid, stored.integers.at(u"isValid"));
    for (const RecordValueRole role : {RecordValueRole::Identity, RecordValueRole::Placement}) {
        for (const RecordField& f : kRecordFields) {
            if (f.role != role) continue;
            if (f.kind == RecordValueKind::Text) {
                SetRecordString(record, f.value, stored.strings.at(f.name));
            } else {
                SetRecordInteger(record, f.value, stored.integers.at(f.name));
            }
        }
    }
    return record;
}

TEST(SlotFormat, RecordRoundTripKeepsNegativeEdges) {
    WindowEntry captured;
    captured.isValid = true;
    captured.exeName = u"notepad.exe";
    captured.title = u"左のモニター - メモ帳";
    captured.className = u"Notepad";
    captured.addressURLName = u"*";
    captured.fullPathName = u"C:\\Windows\\notepad.exe";
    captured.placement.flags = kWpfRestoreToMaximized;
    captured.placement.showCmd = kSwShowMaximized;
    captured.placement.rcNormalPosition = {-1920, -1080, -1, -2};
    captured.placement.ptMaxPosition = {-1928, -8};
    captured.placement.ptMinPosition = {-32000, -32000};

    const StoredRecord stored = Store(SlotRecordFromEntry(captured));
    EXPECT_EQ(stored.integers.at(u"rcNorma_left"), -1920);
    EXPECT_EQ(stored.integers.at(u"ptMinPosition_y"), -32000);
    EXPECT_EQ(stored.integers.at(u"isValid"), 1);
    const SlotRecord read = Read(stored);

    EXPECT_TRUE(read.isValid);
    EXPECT_EQ(read.title, captured.title);
    EXPECT_EQ(read.fullPathName, captured.fullPathName);
    // Length and flags come from the running window, everything else from the record.
    WindowPlacement running;
    running.flags = 0;
    running.showCmd = kSwShowMinimized;
    running.rcNormalPosition = {10, 10, 20, 20};
    WindowPlacement expected = captured.placement;
    expected.flags = running.flags;
    EXPECT_EQ(PlacementFromRecord(running, read), expected);
}

TEST(SlotFormat, IntegersReadAsStoredBits) {
    SlotRecord record;
    SetRecordInteger(record, RecordValue::ShowCmd, -1);
    EXPECT_EQ(record.showCmd, 0xFFFFFFFFu);
    SetRecordInteger(record, RecordValue::IsValid, 7);  // an edited registry
    EXPECT_TRUE(record.isValid);
    SetRecordInteger(record, RecordValue::Title, 5);  // not an integer value: ignored
    SetRecordString(record, RecordValue::RcNormaTop, u"x");
    EXPECT_TRUE(record.title.empty());
    EXPECT_EQ(record.rcNormalPosition.top, 0);
}

}  // namespace
}  // namespace orv
