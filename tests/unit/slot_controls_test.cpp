// The slot buttons, the comment edit, the minimise box and the caption of the apply button, as
// the user meets them, and what they leave in the registry.
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

class SlotControlsScene : public SlotScene {
  protected:
    std::string applyCaption() const { return U8(desktop.controlText(kIdApplyArrangementButton)); }
};

TEST_F(SlotControlsScene, TheStartShowsSlotOneWithItsDefaultComment) {
    startProgram();
    dlg->OnPaint();
    EXPECT_EQ(slotNumber(), "#1");
    EXPECT_EQ(comment(), "1:コメント");
    EXPECT_EQ(desktop.checkState(kIdMinimizeOthers), 0u);
    EXPECT_EQ(applyCaption(), "ウインド整列実行");
    EXPECT_FALSE(desktop.registry.keyExists(SlotKey(1))) << "loading creates nothing";
}

TEST_F(SlotControlsScene, TheStartLoadsSlotOneAndShowsItsCommentOnTheButtonWhenAsked) {
    desktop.registry.setString(SlotKey(1), u"comment", u"朝の配置");
    desktop.registry.setDword(SlotKey(1), u"DoMinimizeAnyApp", 1);
    desktop.registry.setDword(kCheckboxKey, u"ChangeRelocationButton", 1);
    startProgram();
    EXPECT_EQ(comment(), "朝の配置");
    EXPECT_EQ(desktop.checkState(kIdMinimizeOthers), 1u);
    EXPECT_EQ(applyCaption(), "朝の配置");
    EXPECT_EQ(U8(dlg->RelocationCaption()), "ウインド整列実行") << "read before the change";
}

TEST_F(SlotControlsScene, ASlotButtonStoresTheSlotBeingLeftAndLoadsTheNewOne) {
    desktop.registry.setString(SlotKey(3), u"comment", u"三番");
    startProgram();
    desktop.setControlText(kIdSlotCommentEdit, u"一番");
    desktop.setCheck(kIdMinimizeOthers, 1);

    press(kIdSlot3Button);

    EXPECT_EQ(storedValue(SlotKey(1), u"comment"), "\"一番\"");
    EXPECT_EQ(storedValue(SlotKey(1), u"DoMinimizeAnyApp"), "1");
    EXPECT_EQ(slotNumber(), "#3");
    EXPECT_EQ(comment(), "三番");
    EXPECT_EQ(desktop.checkState(kIdMinimizeOthers), 0u);
    EXPECT_EQ(dlg->CurrentSlot(), 3);

    press(kIdSlot6Button);
    EXPECT_EQ(comment(), "6:コメント") << "a slot never stored";
    EXPECT_EQ(storedValue(SlotKey(3), u"comment"), "\"三番\"");
    EXPECT_EQ(names(desktop.registry.valueNames(SlotKey(3))),
              (std::vector<std::string>{"comment", "DoMinimizeAnyApp"}));
}

TEST_F(SlotControlsScene, EveryButtonSelectsItsSlot) {
    const int buttons[] = {kIdSlot1Button, kIdSlot2Button, kIdSlot3Button, kIdSlot4Button,
                           kIdSlot5Button, kIdSlot6Button, kIdSlot7Button, kIdSlot8Button};
    startProgram();
    for (int n = 1; n <= 8; ++n) {
        press(buttons[n - 1]);
        EXPECT_EQ(dlg->CurrentSlot(), n);
        EXPECT_EQ(slotNumber(), "#" + std::to_string(n));
    }
}

TEST_F(SlotControlsScene, PressingTheCurrentSlotStoresAndReloadsIt) {
    startProgram();
    press(kIdSlot3Button);
    desktop.setControlText(kIdSlotCommentEdit, u"夜");
    press(kIdSlot3Button);
    EXPECT_EQ(comment(), "夜");
    EXPECT_EQ(storedValue(SlotKey(3), u"comment"), "\"夜\"");
}

TEST_F(SlotControlsScene, TickingTheCaptionBoxStoresAtOnceAndUntickingRestoresTheCaption) {
    startProgram();
    desktop.setControlText(kIdSlotCommentEdit, u"作業");
    desktop.setCheck(kIdCommentAsButtonCaption, 1);
    press(kIdCommentAsButtonCaption);
    EXPECT_EQ(applyCaption(), "作業");
    EXPECT_EQ(storedValue(SlotKey(1), u"comment"), "\"作業\"");
    EXPECT_EQ(storedValue(SlotKey(1), u"DoMinimizeAnyApp"), "0");

    // With the box ticked, a slot's comment follows it onto the button, an empty one too.
    desktop.registry.setString(SlotKey(2), u"comment", u"");
    press(kIdSlot2Button);
    EXPECT_EQ(applyCaption(), "");
    press(kIdSlot5Button);
    EXPECT_EQ(applyCaption(), "5:コメント");

    desktop.setCheck(kIdCommentAsButtonCaption, 0);
    press(kIdCommentAsButtonCaption);
    EXPECT_EQ(applyCaption(), "ウインド整列実行");
}

TEST_F(SlotControlsScene, TheEndOfTheRunStoresTheCurrentSlotUnlessTheProfileWasDeleted) {
    startProgram();
    press(kIdSlot4Button);
    desktop.setControlText(kIdSlotCommentEdit, u"終わり");
    dlg->OnDestroy();
    EXPECT_EQ(storedValue(SlotKey(4), u"comment"), "\"終わり\"");

    desktop.registry.createKey(kProfileKey);
    startProgram();
    press(kIdDeleteRegistryButton);
    ASSERT_TRUE(dlg->RegistryDeleted());
    dlg->OnDestroy();
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
}

}  // namespace
}  // namespace orv::test
