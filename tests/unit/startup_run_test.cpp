// The start-up options carried out by the dialog: timer 2, the count-down in the caption, the
// slot applied once, and the end of the program by the path of the close box.
#include "common/timer_ids.h"
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

const Rect kAway{900, 500, 1300, 800};
const Rect kHome{100, 100, 500, 400};

class StartupScene : public SlotScene {
  protected:
    void startWith(const WString& options) {
        desktop.commandLine += u" " + options;
        startProgram();
    }
    // One second passes; the ticks due are handed to the dialog as the window system would.
    void secondPasses() {
        for (unsigned id : desktop.clock.advance(1000)) dlg->OnTimer(id);
    }
    std::string caption() const { return U8(desktop.dialogCaption()); }
};

TEST_F(StartupScene, WithoutOptionsNoTimerRunsAndTheCaptionStays) {
    startProgram();
    EXPECT_FALSE(desktop.clock.isRunning(kStartupTimerId));
    EXPECT_EQ(dlg->StartupTimer(), 0u);
    for (int i = 0; i < 3; ++i) secondPasses();
    EXPECT_EQ(caption(), "Orvandel V1.04a");
}

TEST_F(StartupScene, WaitApplyAndEndAsTheOptionsSay) {
    plantSlot(2, {PlantedRecord{}}, u"二");
    const WndHandle w = openNotepad(kAway);
    startWith(u"/W10 /R2 /E30");
    ASSERT_TRUE(desktop.clock.isRunning(kStartupTimerId));
    EXPECT_EQ(desktop.clock.timer(kStartupTimerId)->periodMs, 1000u);
    EXPECT_EQ(caption(), "Orvandel V1.04a") << "until the first tick";

    std::map<int, std::string> captions;
    int appliedAt = 0;
    int endedAt = 0;
    for (int tick = 1; tick <= 32 && endedAt == 0; ++tick) {
        secondPasses();
        captions[tick] = caption();
        if (appliedAt == 0 && desktop.currentWindowRect(w) == kHome) appliedAt = tick;
        if (desktop.endDialogResult) endedAt = tick;
    }

    EXPECT_EQ(appliedAt, 11);
    EXPECT_EQ(endedAt, 31);
    EXPECT_EQ(desktop.endDialogResult, std::optional<int>(kIdCancel)) << "as the close box";
    EXPECT_FALSE(desktop.clock.isRunning(kStartupTimerId));
    EXPECT_EQ(captions[1], "9 29");
    EXPECT_EQ(captions[10], "0 20");
    EXPECT_EQ(captions[11], "0 19");
    EXPECT_EQ(captions[31], "0 0");
    EXPECT_EQ(placedWindows().size(), 1u) << "the slot is applied once";
    EXPECT_EQ(dlg->CurrentSlot(), 2);

    // The end of the run saves the settings and the slot's controls, as after the close box.
    desktop.setControlText(kIdSlotCommentEdit, u"二の二");
    dlg->OnDestroy();
    EXPECT_EQ(desktop.registry.dword(kOptionKey, u"RegVersionNumber"), 102);
    EXPECT_EQ(storedValue(SlotKey(2), u"comment"), "\"二の二\"");
    EXPECT_EQ(desktop.clock.strayStops(), 0) << "the stopped timer is not stopped again";
}

TEST_F(StartupScene, AStartupSlotWithoutTheWaitIsAppliedOnTheFirstTick) {
    plantSlot(3, {PlantedRecord{}}, u"三");
    const WndHandle w = openNotepad(kAway);
    startWith(u"/R3");
    secondPasses();
    EXPECT_EQ(desktop.currentWindowRect(w), kHome);
    for (int i = 0; i < 5; ++i) secondPasses();
    EXPECT_EQ(caption(), "0 0");
    EXPECT_FALSE(desktop.endDialogResult.has_value()) << "without /E the program keeps running";
    EXPECT_EQ(placedWindows().size(), 1u);
}

TEST_F(StartupScene, AnEndThatFallsWhileTheApplysBoxIsOpenEndsOnceAndSavesOnce) {
    // Slot 5 holds nothing and no slot is named: the apply of the first tick shows its box.
    startWith(u"/R5 /E1");
    int nestedTicks = 0;
    desktop.onMessageBox = [&](const FakeMessageBox&) {
        // The box's own loop: the seconds go on, the end falls meanwhile.
        for (int i = 0; i < 3; ++i) {
            for (unsigned id : desktop.clock.advance(1000)) {
                dlg->OnTimer(id);
                ++nestedTicks;
            }
        }
    };

    secondPasses();

    EXPECT_EQ(messageTexts(), std::vector<std::string>{"ウインド整列情報が未登録です。"});
    EXPECT_EQ(nestedTicks, 1) << "the timer stops at the end, inside the box";
    EXPECT_EQ(desktop.endDialogResult, std::optional<int>(kIdCancel));
    EXPECT_EQ(caption(), "0 0");

    desktop.resetCallCounts();
    dlg->OnDestroy();
    // Seventeen settings, then the comment and the flag of the current slot: once.
    EXPECT_EQ(desktop.callsOf(PlatformCall::kWriteRegistryValue), 19);
    dlg->OnDestroy();
    EXPECT_EQ(desktop.callsOf(PlatformCall::kWriteRegistryValue), 19);
    EXPECT_EQ(desktop.clock.strayStops(), 0);
}

TEST_F(StartupScene, AStartupSlotRefusedForItsMonitorsKeepsItsOwnComment) {
    // Slot 2 was stored with two monitors; this desktop has one.
    plantSlot(2, {PlantedRecord{}}, u"二", 2);
    desktop.registry.setString(SlotKey(1), u"comment", u"一");
    const WndHandle w = openNotepad(kAway);
    startWith(u"/R2 /E2");
    ASSERT_EQ(comment(), "一") << "slot 1's controls before the start-up apply";

    secondPasses();

    EXPECT_EQ(messageTexts(), std::vector<std::string>{"ディスプレーの数が一致しません"});
    EXPECT_EQ(desktop.currentWindowRect(w), kAway);
    // The slot the apply moved to is current, and the controls show that slot.
    EXPECT_EQ(dlg->CurrentSlot(), 2);
    EXPECT_EQ(comment(), "二");
    EXPECT_EQ(slotNumber(), "#2");

    secondPasses();
    secondPasses();
    ASSERT_TRUE(desktop.endDialogResult.has_value());
    dlg->OnDestroy();
    EXPECT_EQ(storedValue(SlotKey(2), u"comment"), "\"二\"") << "slot 2 keeps its comment";
    EXPECT_EQ(storedValue(SlotKey(1), u"comment"), "\"一\"");
    EXPECT_EQ(storedValue(SlotKey(2), u"DisplayCount"), "2");
}

TEST_F(StartupScene, ATimerThatCannotStartLeavesTheOptionsWithoutEffect) {
    plantSlot(1, {PlantedRecord{}}, u"一");
    const WndHandle w = openNotepad(kAway);
    desktop.clock.failStarts(true);
    startWith(u"/R1 /E1");
    for (int i = 0; i < 3; ++i) secondPasses();
    EXPECT_EQ(desktop.currentWindowRect(w), kAway);
    EXPECT_FALSE(desktop.endDialogResult.has_value());
    EXPECT_EQ(caption(), "Orvandel V1.04a");
}

TEST_F(StartupScene, TheProgramsOwnPathCountsAsPartOfTheCommandLine) {
    desktop.commandLine = u"\"C:/Tools/Restore/Orvandel.exe\"";
    startProgram();
    EXPECT_TRUE(desktop.clock.isRunning(kStartupTimerId)) << "/R in the path: slot 1";
    EXPECT_EQ(dlg->Startup().PendingSlot(), 1);
}

}  // namespace
}  // namespace orv::test
