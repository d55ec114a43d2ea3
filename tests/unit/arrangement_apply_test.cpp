// The apply of button 1012: windows found again by identity after their programs were closed
// and started again, the minimise pass, the refusals, the stepping through the named slots, and
// what it costs.
#include <algorithm>

#include "unit/slot_scene.h"

namespace orv::test {
namespace {

const Rect kHome{100, 100, 500, 400};
const Rect kAway{900, 500, 1300, 800};

class ApplyScene : public SlotScene {
  protected:
    void SetUp() override {
        SlotScene::SetUp();
        // The file system: the stored and running spellings of notepad name one file.
        desktop.shortPathNames[kNotepadPath] = u"C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE";
        desktop.shortPathNames[u"c:\\windows\\system32\\NOTEPAD.EXE"] =
            u"C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE";
        desktop.shortPathNames[u"D:\\Portable\\notepad.exe"] = u"D:\\PORTAB~1\\notepad.exe";
    }

    void apply() { press(kIdApplyArrangementButton); }
    Rect rectOf(WndHandle h) const { return desktop.currentWindowRect(h); }
    bool isMinimised(WndHandle h) const {
        return desktop.window(h)->state == FakeShowState::Minimized;
    }
};

TEST_F(ApplyScene, AProgramClosedAndStartedAgainComesBackWhereItWasStored) {
    const WndHandle first = openNotepad(kHome);
    startProgram();
    press(kIdStoreArrangementButton);

    // The user closes notepad and starts it again: another window, another process.
    desktop.removeWindow(first);
    const WndHandle again = openWindow(kNotepadExe, u"c:\\windows\\system32\\NOTEPAD.EXE",
                                       kNotepadTitle, u"Notepad", kAway);
    ASSERT_NE(again, first);

    apply();

    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    EXPECT_EQ(rectOf(again), kHome);
    ASSERT_EQ(dlg->Snapshot().Windows().size(), 2u);
    EXPECT_TRUE(dlg->Snapshot().Windows()[1].isArranged);
    EXPECT_EQ(slotNumber(), "#1") << "slot 1 is the only named slot: the apply stays on it";
}

TEST_F(ApplyScene, OneRecordPlacesEveryIdenticalWindowAndTheHighestMatchingRecordStays) {
    PlantedRecord exact;
    PlantedRecord anyTitle;
    anyTitle.title = u"*";
    anyTitle.normal = Rect{700, 100, 1100, 400};
    PlantedRecord otherClass;
    otherClass.className = u"Edit";
    otherClass.normal = Rect{0, 600, 300, 900};
    plantSlot(1, {exact, anyTitle, otherClass}, u"朝");
    const WndHandle a = openNotepad(kAway);
    const WndHandle b = openNotepad(kAway);
    const WndHandle doc = openNotepad(kAway, u"a.txt - メモ帳");
    startProgram();

    apply();

    // Record 0 matches both untitled windows, record 1 every notepad window; record 2 (another
    // class) none. A window gets the placement of the highest record that matches it, once.
    EXPECT_EQ(placedWindows(), (std::vector<WndHandle>{doc, b, a}))
        << "each window once, in the walk's order (topmost first)";
    EXPECT_EQ(rectOf(a), (Rect{700, 100, 1100, 400}));
    EXPECT_EQ(rectOf(b), (Rect{700, 100, 1100, 400}));
    EXPECT_EQ(rectOf(doc), (Rect{700, 100, 1100, 400}));
}

TEST_F(ApplyScene, ManyRecordsMatchingManyWindowsPlaceEachWindowOnce) {
    // A slot stored from many like windows: every record describes every window.
    std::vector<PlantedRecord> records(40);
    for (size_t j = 0; j < records.size(); ++j) {
        const std::int32_t step = static_cast<std::int32_t>(j) * 10;
        records[j].normal = Rect{step, step, step + 400, step + 300};
    }
    records[39].isValid = 0;  // the last valid record, 38, is the one that stays
    plantSlot(1, records, u"朝");
    std::vector<WndHandle> windows;
    for (int i = 0; i < 25; ++i) windows.push_back(openNotepad(kAway));
    startProgram();

    apply();

    // The fake records every placement call, waiting or queued.
    const std::vector<WndHandle> placed = placedWindows();
    EXPECT_EQ(placed.size(), windows.size())
        << "39 records x 25 windows match, and each window is placed once";
    for (const WndHandle w : windows) {
        EXPECT_EQ(std::count(placed.begin(), placed.end(), w), 1);
        EXPECT_EQ(rectOf(w), (Rect{380, 380, 780, 680})) << "the highest valid record stays";
    }
}

TEST_F(ApplyScene, WithoutTheClassCompareRecordsDifferingByClassBothPlace) {
    desktop.registry.setDword(kOptionKey, u"DisableCompareByClassName", 1);
    PlantedRecord notepadClass;
    PlantedRecord editClass;
    editClass.className = u"Edit";
    editClass.normal = Rect{0, 600, 300, 900};
    plantSlot(1, {notepadClass, editClass}, u"朝");
    const WndHandle w = openNotepad(kAway);
    startProgram();

    apply();

    EXPECT_EQ(placedWindows(), (std::vector<WndHandle>{w})) << "placed once";
    EXPECT_EQ(rectOf(w), (Rect{0, 600, 300, 900})) << "the higher index stays";
}

TEST_F(ApplyScene, APathWhoseShortFormDiffersDoesNotMatchUnlessThePathCheckIsOff) {
    plantSlot(1, {PlantedRecord{}}, u"朝");
    const WndHandle portable =
        openWindow(kNotepadExe, u"D:\\Portable\\notepad.exe", kNotepadTitle, u"Notepad", kAway);
    startProgram();
    apply();
    EXPECT_EQ(rectOf(portable), kAway) << "another notepad.exe";

    desktop.registry.setDword(kOptionKey, u"DisableFullPathCheck", 1);
    startProgram();
    apply();
    EXPECT_EQ(rectOf(portable), kHome);
}

TEST_F(ApplyScene, EachDistinctPathIsAskedOncePerApplyAndAfreshInTheNext) {
    std::vector<PlantedRecord> records(3);
    records[1].title = u"*";
    plantSlot(1, records, u"朝");
    for (int i = 0; i < 4; ++i) {
        openWindow(kNotepadExe, u"c:\\windows\\system32\\NOTEPAD.EXE", kNotepadTitle, u"Notepad",
                   kAway);
    }
    const WndHandle portable =
        openWindow(kNotepadExe, u"D:\\Portable\\notepad.exe", u"x", u"Notepad", kAway);
    startProgram();
    desktop.resetCallCounts();

    apply();
    // The stored path, the running path, the portable path: three questions, not 3 x 5 x 2.
    EXPECT_EQ(desktop.callsOf(PlatformCall::kShortPathName), 3);

    desktop.shortPathNames[u"D:\\Portable\\notepad.exe"] = desktop.shortPathNames[kNotepadPath];
    desktop.resetCallCounts();
    apply();
    EXPECT_EQ(desktop.callsOf(PlatformCall::kShortPathName), 3)
        << "nothing is kept between applies";
    EXPECT_EQ(rectOf(portable), kHome) << "the changed file is seen by the next apply";
}

TEST_F(ApplyScene, AnUnregisteredSlotWithNoNamedSlotIsRefused) {
    // Slot 3 holds windows but no comment, slot 6 a comment but no windows: neither is named.
    plantSlot(3, {PlantedRecord{}}, u"");
    desktop.registry.setString(SlotKey(6), u"comment", u"夜");
    const WndHandle w = openNotepad(kAway);
    startProgram();
    press(kIdSlot2Button);

    apply();

    EXPECT_EQ(messageTexts(), std::vector<std::string>{"ウインド整列情報が未登録です。"});
    EXPECT_TRUE(desktop.appliedPlacements().empty());
    EXPECT_EQ(rectOf(w), kAway);
    EXPECT_EQ(dlg->CurrentSlot(), 1) << "no slot named and some unregistered: slot 1";
    EXPECT_EQ(comment(), "1:コメント") << "the controls of slot 1 were loaded";
    EXPECT_EQ(dlg->Snapshot().Windows().size(), 2u) << "the snapshot was retaken first";
}

TEST_F(ApplyScene, AnUnregisteredSlotAppliesTheNextNamedOneAndThenStepsOn) {
    PlantedRecord five;
    five.normal = Rect{10, 10, 410, 310};
    plantSlot(5, {five}, u"五");
    PlantedRecord seven;
    seven.normal = Rect{20, 20, 420, 320};
    plantSlot(7, {seven}, u"七");
    const WndHandle w = openNotepad(kAway);
    startProgram();

    apply();  // slot 1 is empty: slot 5 is applied, then slot 7 becomes current
    EXPECT_EQ(rectOf(w), five.normal);
    EXPECT_EQ(slotNumber(), "#7");
    EXPECT_EQ(comment(), "七");

    apply();  // 7, then round to 5
    EXPECT_EQ(rectOf(w), seven.normal);
    EXPECT_EQ(slotNumber(), "#5");
    apply();
    EXPECT_EQ(rectOf(w), five.normal);
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
}

TEST_F(ApplyScene, ASlotStoredWithAnotherNumberOfMonitorsPlacesNothing) {
    plantSlot(2, {PlantedRecord{}}, u"二", 2);
    const WndHandle w = openNotepad(kAway);
    startProgram();
    press(kIdSlot2Button);

    apply();

    EXPECT_EQ(messageTexts(), std::vector<std::string>{"ディスプレーの数が一致しません"});
    EXPECT_TRUE(desktop.appliedPlacements().empty());
    EXPECT_EQ(rectOf(w), kAway);
    EXPECT_EQ(dlg->CurrentSlot(), 2);
    EXPECT_EQ(dlg->Snapshot().Windows().size(), 2u);
    EXPECT_EQ(dlg->Snapshot().Displays().size(), 1u);
}

TEST_F(ApplyScene, AMissingOrUnreadableDisplayCountNeverMatches) {
    // An edited registry: records and a count, and no "DisplayCount" or one of five bytes.
    desktop.registry.setDword(SlotKey(1), u"count", 1);
    plantRecord(1, 0, PlantedRecord{});
    desktop.registry.setString(SlotKey(1), u"comment", u"朝");
    const WndHandle w = openNotepad(kAway);
    startProgram();
    apply();
    desktop.registry.setValue(SlotKey(1), u"DisplayCount", kRegDword, {1, 0, 0, 0, 0});
    apply();

    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"ディスプレーの数が一致しません",
                                                        "ディスプレーの数が一致しません"}));
    EXPECT_EQ(rectOf(w), kAway);
}

struct MinimiseCase {
    const char* what;
    unsigned includeOwnWindow;  // check box 1019
    bool dialogMinimised;
};

class MinimisePassTable : public ApplyScene, public ::testing::WithParamInterface<MinimiseCase> {};

TEST_P(MinimisePassTable, MinimisesTheValidWindowsThatNoRecordPlaced) {
    plantSlot(1, {PlantedRecord{}}, u"朝", 1, 1);
    const std::uint32_t explorer =
        desktop.addProcess(u"explorer.exe", u"C:\\Windows\\explorer.exe");
    FakeWindowOptions desktopWindow;
    desktopWindow.processId = explorer;
    desktopWindow.atBottom = true;
    const WndHandle progman =
        desktop.addWindow(u"Program Manager", u"Progman", kFullHd, desktopWindow);
    const WndHandle paint =
        openWindow(kPaintExe, kPaintPath, u"絵 - ペイント", u"MSPaintApp", Rect{0, 0, 600, 400});
    const WndHandle notepad = openNotepad(kAway);
    startProgram();
    desktop.setCheck(kIdIncludeOwnWindow, GetParam().includeOwnWindow);

    apply();

    EXPECT_EQ(rectOf(notepad), kHome);
    EXPECT_FALSE(isMinimised(notepad)) << "placed by a record";
    EXPECT_TRUE(isMinimised(paint));
    EXPECT_FALSE(isMinimised(progman)) << "the desktop takes no part";
    EXPECT_EQ(isMinimised(dialog), GetParam().dialogMinimised);
    // The snapshot keeps the minimised state, so a restore goes back to it.
    int paintEntries = 0;
    for (const WindowEntry& e : dlg->Snapshot().Windows()) {
        if (e.hWnd != paint) continue;
        ++paintEntries;
        EXPECT_EQ(e.placement.showCmd, kSwShowMinimized);
    }
    EXPECT_EQ(paintEntries, 1);
}

INSTANTIATE_TEST_SUITE_P(OwnDialog, MinimisePassTable,
                         ::testing::Values(MinimiseCase{"Excluded", 0, false},
                                           MinimiseCase{"Included", 1, true}),
                         [](const ::testing::TestParamInfo<MinimiseCase>& info) {
                             return info.param.what;
                         });

TEST_F(ApplyScene, ASlotOfInvalidRecordsWithTheFlagMinimisesEveryValidWindow) {
    PlantedRecord invalid;
    invalid.isValid = 0;
    plantSlot(1, {invalid}, u"朝", 1, 1);
    const WndHandle notepad = openNotepad(kAway);
    startProgram();
    desktop.setCheck(kIdIncludeOwnWindow, 0);

    apply();

    EXPECT_EQ(placedWindows(), std::vector<WndHandle>{notepad});
    EXPECT_TRUE(isMinimised(notepad));
    EXPECT_EQ(desktop.window(notepad)->normalRect, kAway);
}

TEST_F(ApplyScene, AProgramThatDoesNotAnswerGetsItsPlacementQueuedAndTheOthersArePlaced) {
    PlantedRecord paintRecord;
    paintRecord.exeName = kPaintExe;
    paintRecord.fullPathName = kPaintPath;
    paintRecord.title = u"*";
    paintRecord.className = u"MSPaintApp";
    paintRecord.normal = Rect{50, 50, 650, 450};
    plantSlot(1, {paintRecord, PlantedRecord{}}, u"朝", 1, 1);
    const WndHandle hung =
        openWindow(kPaintExe, kPaintPath, u"絵 - ペイント", u"MSPaintApp", kAway);
    const WndHandle notepad = openNotepad(kAway);
    const WndHandle calc =
        openWindow(u"calc.exe", u"C:\\Windows\\calc.exe", u"電卓", u"CalcFrame", kAway);
    desktop.setResponding(hung, false);
    desktop.setResponding(calc, false);
    startProgram();
    desktop.setCheck(kIdIncludeOwnWindow, 0);

    apply();

    EXPECT_EQ(rectOf(notepad), kHome);
    EXPECT_EQ(rectOf(hung), kAway) << "a stopped program moves nothing while it is stopped";
    EXPECT_FALSE(isMinimised(calc));
    for (const FakeAppliedPlacement& p : desktop.appliedPlacements()) {
        if (p.windowWasResponding) continue;
        EXPECT_TRUE(p.queued) << "a waiting placement reached a window that did not answer";
    }

    // Once the programs run again they carry out what was queued for them.
    desktop.setResponding(hung, true);
    desktop.setResponding(calc, true);
    EXPECT_EQ(rectOf(hung), (Rect{50, 50, 650, 450}));
    EXPECT_TRUE(isMinimised(calc)) << "the minimise pass follows the same rule";
}

TEST_F(ApplyScene, TheLogShowsEveryComparedPairAndTheMatches) {
    PlantedRecord invalid;
    invalid.isValid = 0;
    plantSlot(1, {PlantedRecord{}, invalid}, u"朝");
    openNotepad(kAway);
    startProgram();

    apply();

    const std::string text = log();
    const std::string pairs =
        "   整列対象比較 reg[0] now[0] :\r\n"
        "   整列対象比較 reg[0] now[1] :整列対象 notepad.exe : 無題 - メモ帳\r\n";
    EXPECT_NE(text.find(pairs), std::string::npos) << text;
    EXPECT_EQ(text.find("reg[1]"), std::string::npos) << "an invalid record is not compared";

    desktop.setCheck(kIdEnableDebugLog, 0);
    press(kIdEnableDebugLog);
    apply();
    EXPECT_EQ(log().find("整列対象"), std::string::npos);
}

TEST_F(ApplyScene, ATracePastItsBoundEndsWithOneLineCountingWhatWasLeftOut) {
    // 200 records of another program against 200 notepad windows and the dialog: 40,200
    // compared pairs of some 30 characters each, above the bound of the trace.
    std::vector<PlantedRecord> records(200);
    for (PlantedRecord& r : records) r.exeName = u"calc.exe";
    plantSlot(1, records, u"朝");
    for (int i = 0; i < 200; ++i) openNotepad(kAway);
    startProgram();

    apply();

    // The capture's own trace comes first, unbounded as ever.
    const WString all = desktop.logText();
    const size_t first = all.find(u"   整列対象比較 reg[0] now[0] :");
    ASSERT_NE(first, WString::npos);
    const WString trace = all.substr(first);
    std::vector<WString> lines;
    for (size_t at = 0; at < trace.size();) {
        const size_t end = trace.find(u"\r\n", at);
        ASSERT_NE(end, WString::npos) << "every line ends with CR LF";
        lines.push_back(trace.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_GT(lines.size(), 1000u);
    const size_t kept = lines.size() - 1;
    // The lines up to the bound are the usual ones, pair after pair in order.
    for (size_t n = 0; n < kept; n += 997) {
        const WString expected = u"   整列対象比較 reg[" +
                                 DecimalText(static_cast<std::int64_t>(n / 201)) + u"] now[" +
                                 DecimalText(static_cast<std::int64_t>(n % 201)) + u"] :";
        EXPECT_EQ(U8(lines[n]), U8(expected)) << "line " << n;
    }
    EXPECT_EQ(U8(lines.back()),
              "   整列対象比較 以下 " + std::to_string(200 * 201 - kept) + " 行は省略しました");
    EXPECT_LE(trace.size() - lines.back().size() - 2, CArrangementApply::kTraceBoundChars);
    EXPECT_GT(trace.size(), CArrangementApply::kTraceBoundChars - 100) << "filled up to the bound";
}

TEST_F(ApplyScene, AHugeCountVisitsOnlyTheRecordsThatExist) {
    PlantedRecord second;
    second.title = u"*";
    second.normal = Rect{300, 300, 700, 600};
    PlantedRecord invalid;
    invalid.isValid = 0;
    const std::vector<PlantedRecord> records = {PlantedRecord{}, second, invalid};
    const WndHandle w = openNotepad(kAway);

    auto run = [&](std::int32_t count) {
        plantSlot(1, records, u"朝");
        desktop.registry.setDword(SlotKey(1), u"count", count);
        // Names a record could not be printed as, and one of the count's own neighbourhood.
        desktop.registry.setDword(SlotKey(1) + u"\\app#01", u"isValid", 1);
        desktop.registry.setDword(SlotKey(1) + u"\\notes", u"isValid", 1);
        desktop.moveWindow(w, kAway);
        desktop.clearAppliedPlacements();
        startProgram();
        desktop.resetCallCounts();
        apply();
        return registryCalls();
    };
    const long withCountThree = run(3);
    const std::vector<WndHandle> placedWithThree = placedWindows();
    const long withHugeCount = run(-1);  // 4294967295 records, as an unsigned count

    EXPECT_EQ(placedWindows(), placedWithThree);
    EXPECT_EQ(rectOf(w), second.normal);
    EXPECT_EQ(withHugeCount, withCountThree) << "the count costs nothing by its size";
    EXPECT_LT(withHugeCount, 150);
    ORV_FROM_HERE(expectEveryKeyClosed());
}

TEST_F(ApplyScene, RecordsOfAnEditedRegistryAreDataOnly) {
    PlantedRecord formats;
    formats.title = u"%s%n%d%x";
    formats.className = u"%n";
    plantSlot(1, {formats}, u"%s");
    // A record count stored as a string and a placement of the wrong size read their defaults.
    desktop.registry.setString(RecordKey(1, 0), u"rcNorma_top", u"123456");
    const WndHandle w = openWindow(kNotepadExe, kNotepadPath, u"%s%n%d%x", u"%n", kAway);
    startProgram();

    apply();

    EXPECT_EQ(rectOf(w), (Rect{100, 0, 500, 400})) << "a string of 14 bytes reads as 0";
    EXPECT_EQ(comment(), "%s");
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// The monitor changes after the tenth window of an apply: the thirty that remain stay put.
TEST_F(ApplyScene, ALayoutChangeInTheMiddleLeavesTheWindowsThatRemainWhereTheyAre) {
    PlantedRecord anyTitle;
    anyTitle.title = u"*";
    plantSlot(1, {anyTitle}, u"メモ");
    std::vector<WndHandle> editors;
    for (int i = 0; i < 40; ++i) editors.push_back(openNotepad(kAway, u"メモ" + DecimalText(i)));
    startProgram();
    size_t placements = 0;
    desktop.onPlacement = [&](WndHandle) {
        if (++placements != 10) return;
        desktop.setMonitorRect(desktop.monitors().front().handle, Rect{0, 0, 1280, 1024});
        dlg->OnDisplayChange();
    };

    apply();

    EXPECT_EQ(placements, 10u);
    size_t home = 0;
    for (WndHandle h : editors) home += rectOf(h) == kHome ? 1 : 0;
    EXPECT_EQ(home, 10u);
    EXPECT_NE(log().find("配置中にディスプレー構成が変化しました 残り 30 件は配置しません\r\n"),
              std::string::npos)
        << log();
}

}  // namespace
}  // namespace orv::test
