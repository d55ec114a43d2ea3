// The main dialog's own messages: start-up, system menu, close and cancel, painting, the end.
#include "unit/scene.h"

namespace orv::test {
namespace {

constexpr unsigned kScClose = 0xF060;
constexpr unsigned kScMinimize = 0xF020;

class DialogScene : public Scene {
  protected:
    void SetUp() override { desktop.addMonitor(kFullHd); }
};

TEST_F(DialogScene, StartAddsTheAboutItemSetsTheIconsAndRegistersForSessionNews) {
    startProgram();

    ASSERT_EQ(desktop.systemMenu.size(), 2u);
    EXPECT_TRUE(desktop.systemMenu[0].separator);
    EXPECT_FALSE(desktop.systemMenu[1].separator);
    EXPECT_EQ(desktop.systemMenu[1].commandId, 16u);
    EXPECT_EQ(U8(desktop.systemMenu[1].text), "バージョン情報 Orvandel(&A)...");
    EXPECT_EQ(desktop.dialogIconsSet, std::vector<std::uintptr_t>{desktop.appIcon});
    EXPECT_EQ(dlg->OnQueryDragIcon(), desktop.appIcon);
    EXPECT_EQ(desktop.sessionRegistrations, 1);
    EXPECT_EQ(U8(dlg->RelocationCaption()), "ウインド整列実行");
    EXPECT_TRUE(desktop.messageBoxes.empty());
    EXPECT_FALSE(desktop.endDialogResult.has_value());
}

TEST_F(DialogScene, InitialisationAsksTheSystemToFocusTheFirstControl) {
    desktop.openDialog();
    COrvandelDlg fresh(desktop, u"Orvandel");
    EXPECT_TRUE(fresh.OnInitDialog());
}

// A process's first join of COM's apartment is its slowest: the dialog makes it once, when idle
// after it shows, and neither its start nor the first store's census waits for it.
TEST_F(DialogScene, TheApartmentIsJoinedOnceWhenTheDialogIsFirstIdle) {
    dialog = desktop.openDialog();
    dlg = std::make_unique<COrvandelDlg>(desktop, u"Orvandel");
    dlg->OnInitDialog();
    EXPECT_EQ(desktop.callsOf(PlatformCall::kInitializeCom), 0) << "the start waited for it";
    const std::vector<unsigned> fired = desktop.clock.advance(kComJoinDelayMs);
    ASSERT_EQ(fired, std::vector<unsigned>{kComJoinTimerId});
    dlg->OnTimer(kComJoinTimerId);
    EXPECT_EQ(desktop.callsOf(PlatformCall::kInitializeCom), 1);
    EXPECT_FALSE(desktop.clock.isRunning(kComJoinTimerId)) << "joined more than once";
    dlg->OnTimer(kComJoinTimerId);  // a tick that was due already
    EXPECT_EQ(desktop.callsOf(PlatformCall::kInitializeCom), 1);
}

TEST_F(DialogScene, ApplyButtonCaptionIsRememberedAsTheTemplateHasIt) {
    dialog = desktop.openDialog();
    desktop.setControlText(kIdApplyArrangementButton, u"整列");
    dlg = std::make_unique<COrvandelDlg>(desktop, u"Orvandel");
    dlg->OnInitDialog();
    EXPECT_EQ(U8(dlg->RelocationCaption()), "整列");
}

TEST_F(DialogScene, EmptyAboutStringOrMissingSystemMenuLeavesTheMenuAlone) {
    desktop.resourceStrings[101] = u"";
    startProgram();
    EXPECT_TRUE(desktop.systemMenu.empty());

    desktop.resourceStrings[101] = u"About";
    desktop.hasSystemMenu = false;
    startProgram();
    EXPECT_TRUE(desktop.systemMenu.empty());
}

TEST_F(DialogScene, SettingsAreLoadedBeforeTheLogHeaderIsWritten) {
    desktop.registry.setDword(kOptionKey, u"RegVersionNumber", 101);
    std::string logWhileWarning = "(no warning)";
    desktop.onMessageBox = [&](const FakeMessageBox&) { logWhileWarning = log(); };

    startProgram();

    EXPECT_EQ(logWhileWarning, "");
    EXPECT_EQ(log(), "Orvandel V1.04a(64bit) Windows V6.1.7601\r\n");
}

TEST_F(DialogScene, EscDoesNothing) {
    startProgram();
    press(kIdCancel);
    EXPECT_FALSE(desktop.endDialogResult.has_value());
    EXPECT_TRUE(desktop.messageBoxes.empty());
}

TEST_F(DialogScene, CloseBoxEndsTheDialogAsCancelled) {
    startProgram();
    EXPECT_TRUE(dlg->OnSysCommand(kScClose));
    EXPECT_EQ(desktop.endDialogResult, std::optional<int>(kIdCancel));
}

TEST_F(DialogScene, AboutItemRunsTheAboutBoxAndTheDialogStaysOpen) {
    startProgram();
    EXPECT_TRUE(dlg->OnSysCommand(kIdmAboutBox));
    EXPECT_EQ(desktop.aboutBoxRuns, 1);
    EXPECT_FALSE(desktop.endDialogResult.has_value());
}

TEST_F(DialogScene, OtherSystemCommandsGetTheDefaultProcessing) {
    startProgram();
    EXPECT_FALSE(dlg->OnSysCommand(kScMinimize));
    EXPECT_EQ(desktop.aboutBoxRuns, 0);
    EXPECT_FALSE(desktop.endDialogResult.has_value());
}

struct IconCase {
    const char* name;
    Rect client;
    Size icon;
    Point at;
};

class MinimisedPaintTable : public DialogScene, public ::testing::WithParamInterface<IconCase> {};

TEST_P(MinimisedPaintTable, DrawsTheIconCentredInTheClientArea) {
    const IconCase& c = GetParam();
    startProgram();
    desktop.minimize(dialog);
    desktop.clientRect = c.client;
    desktop.iconSize = c.icon;
    const WString slotBefore = desktop.controlText(kIdSlotNumberEdit);

    dlg->OnPaint();

    ASSERT_EQ(desktop.iconPaints.size(), 1u);
    EXPECT_EQ(desktop.iconPaints[0].icon, desktop.appIcon);
    EXPECT_EQ(desktop.iconPaints[0].at, c.at)
        << "got (" << desktop.iconPaints[0].at.x << "," << desktop.iconPaints[0].at.y << ")";
    EXPECT_EQ(desktop.controlText(kIdSlotNumberEdit), slotBefore) << "nothing else is painted";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MinimisedPaintTable,
    ::testing::Values(IconCase{"Larger", {0, 0, 160, 28}, {32, 32}, {64, -1}},
                      IconCase{"OddDifference", {0, 0, 37, 31}, {32, 32}, {3, 0}},
                      IconCase{"Exact", {0, 0, 32, 32}, {32, 32}, {0, 0}},
                      IconCase{"NoClientArea", {0, 0, 0, 0}, {32, 32}, {-15, -15}},
                      IconCase{"SmallIcon", {0, 0, 100, 51}, {16, 16}, {42, 18}}),
    [](const ::testing::TestParamInfo<IconCase>& info) { return info.param.name; });

TEST_F(DialogScene, PaintShowsTheSelectedSlot) {
    startProgram();

    dlg->OnPaint();
    EXPECT_EQ(U8(desktop.controlText(kIdSlotNumberEdit)), "#1");

    press(kIdSlot7Button);
    dlg->OnPaint();
    EXPECT_EQ(U8(desktop.controlText(kIdSlotNumberEdit)), "#7");
    EXPECT_TRUE(desktop.iconPaints.empty());
}

TEST_F(DialogScene, DestroySavesTheSettings) {
    startProgram();
    desktop.setCheck(kIdNoAutoRestore, 1);

    dlg->OnDestroy();

    EXPECT_EQ(desktop.registry.dword(kCheckboxKey, u"DisableAutoRestore"), 1);
    EXPECT_EQ(desktop.registry.dword(kOptionKey, u"RegVersionNumber"), 102);
}

TEST_F(DialogScene, SessionEndSavesOnceAndTheLaterDestroyDoesNotSaveAgain) {
    startProgram();
    desktop.setCheck(kIdNoAutoRestore, 1);

    dlg->OnEndSession(true);
    EXPECT_EQ(desktop.registry.dword(kCheckboxKey, u"DisableAutoRestore"), 1);

    // Another copy of the program writes its settings meanwhile.
    desktop.registry.setDword(kCheckboxKey, u"DisableAutoRestore", 0);
    desktop.setCheck(kIdNoAutoRestore, 1);
    dlg->OnDestroy();
    EXPECT_EQ(desktop.registry.dword(kCheckboxKey, u"DisableAutoRestore"), 0);
}

TEST_F(DialogScene, SessionEndThatWasCancelledSavesNothing) {
    startProgram();

    dlg->OnEndSession(false);

    EXPECT_EQ(desktop.registry.dword(kCheckboxKey, u"LOCKWS"), std::nullopt);
    EXPECT_EQ(desktop.registry.dword(kOptionKey, u"RegVersionNumber"), std::nullopt);

    dlg->OnDestroy();
    EXPECT_EQ(desktop.registry.dword(kOptionKey, u"RegVersionNumber"), 102);
}

TEST_F(DialogScene, AfterTheProfileWasDeletedTheEndSavesNothing) {
    startProgram();
    press(kIdDeleteRegistryButton);
    ASSERT_TRUE(dlg->RegistryDeleted());

    dlg->OnDestroy();

    EXPECT_EQ(desktop.registry.dword(kCheckboxKey, u"LOCKWS"), std::nullopt);
    EXPECT_EQ(desktop.registry.dword(kOptionKey, u"RegVersionNumber"), std::nullopt);
}

TEST_F(DialogScene, CommandsArrivingWhileABoxIsOpenDoTheirWorkWithoutASecondBox) {
    desktop.addMonitor(kFullHd);
    const WndHandle editor = desktop.addWindow(u"Editor", u"Edit", Rect{0, 0, 400, 300});
    startProgram();
    int nested = 0;
    desktop.onMessageBox = [&](const FakeMessageBox&) {
        // What another program posts meanwhile: a flood of restores, then a capture and a
        // restore that has something to do.
        for (int i = 0; i < 1000; ++i) press(kIdRestoreButton);
        if (nested++ > 0) return;
        press(kIdCaptureButton);
        desktop.moveWindow(editor, Rect{500, 500, 900, 800});
        press(kIdRestoreButton);
    };

    press(kIdRestoreButton);

    EXPECT_EQ(messageTexts(), std::vector<std::string>{"位置が登録されていません"});
    EXPECT_EQ(desktop.currentWindowRect(editor), (Rect{0, 0, 400, 300}))
        << "the restore inside the box still placed the window";
    desktop.onMessageBox = nullptr;
    press(kIdCaptureButton);
    desktop.messageBoxes.clear();
    desktop.removeMonitor(desktop.monitors().front().handle);
    desktop.addMonitor(Rect{0, 0, 1280, 1024});
    press(kIdRestoreButton);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"ディスプレー構成が一致しません"})
        << "once the box is closed, the next one opens again";
}

}  // namespace
}  // namespace orv::test
