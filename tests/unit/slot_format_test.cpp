// The registry names of the slots and a record's way into the registry and back, through the
// writer and the readers that the store and the apply use.
#include "arrange/slot_format.h"

#include <vector>

#include "arrange/slot_registry.h"
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

class SlotFormatScene : public SlotScene {
  protected:
    RegistryProfile profile{desktop, kProfileCompanyName, u"Orvandel"};

    void writeRecord(std::int32_t slot, std::uint32_t index, const SlotRecord& record) {
        CSlotWriter(profile, slot).WriteRecord(index, record);
    }
    // Reads as the apply does: the mark, then the identity, then the placement values.
    SlotRecord readRecord(std::int32_t slot, std::uint32_t index, bool& valid) const {
        const CSlotReader reader(profile, slot);
        const CSlotRecordReader record(profile, reader, index);
        SlotRecord out;
        valid = record.IsValid();
        record.Read(RecordValueRole::Identity, out);
        record.Read(RecordValueRole::Placement, out);
        return out;
    }
};

TEST_F(SlotFormatScene, KeyNamesAndDefaultComment) {
    EXPECT_EQ(U8(SlotKeyName(3)), "location#3");
    EXPECT_EQ(U8(RecordKeyName(4294967295u)), "app#4294967295");
    EXPECT_EQ(U8(DefaultSlotComment(6)), "6:コメント");
    EXPECT_EQ(RecordCountFromStored(-1), 4294967295u);

    // A record's key sits directly below its slot key, its index in plain decimal.
    writeRecord(3, 0, SlotRecord{});
    writeRecord(8, 41, SlotRecord{});
    writeRecord(1, 4294967295u, SlotRecord{});
    EXPECT_TRUE(desktop.registry.keyExists(kProfileKey + u"\\location#3\\app#0"));
    EXPECT_TRUE(desktop.registry.keyExists(kProfileKey + u"\\location#8\\app#41"));
    EXPECT_TRUE(desktop.registry.keyExists(kProfileKey + u"\\location#1\\app#4294967295"));
    EXPECT_EQ(names(desktop.registry.subkeyNames(kProfileKey)),
              (std::vector<std::string>{"location#1", "location#3", "location#8"}));
    ORV_FROM_HERE(expectEveryKeyClosed());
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
        EXPECT_EQ(RecordIndexFromKeyName(c.name, index), c.isRecord) << U8(c.name);
        if (c.isRecord) {
            EXPECT_EQ(index, c.index) << U8(c.name);
        } else {
            EXPECT_EQ(index, 12345u) << U8(c.name) << ": left as it was";
        }
    }
}

TEST_F(SlotFormatScene, RecordValuesInTheStoreOrderStringsThenIntegers) {
    writeRecord(2, 0, SlotRecord{});

    const std::vector<std::string> expected = {
        "exeName",         "title",           "className",       "addressURLName",  "fullPathName",
        "showCmd",         "rcNorma_top",     "rcNorma_bottom",  "rcNorma_left",    "rcNorma_right",
        "ptMaxPosition_x", "ptMaxPosition_y", "ptMinPosition_x", "ptMinPosition_y", "isValid"};
    const WString key = RecordKey(2, 0u);
    EXPECT_EQ(names(desktop.registry.valueNames(key)), expected);
    for (std::size_t v = 0; v < expected.size(); ++v) {
        const std::optional<FakeRegValue> stored =
            desktop.registry.value(key, WideFromUtf8(expected[v]));
        ASSERT_TRUE(stored.has_value()) << expected[v];
        EXPECT_EQ(stored->type, v < 5 ? kRegSz : kRegDword) << expected[v];
    }
}

TEST_F(SlotFormatScene, RecordRoundTripKeepsNegativeEdges) {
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

    writeRecord(1, 0, SlotRecordFromEntry(captured));
    const WString key = RecordKey(1, 0u);
    EXPECT_EQ(desktop.registry.dword(key, u"rcNorma_left"), -1920);
    EXPECT_EQ(desktop.registry.dword(key, u"rcNorma_bottom"), -2);
    EXPECT_EQ(desktop.registry.dword(key, u"ptMaxPosition_x"), -1928);
    EXPECT_EQ(desktop.registry.dword(key, u"ptMinPosition_y"), -32000);
    EXPECT_EQ(desktop.registry.dword(key, u"isValid"), 1);
    bool valid = false;
    const SlotRecord read = readRecord(1, 0, valid);

    EXPECT_TRUE(valid);
    EXPECT_EQ(read.exeName, captured.exeName);
    EXPECT_EQ(read.title, captured.title);
    EXPECT_EQ(read.className, captured.className);
    EXPECT_EQ(read.addressURLName, captured.addressURLName);
    EXPECT_EQ(read.fullPathName, captured.fullPathName);
    // Length and flags come from the running window, everything else from the record.
    WindowPlacement running;
    running.flags = 0;
    running.showCmd = kSwShowMinimized;
    running.rcNormalPosition = {10, 10, 20, 20};
    WindowPlacement expected = captured.placement;
    expected.flags = running.flags;
    EXPECT_EQ(PlacementFromRecord(running, read), expected);
    ORV_FROM_HERE(expectEveryKeyClosed());
}

TEST_F(SlotFormatScene, IntegersReadAsStoredBitsAndAnyNonZeroMarkIsValid) {
    const WString key = RecordKey(4, 0u);
    desktop.registry.setDword(key, u"showCmd", -1);
    desktop.registry.setDword(key, u"isValid", 7);  // an edited registry
    bool valid = false;
    SlotRecord read = readRecord(4, 0, valid);
    EXPECT_EQ(read.showCmd, 0xFFFFFFFFu);
    EXPECT_TRUE(valid);
    // The values that are missing read as empty and 0.
    EXPECT_TRUE(read.title.empty());
    EXPECT_EQ(read.rcNormalPosition, (Rect{0, 0, 0, 0}));

    writeRecord(4, 1, SlotRecord{});  // a window the filter left out
    readRecord(4, 1, valid);
    EXPECT_FALSE(valid);
    EXPECT_EQ(desktop.registry.dword(RecordKey(4, 1u), u"isValid"), 0);
    readRecord(4, 2, valid);  // no such record
    EXPECT_FALSE(valid);
    ORV_FROM_HERE(expectEveryKeyClosed());
}

}  // namespace
}  // namespace orv::test
