// The store of button 1011: what it writes into the current slot, value by value, and what it
// leaves alone when there is nothing to store.
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

// The order in which the values must appear under each record key. The first five are texts and
// the rest numbers, and the type check in the first test relies on that split, so a value moved
// across it breaks that check.
const std::vector<std::string> kRecordValueOrder = {
    "exeName",         "title",           "className",       "addressURLName",  "fullPathName",
    "showCmd",         "rcNorma_top",     "rcNorma_bottom",  "rcNorma_left",    "rcNorma_right",
    "ptMaxPosition_x", "ptMaxPosition_y", "ptMinPosition_x", "ptMinPosition_y", "isValid"};

class StoreScene : public SlotScene {};

TEST_F(StoreScene, WritesEveryRecordValueByValueInTheStoreOrder) {
    // The program's own dialog takes no part: it is stored, marked invalid.
    desktop.registry.setDword(kCheckboxKey, u"EnableMoveOrvandel", 0);
    // Opened first and so lowest in the stack, which makes it the last record, app#2.
    const WndHandle paint = openWindow(kPaintExe, kPaintPath, u"絵 - ペイント", u"MSPaintApp",
                                       Rect{200, 150, 900, 700});
    // Maximizing changes showCmd to 3 but not the normal rectangle: the record must still hold
    // left 200 and bottom 700 from the call above.
    desktop.maximize(paint);
    openNotepad(Rect{-300, 100, 200, 500});  // partly on a monitor left of this one
    // Started after the other windows, so that the dialog lies on top and becomes record 0.
    startProgram();

    press(kIdStoreArrangementButton);

    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    const WString slot = SlotKey(1);
    EXPECT_EQ(names(desktop.registry.valueNames(slot)),
              (std::vector<std::string>{"DisplayCount", "count", "comment", "DoMinimizeAnyApp"}));
    EXPECT_EQ(storedValue(slot, u"DisplayCount"), "1");
    // The dialog counts too, although its record is marked invalid: one dialog, notepad and paint
    // make 3.
    EXPECT_EQ(storedValue(slot, u"count"), "3");
    EXPECT_EQ(storedValue(slot, u"comment"), "\"1:コメント\"") << "the edit's default comment";
    EXPECT_EQ(storedValue(slot, u"DoMinimizeAnyApp"), "0");
    EXPECT_EQ(names(desktop.registry.subkeyNames(slot)),
              (std::vector<std::string>{"app#0", "app#1", "app#2"}));

    // In the order of the walk: the dialog on top, then notepad, then paint.
    struct Expected {
        // Lists only the values worth checking; names left out, as for paint, are still covered by
        // the checks of order and type below.
        std::uint32_t index;
        std::map<std::string, std::string> values;
    };
    const Expected expected[] = {
        {0,
         {{"exeName", "\"Orvandel.exe\""},
          {"title", "\"Orvandel V1.04a\""},
          {"className", "\"#32770\""},
          {"addressURLName", "\"*\""},
          {"fullPathName", "\"C:\\Tools\\Orvandel\\Orvandel.exe\""},
          {"isValid", "0"}}},
        {1,
         {{"exeName", "\"notepad.exe\""},
          {"title", "\"無題 - メモ帳\""},
          {"className", "\"Notepad\""},
          {"addressURLName", "\"*\""},
          {"fullPathName", "\"C:\\Windows\\System32\\notepad.exe\""},
          {"showCmd", "1"},
          {"rcNorma_top", "100"},
          {"rcNorma_bottom", "500"},
          {"rcNorma_left", "-300"},
          {"rcNorma_right", "200"},
          {"ptMaxPosition_x", "-1"},
          {"ptMaxPosition_y", "-1"},
          {"ptMinPosition_x", "-1"},
          {"ptMinPosition_y", "-1"},
          {"isValid", "1"}}},
        {2,
         {{"exeName", "\"mspaint.exe\""},
          {"showCmd", "3"},
          {"rcNorma_left", "200"},
          {"rcNorma_bottom", "700"},
          {"isValid", "1"}}},
    };
    for (const Expected& e : expected) {
        const WString record = RecordKey(1, e.index);
        EXPECT_EQ(names(desktop.registry.valueNames(record)), kRecordValueOrder) << U8(record);
        for (const auto& [name, value] : e.values) {
            EXPECT_EQ(storedValue(record, WideFromUtf8(name)), value) << U8(record) << " " << name;
        }
        for (size_t v = 0; v < kRecordValueOrder.size(); ++v) {
            const auto stored = desktop.registry.value(record, WideFromUtf8(kRecordValueOrder[v]));
            // Must stop the test here, because the next line dereferences the value.
            ASSERT_TRUE(stored.has_value());
            EXPECT_EQ(stored->type, v < 5 ? kRegSz : kRegDword) << kRecordValueOrder[v];
        }
    }
    ORV_FROM_HERE(expectEveryKeyClosed());
}

// The first store writes six records and the second only three, so app#3 to app#5 must be gone
// afterwards and not linger behind a smaller count.
TEST_F(StoreScene, ASecondStoreOfFewerWindowsLeavesOnlyTheNewRecords) {
    std::vector<WndHandle> windows;
    for (int i = 0; i < 5; ++i) {
        windows.push_back(
            openNotepad(Rect{10 * i, 10, 400 + 10 * i, 300}, u"文書" + DecimalText(i)));
    }
    startProgram();
    press(kIdSlot4Button);
    desktop.setControlText(kIdSlotCommentEdit, u"四");
    press(kIdStoreArrangementButton);
    // Five notepads and the dialog. Without this larger first store the rest of the test would
    // prove nothing, hence the assertion.
    ASSERT_EQ(storedValue(SlotKey(4), u"count"), "6");

    // Takes away the three windows opened first, leaving 文書3, 文書4 and the dialog.
    for (int i = 0; i < 3; ++i) desktop.removeWindow(windows[static_cast<size_t>(i)]);
    press(kIdStoreArrangementButton);

    EXPECT_EQ(storedValue(SlotKey(4), u"count"), "3");
    EXPECT_EQ(names(desktop.registry.subkeyNames(SlotKey(4))),
              (std::vector<std::string>{"app#0", "app#1", "app#2"}));
    // The window opened last lies directly under the dialog, so 文書4 is record 1 and 文書3 record 2.
    EXPECT_EQ(storedValue(RecordKey(4, 1), u"title"), "\"文書4\"");
    EXPECT_EQ(storedValue(SlotKey(4), u"comment"), "\"四\"") << "written back after the delete";
    EXPECT_EQ(storedValue(SlotKey(1), u"count"), "(missing)") << "only the current slot is stored";
}

TEST_F(StoreScene, NothingToStoreReportsEachStepAndLeavesTheRecords) {
    // Planted values differ from what the test sets later, so each expectation can tell a value
    // left alone from one written again.
    plantSlot(1, {PlantedRecord{}, PlantedRecord{}}, u"朝", 2, 1);
    startProgram();
    ASSERT_EQ(comment(), "朝");
    ASSERT_EQ(desktop.checkState(kIdMinimizeOthers), 1u);
    // No window to walk: the dialog itself is hidden, nothing else is open.
    desktop.setVisible(dialog, false);
    desktop.setControlText(kIdSlotCommentEdit, u"昼");
    desktop.setCheck(kIdMinimizeOthers, 0);

    press(kIdStoreArrangementButton);

    // Three messages in this order: finding nothing in one step does not keep the next from
    // running and reporting for itself.
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{
                                  "COrvandelDlg::GetRelocationInfoPC配列要素がありません",
                                  "COrvandelDlg::CheckRelocationInfoPC配列要素がありません",
                                  "COrvandelDlg::RegisterRelocationInfoPC配列要素がありません"}));
    EXPECT_EQ(storedValue(SlotKey(1), u"count"), "2");
    EXPECT_EQ(storedValue(SlotKey(1), u"DisplayCount"), "2");
    // The old records survive, so the delete that a normal store performs must not happen when
    // there is nothing to put in their place.
    EXPECT_EQ(names(desktop.registry.subkeyNames(SlotKey(1))),
              (std::vector<std::string>{"app#0", "app#1"}));
    EXPECT_EQ(storedValue(SlotKey(1), u"comment"), "\"昼\"") << "the controls are still stored";
    EXPECT_EQ(storedValue(SlotKey(1), u"DoMinimizeAnyApp"), "0");
}

TEST_F(StoreScene, TheStoreRefillsTheSnapshotWindowsButNotItsDisplays) {
    openNotepad(Rect{0, 0, 300, 200});
    startProgram();
    press(kIdStoreArrangementButton);
    // The dialog and the one notepad.
    EXPECT_EQ(dlg->Snapshot().Windows().size(), 2u);
    EXPECT_TRUE(dlg->Snapshot().Displays().empty());
    press(kIdRestoreButton);
    // Two windows in the snapshot are not enough for a restore: with no displays in it, the button
    // answers that no position is registered.
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"位置が登録されていません"});
}

TEST_F(StoreScene, TextsOfAnyLengthAndCharacterAreStoredAsTheyAre) {
    // Format marks, braces, backslashes and a quote would come out changed if the title ever
    // passed through a formatting or escaping step; the 900 characters would expose a fixed
    // buffer.
    const WString title = u"%s%n%d {0} \\\\ \"" + WString(900, u'長');
    WString odd = u"a";
    odd.push_back(static_cast<char16_t>(0xD800));  // an unpaired surrogate
    openWindow(u"%n.exe", u"C:\\%s\\%n.exe", title, odd, Rect{0, 0, 100, 100});
    startProgram();
    desktop.setControlText(kIdSlotCommentEdit, u"%s%s%s" + WString(5000, u'x'));

    press(kIdStoreArrangementButton);

    const auto stored = desktop.registry.value(RecordKey(1, 1), u"title");
    ASSERT_TRUE(stored.has_value());
    // Two bytes per UTF-16 unit, with one more unit for the terminating zero.
    EXPECT_EQ(stored->bytes.size(), (title.size() + 1) * 2);
    EXPECT_EQ(storedValue(RecordKey(1, 1), u"exeName"), "\"%n.exe\"");
    const auto cls = desktop.registry.value(RecordKey(1, 1), u"className");
    ASSERT_TRUE(cls.has_value());
    // Compared as raw bytes, since an unpaired surrogate has no valid UTF-8 form to compare as
    // text. Low byte first: 0xD800 is stored as 00 D8, followed by the two zero bytes of the
    // terminator.
    EXPECT_EQ(cls->bytes, (std::vector<std::uint8_t>{'a', 0, 0x00, 0xD8, 0, 0}));
    // 6 characters of format marks and 5000 of filler make 5006; with the terminator that is 5007
    // units, or 10014 bytes.
    EXPECT_EQ(desktop.registry.value(SlotKey(1), u"comment")->bytes.size(), (5006u + 1) * 2);
}

}  // namespace
}  // namespace orv::test
