// The slot popup on the apply button: its captions, what a choice does, and how it keeps out of
// the way of message boxes and the start-up timer.
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

const Rect kAway{900, 500, 1300, 800};

class PopupScene : public SlotScene {
  protected:
    void rightClick(int controlId) { dlg->OnContextMenu(desktop.DialogItem(controlId)); }

    // The popup answers with this command when it opens.
    void answerWith(int command) {
        desktop.onSlotPopup = [command](const std::vector<ControlText>&) { return command; };
    }

    std::vector<std::string> captions(size_t popup = 0) const {
        std::vector<std::string> out;
        for (const ControlText& c : desktop.slotPopups.at(popup)) {
            out.push_back(std::to_string(c.id) + " " + U8(c.text));
        }
        return out;
    }
};

TEST_F(PopupScene, ShowsTheCommentsOfTheEightSlotsAndStarsWhereThereIsNone) {
    plantSlot(2, {PlantedRecord{}}, u"");                           // registered, comment cleared
    desktop.registry.setString(SlotKey(3), u"comment", u"夜だけ");  // a comment only
    plantSlot(8, {PlantedRecord{}}, u"八");
    startProgram();

    rightClick(kIdApplyArrangementButton);

    ASSERT_EQ(desktop.slotPopups.size(), 1u);
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"1027 ****", "1028 ****", "1029 夜だけ", "1030 ****",
                                        "1031 ****", "1032 ****", "1034 ****", "1035 八"}));
    EXPECT_EQ(comment(), "1:コメント") << "the dialog shows the default comment meanwhile";
    EXPECT_TRUE(desktop.appliedPlacements().empty()) << "closed without a choice";
    EXPECT_FALSE(desktop.registry.keyExists(SlotKey(1))) << "reading the captions created nothing";
}

TEST_F(PopupScene, ARightClickAnywhereElseOpensNothing) {
    startProgram();
    rightClick(kIdStoreArrangementButton);
    rightClick(kIdSlot1Button);
    dlg->OnContextMenu(dialog);
    dlg->OnContextMenu(0);
    EXPECT_TRUE(desktop.slotPopups.empty());
}

TEST_F(PopupScene, ChoosingASlotSelectsAndAppliesIt) {
    PlantedRecord three;
    three.normal = Rect{30, 30, 430, 330};
    plantSlot(3, {three}, u"三");
    plantSlot(6, {PlantedRecord{}}, u"六");
    const WndHandle w = openNotepad(kAway);
    startProgram();
    desktop.setControlText(kIdSlotCommentEdit, u"書きかけ");
    answerWith(kIdPopupSlot3);

    rightClick(kIdApplyArrangementButton);

    EXPECT_EQ(desktop.currentWindowRect(w), three.normal);
    EXPECT_EQ(slotNumber(), "#6") << "then the next named slot";
    EXPECT_EQ(comment(), "六");
    EXPECT_FALSE(desktop.registry.keyExists(SlotKey(1))) << "the slot left was not stored first";
}

TEST_F(PopupScene, ChoosingAnEmptySlotAppliesTheNextNamedOneOrSaysThereIsNone) {
    startProgram();
    answerWith(kIdPopupSlot7);
    rightClick(kIdApplyArrangementButton);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"ウインド整列情報が未登録です。"});

    PlantedRecord two;
    two.normal = Rect{20, 20, 420, 320};
    plantSlot(2, {two}, u"二");
    const WndHandle w = openNotepad(kAway);
    rightClick(kIdApplyArrangementButton);
    EXPECT_EQ(desktop.currentWindowRect(w), two.normal);
    EXPECT_EQ(messageTexts().size(), 1u);
}

TEST_F(PopupScene, AChosenSlotRefusedForItsMonitorsBecomesCurrentWithItsOwnControls) {
    plantSlot(4, {PlantedRecord{}}, u"四", 2, 1);  // two monitors then, one now
    desktop.registry.setString(SlotKey(1), u"comment", u"一");
    const WndHandle w = openNotepad(kAway);
    startProgram();
    answerWith(kIdPopupSlot4);

    rightClick(kIdApplyArrangementButton);

    EXPECT_EQ(messageTexts(), std::vector<std::string>{"ディスプレーの数が一致しません"});
    EXPECT_EQ(desktop.currentWindowRect(w), kAway);
    EXPECT_EQ(dlg->CurrentSlot(), 4);
    EXPECT_EQ(comment(), "四");
    EXPECT_EQ(desktop.checkState(kIdMinimizeOthers), 1u) << "slot 4's flag";
    EXPECT_EQ(slotNumber(), "#4");

    press(kIdSlot1Button);  // the controls of slot 4 go into slot 4, as they came from it
    EXPECT_EQ(storedValue(SlotKey(4), u"comment"), "\"四\"");
    EXPECT_EQ(storedValue(SlotKey(4), u"DoMinimizeAnyApp"), "1");
    EXPECT_EQ(storedValue(SlotKey(1), u"comment"), "\"一\"");
}

TEST_F(PopupScene, CancelEscAndEnterWithoutAChoiceLeaveEverything) {
    plantSlot(4, {PlantedRecord{}}, u"四");
    const WndHandle w = openNotepad(kAway);
    startProgram();
    press(kIdSlot2Button);
    for (int command : {static_cast<int>(kIdPopupCancel), static_cast<int>(kIdCancel),
                        static_cast<int>(kIdOk), 0}) {
        answerWith(command);
        rightClick(kIdApplyArrangementButton);
        EXPECT_EQ(dlg->CurrentSlot(), 2) << "command " << command;
    }
    EXPECT_EQ(desktop.slotPopups.size(), 4u);
    EXPECT_EQ(desktop.currentWindowRect(w), kAway);
    EXPECT_TRUE(desktop.appliedPlacements().empty());
    EXPECT_TRUE(desktop.messageBoxes.empty());
}

TEST_F(PopupScene, ThePopupCountsAsAMessageBox) {
    startProgram();
    // While a box is open, a right-click posted meanwhile opens no popup.
    desktop.onMessageBox = [&](const FakeMessageBox&) { rightClick(kIdApplyArrangementButton); };
    press(kIdRestoreButton);
    EXPECT_TRUE(desktop.slotPopups.empty());
    desktop.onMessageBox = nullptr;

    // While the popup is open, no box opens and no second popup either.
    desktop.onSlotPopup = [&](const std::vector<ControlText>&) {
        press(kIdRestoreButton);
        rightClick(kIdApplyArrangementButton);
        return static_cast<int>(kIdCancel);
    };
    rightClick(kIdApplyArrangementButton);
    EXPECT_EQ(desktop.slotPopups.size(), 1u);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"位置が登録されていません"})
        << "only the first restore's box, before the popup";

    desktop.onSlotPopup = nullptr;
    press(kIdRestoreButton);
    EXPECT_EQ(messageTexts().size(), 2u) << "after the popup, boxes open again";
}

TEST_F(PopupScene, AStartupEndWhileThePopupIsOpenClosesItWithoutEffect) {
    plantSlot(3, {PlantedRecord{}}, u"三");
    const WndHandle w = openNotepad(kAway);
    desktop.commandLine += u" /E1";
    startProgram();
    desktop.onSlotPopup = [&](const std::vector<ControlText>&) {
        for (unsigned id : desktop.clock.advance(2000)) dlg->OnTimer(id);
        return static_cast<int>(kIdPopupSlot3);  // the user's click, after the end
    };

    rightClick(kIdApplyArrangementButton);

    EXPECT_EQ(desktop.endDialogResult, std::optional<int>(kIdCancel));
    EXPECT_EQ(desktop.slotPopupEnds, 1);
    EXPECT_EQ(desktop.currentWindowRect(w), kAway) << "nothing is applied after the end";
    rightClick(kIdApplyArrangementButton);
    EXPECT_EQ(desktop.slotPopups.size(), 1u) << "a request after the end opens nothing";
}

}  // namespace
}  // namespace orv::test
