// A store replaces its slot all or nothing: whatever step fails, the slot holds its old contents
// whole, or the new ones whole, or (where the old ones cannot be put back) nothing, and the user is
// told whenever it is not the new ones. A slot's "count" always matches its records; the keys a
// store uses on its way are never read as a slot and go with the next store. And an apply of a
// slot with fewer records than its "count" says so in the log.
#include <algorithm>
#include <functional>

#include "arrange/slot_format.h"
#include "unit/registry_test_texts.h"
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

// The values of a record of a window that was not snapped, as the store writes them.
constexpr int ValuesOfAnUnsnappedRecord() {
    int n = 0;
    for (const RecordField& field : kRecordFields) n += field.onlyWhenArranged ? 0 : 1;
    return n;
}

const std::string kMissingRecordsLine = "しか記録がありません";

// Where window i of the scene stood when the old arrangement was stored, and stands now.
Rect OldPlace(int i) {
    return Rect{100 + 40 * i, 100, 500 + 40 * i, 400};
}
Rect NewPlace(int i) {
    return Rect{900 + 40 * i, 500, 1300 + 40 * i, 800};
}
Rect AwayPlace(int i) {
    return Rect{300 + 40 * i, 600, 700 + 40 * i, 900};
}
WString DocumentTitle(int i) {
    return u"文書" + DecimalText(i) + u" - メモ帳";
}

class StoreReplacement : public SlotScene {
  protected:
    // The old arrangement of slot 1: total records, the scene's notepads at the given indices at
    // their old places, every other record a window of a program that has gone since.
    void plantOldArrangement(std::uint32_t total, const std::vector<std::uint32_t>& notepads) {
        std::vector<PlantedRecord> records(total);
        for (PlantedRecord& r : records) {
            r.exeName = u"gone.exe";
            r.fullPathName = u"C:\\Gone\\gone.exe";
        }
        for (size_t i = 0; i < notepads.size(); ++i) {
            PlantedRecord& r = records[notepads[i]];
            r = PlantedRecord{};
            r.title = DocumentTitle(static_cast<int>(i));
            r.normal = OldPlace(static_cast<int>(i));
        }
        plantSlot(1, records, u"朝", 1, 0);
    }

    // The scene's notepads, at their new places.
    void openDocuments(int count) {
        for (int i = 0; i < count; ++i) {
            documents.push_back(openNotepad(NewPlace(i), DocumentTitle(i)));
        }
    }

    void moveDocumentsAway() {
        for (size_t i = 0; i < documents.size(); ++i) {
            desktop.moveWindow(documents[i], AwayPlace(static_cast<int>(i)));
        }
    }

    // Where each document stands, against where place puts document i.
    void expectDocumentsAt(Rect (*place)(int), const char* which) const {
        for (size_t i = 0; i < documents.size(); ++i) {
            EXPECT_EQ(desktop.currentWindowRect(documents[i]), place(static_cast<int>(i)))
                << "document " << i << " is not at its " << which << " place";
        }
    }

    // The keys below the profile that a store of slot 1 uses on its way, as listed.
    std::vector<std::string> sideKeys() const {
        std::vector<std::string> found;
        for (const WString& name : desktop.registry.subkeyNames(kProfileKey)) {
            if (IsStoreSideKeyOf(name, 1)) found.push_back(U8(name));
        }
        return found;
    }

    // "count" (0 when missing) is the number of record keys, which are app#0 .. app#count-1, each
    // with every value of a record.
    void expectCountMatchesRecords(int slot) const {
        const std::optional<std::int32_t> stored = desktop.registry.dword(SlotKey(slot), u"count");
        const std::uint32_t count = stored ? static_cast<std::uint32_t>(*stored) : 0;
        std::vector<std::string> expected;
        for (std::uint32_t j = 0; j < count; ++j) expected.push_back("app#" + std::to_string(j));
        std::vector<std::string> present = names(desktop.registry.subkeyNames(SlotKey(slot)));
        std::sort(expected.begin(), expected.end());
        std::sort(present.begin(), present.end());
        EXPECT_EQ(present, expected) << "\"count\" " << count << " against the record keys";
        // No window of these scenes is snapped: a record has every value but those of a snapped
        // window.
        for (std::uint32_t j = 0; j < count && j < 64; ++j) {
            EXPECT_EQ(desktop.registry.valueNames(RecordKey(slot, j)).size(),
                      static_cast<size_t>(ValuesOfAnUnsnappedRecord()))
                << "record " << j;
        }
    }

    // Slot 1 holds the windows on the screen now and nothing else: the dialog and the documents.
    void expectNewArrangement() const {
        const WString slot = SlotKey(1);
        EXPECT_EQ(
            names(desktop.registry.valueNames(slot)),
            (std::vector<std::string>{"DisplayCount", "count", "comment", "DoMinimizeAnyApp"}));
        EXPECT_EQ(storedValue(slot, u"count"), std::to_string(documents.size() + 1));
        EXPECT_EQ(storedValue(slot, u"comment"), "\"朝\"") << "written back from the edit";
        ORV_FROM_HERE(expectCountMatchesRecords(1));
        EXPECT_EQ(storedValue(RecordKey(1, 0), u"title"), "\"Orvandel V1.04a\"");
    }

    std::vector<WndHandle> documents;
};

// ---- A record key that another program keeps from being deleted -----------------------------

// The slot of the fault as it was met: 3,001 records, one of which may not be deleted.
constexpr std::uint32_t kLargeSlot = 3001;
const std::vector<std::uint32_t> kDocumentRecords = {5, 1500, 2999};
constexpr std::uint32_t kUndeletableRecord = 1114;

TEST_F(StoreReplacement, ARecordThatCannotBeDeletedKeepsTheOldSlotWholeAndTheApplyBringsItBack) {
    plantOldArrangement(kLargeSlot, kDocumentRecords);
    desktop.registry.denyRights(RecordKey(1, kUndeletableRecord), kFakeRightDelete);
    openDocuments(3);
    startProgram();
    const std::string before = desktop.registry.describeTree(SlotKey(1));

    press(kIdStoreArrangementButton);

    EXPECT_EQ(messageTexts(), std::vector<std::string>{kStoreNotSaved});
    // The rename of the slot asks DELETE of every key of it, and is refused before anything
    // of the slot changed.
    EXPECT_EQ(desktop.registry.describeTree(SlotKey(1)), before) << "the old slot changed";
    EXPECT_EQ(sideKeys(), std::vector<std::string>{});
    moveDocumentsAway();
    desktop.messageBoxes.clear();

    press(kIdApplyArrangementButton);

    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    ORV_FROM_HERE(expectDocumentsAt(OldPlace, "old"));
    EXPECT_EQ(logAfterHeader().find(kMissingRecordsLine), std::string::npos) << logAfterHeader();
    ORV_FROM_HERE(expectEveryKeyClosed());
}

// Wine 8 renames the slot whatever its keys' security says: the new slot takes its place whole,
// and what could not be deleted of the old one stays beside it, never read as a slot.
TEST_F(StoreReplacement, WhereTheRenameIsAllowedTheNewSlotIsWholeAndTheRestStaysAside) {
    plantOldArrangement(kLargeSlot, kDocumentRecords);
    desktop.registry.denyRights(RecordKey(1, kUndeletableRecord), kFakeRightDelete);
    desktop.registry.renameWithoutTreeCheck(true);
    openDocuments(3);
    startProgram();

    press(kIdStoreArrangementButton);

    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    ORV_FROM_HERE(expectNewArrangement());
    EXPECT_EQ(sideKeys(), std::vector<std::string>{"location#1.old"});
    const WString leftover =
        kProfileKey + u"\\location#1.old\\app#" + DecimalText(kUndeletableRecord);
    EXPECT_TRUE(desktop.registry.keyExists(leftover));
    moveDocumentsAway();

    press(kIdApplyArrangementButton);

    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    ORV_FROM_HERE(expectDocumentsAt(NewPlace, "new"));
    EXPECT_EQ(logAfterHeader().find(kMissingRecordsLine), std::string::npos) << logAfterHeader();

    // The next store tries the leftover again, and replaces the slot beside it.
    press(kIdStoreArrangementButton);

    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    EXPECT_EQ(sideKeys(), std::vector<std::string>{"location#1.old"}) << "no second leftover";
    ORV_FROM_HERE(expectNewArrangement());
    ORV_FROM_HERE(expectEveryKeyClosed());
}

// ---- A failure at each step of the store ------------------------------------------------------

enum class SlotAfter { Old, New, Empty };

struct StepFailure {
    FakeRegOp op;
    int nth;
};

struct StepCase {
    const char* name;
    std::vector<StepFailure> failures;
    // Keys planted before the store that no one may open or delete, below the profile.
    std::vector<WString> protectedKeys;
    SlotAfter slot;
    std::vector<std::string> sideKeysLeft;
};

// The old slot holds six records; the new one the dialog and two documents: 2 + 3 x 15 writes.
constexpr int kNewRecords = 3;
constexpr int kNewWrites = 2 + kNewRecords * ValuesOfAnUnsnappedRecord();

std::vector<WString> EveryOldSideKey() {
    std::vector<WString> keys;
    for (int k = 1; k <= kStoreSideKeyNames; ++k) {
        keys.push_back(StoreSideKeyName(1, StoreSideKey::Old, k));
    }
    return keys;
}

const StepCase kStepCases[] = {
    {"TheNewKeyCannotBeCreated", {{FakeRegOp::Create, 1}}, {}, SlotAfter::Old, {}},
    {"ARecordKeyCannotBeCreated", {{FakeRegOp::Create, 3}}, {}, SlotAfter::Old, {}},
    {"TheMonitorCountCannotBeWritten", {{FakeRegOp::Write, 1}}, {}, SlotAfter::Old, {}},
    {"AValueOfARecordCannotBeWritten", {{FakeRegOp::Write, 2 + 15 + 8}}, {}, SlotAfter::Old, {}},
    {"TheLastValueCannotBeWritten", {{FakeRegOp::Write, kNewWrites}}, {}, SlotAfter::Old, {}},
    {"TheNewKeyCannotBeDeletedAfterAFailedWrite",
     {{FakeRegOp::Write, 5}, {FakeRegOp::Delete, 1}},
     {},
     SlotAfter::Old,
     {"location#1.new"}},
    {"TheOldSlotCannotBeRenamedAway", {{FakeRegOp::Rename, 1}}, {}, SlotAfter::Old, {}},
    {"TheNewSlotCannotTakeItsPlaceAndTheOldGoesBack",
     {{FakeRegOp::Rename, 2}},
     {},
     SlotAfter::Old,
     {}},
    {"NeitherTheNewSlotNorTheOldOneBack",
     {{FakeRegOp::Rename, 2}, {FakeRegOp::Rename, 3}},
     {},
     SlotAfter::Empty,
     {"location#1.old"}},
    {"TheOldSlotCannotBeDeletedOnceReplaced",
     {{FakeRegOp::Delete, 1}},
     {},
     SlotAfter::New,
     {"location#1.old"}},
    {"ALeftoverOfAnEarlierStoreCannotGo",
     {},
     {u"location#1.old"},
     SlotAfter::New,
     {"location#1.old"}},
    {"EverySideNameIsTakenByALeftoverThatCannotGo",
     {},
     EveryOldSideKey(),
     SlotAfter::Old,
     {"location#1.old", "location#1.old2", "location#1.old3", "location#1.old4", "location#1.old5",
      "location#1.old6", "location#1.old7", "location#1.old8"}},
};

class StoreStepFailure : public StoreReplacement, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StoreStepFailure, LeavesTheSlotWholeAndSaysWhenItIsNotTheNewOne) {
    const StepCase& c = GetParam();
    plantOldArrangement(6, {1, 4});
    for (const WString& key : c.protectedKeys) desktop.registry.protect(kProfileKey + u"\\" + key);
    openDocuments(2);
    startProgram();
    const std::string before = desktop.registry.describeTree(SlotKey(1));
    for (const StepFailure& f : c.failures) {
        desktop.registry.failNth(f.op, f.nth, kErrorAccessDenied);
    }

    press(kIdStoreArrangementButton);

    if (c.slot == SlotAfter::New) {
        EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
        ORV_FROM_HERE(expectNewArrangement());
    } else {
        EXPECT_EQ(messageTexts(), std::vector<std::string>{kStoreNotSaved});
    }
    if (c.slot == SlotAfter::Old) {
        EXPECT_EQ(desktop.registry.describeTree(SlotKey(1)), before) << "the old slot changed";
    }
    if (c.slot == SlotAfter::Empty) {
        // Only what the dialog writes after every store: the comment and the flag.
        EXPECT_EQ(names(desktop.registry.valueNames(SlotKey(1))),
                  (std::vector<std::string>{"comment", "DoMinimizeAnyApp"}));
    }
    ORV_FROM_HERE(expectCountMatchesRecords(1));
    EXPECT_EQ(sideKeys(), c.sideKeysLeft);
    ORV_FROM_HERE(expectEveryKeyClosed());
    if (!c.protectedKeys.empty()) return;

    // Nothing fails any more: the next store replaces the slot and takes every leftover away.
    desktop.messageBoxes.clear();
    press(kIdStoreArrangementButton);

    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    ORV_FROM_HERE(expectNewArrangement());
    EXPECT_EQ(sideKeys(), std::vector<std::string>{});
    ORV_FROM_HERE(expectEveryKeyClosed());
}

INSTANTIATE_TEST_SUITE_P(Steps, StoreStepFailure, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- A store that goes in ------------------------------------------------------------------

TEST_F(StoreReplacement, AStoreOverALargerSlotLeavesExactlyTheNewRecords) {
    plantOldArrangement(kLargeSlot, kDocumentRecords);
    // What an edited registry may add: a value of the slot key, a record beyond "count", and a
    // key that is no record.
    desktop.registry.setDword(SlotKey(1), u"stray", 1);
    desktop.registry.setDword(SlotKey(1) + u"\\app#9999", u"isValid", 1);
    desktop.registry.setDword(SlotKey(1) + u"\\notes", u"x", 1);
    desktop.registry.setDword(SlotKey(2), u"count", 0);
    openDocuments(1);
    startProgram();
    const std::string otherSlot = desktop.registry.describeTree(SlotKey(2));

    press(kIdStoreArrangementButton);

    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    ORV_FROM_HERE(expectNewArrangement());
    EXPECT_EQ(names(desktop.registry.subkeyNames(SlotKey(1))),
              (std::vector<std::string>{"app#0", "app#1"}));
    EXPECT_EQ(sideKeys(), std::vector<std::string>{});
    EXPECT_EQ(desktop.registry.describeTree(SlotKey(2)), otherSlot) << "only slot 1 is stored";
    ORV_FROM_HERE(expectEveryKeyClosed());
}

// ---- The apply of a slot that holds fewer records than its count ---------------------------

struct MissingCase {
    const char* name;
    std::uint32_t count;
    std::vector<std::uint32_t> present;  // record keys planted
    bool logOn;
    const char* expectedLine;  // empty: no such line
};

const MissingCase kMissingCases[] = {
    {"EveryRecordThere", 3, {0, 1, 2}, true, ""},
    {"TwoOfFiveMissing", 5, {0, 1, 3}, true, "登録件数 5 件のうち 3 件しか記録がありません\r\n"},
    {"RecordsBeyondTheCountDoNotCount",
     3,
     {0, 7, 9},
     true,
     "登録件数 3 件のうち 1 件しか記録がありません\r\n"},
    {"NoRecordAtAll", 2, {}, true, "登録件数 2 件のうち 0 件しか記録がありません\r\n"},
    {"ACountOfFourBillion",
     0xFFFFFFFFu,
     {0},
     true,
     "登録件数 4294967295 件のうち 1 件しか記録がありません\r\n"},
    {"WithTheLogOff", 5, {0, 1, 3}, false, ""},
};

class ApplyOfMissingRecords : public StoreReplacement,
                              public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ApplyOfMissingRecords, SaysSoInOneLineWithTheLogOn) {
    const MissingCase& c = GetParam();
    desktop.registry.setDword(kCheckboxKey, u"EnableDebugLog", c.logOn ? 1 : 0);
    desktop.registry.setDword(SlotKey(1), u"DisplayCount", 1);
    desktop.registry.setDword(SlotKey(1), u"count", static_cast<std::int32_t>(c.count));
    desktop.registry.setString(SlotKey(1), u"comment", u"朝");
    for (std::uint32_t j : c.present) {
        PlantedRecord r;
        r.normal = OldPlace(0);
        plantRecord(1, j, r);
    }
    const WndHandle notepad = openNotepad(NewPlace(0));
    startProgram();

    press(kIdApplyArrangementButton);

    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    const std::string logged = logAfterHeader();
    const std::string expected = c.expectedLine;
    if (expected.empty()) {
        EXPECT_EQ(logged.find(kMissingRecordsLine), std::string::npos) << logged;
    } else {
        const size_t at = logged.find(expected);
        EXPECT_NE(at, std::string::npos) << "expected \"" << expected << "\" in:\n" << logged;
        EXPECT_EQ(logged.find(kMissingRecordsLine, at + expected.size()), std::string::npos)
            << "said more than once:\n"
            << logged;
    }
    // The records there still place their windows.
    if (!c.present.empty() && c.present.front() == 0) {
        EXPECT_EQ(desktop.currentWindowRect(notepad), OldPlace(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ApplyOfMissingRecords, ::testing::ValuesIn(kMissingCases),
                         [](const ::testing::TestParamInfo<MissingCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace orv::test
