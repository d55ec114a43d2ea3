// The restore when the monitors come back: signals that only have the layout read, two reads
// of the layout a second apart, once per return, nothing while locked, nothing with the option
// off; and the restore that stops when the layout changes while its windows are being placed.
#include <set>

#include "common/timer_ids.h"
#include "unit/return_scene.h"

namespace orv::test {
namespace {

TEST_F(ReturnScene, AReturnWithinTheSettleTimeIsRestoredOnceTheLayoutIsQuietAndReadTwice) {
    startWithOption(1);
    press(kIdCaptureButton);
    leftShrinks();
    runFor(1000);
    leftReturns();
    const std::uint64_t lastSignal = desktop.clock.now();

    runFor(kReadMs + kSettleMs + kConfirmMs - 10);
    EXPECT_TRUE(placedAt.empty()) << "nothing may move before the second read";
    runFor(6000);

    EXPECT_TRUE(leftWindowsHome()) << "mail at " << DescribeRect(desktop.currentWindowRect(mail));
    ASSERT_EQ(restoresAt.size(), 1u) << "one restore";
    EXPECT_EQ(restoresAt.front() - lastSignal, kReadMs + kSettleMs + kConfirmMs);
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    EXPECT_TRUE(logHas("ディスプレー構成復帰確認(1回目) 一致\r\n")) << log();
    EXPECT_TRUE(logHas("ディスプレー構成復帰確認(2回目) 一致\r\n")) << log();
    EXPECT_TRUE(
        logHas("ディスプレー構成復帰 再配置 4 件 モニター 3 台: (0,0)-(1920,1080) "
               "(-1280,0)-(0,1024) (448,-768)-(1472,0)\r\n"))
        << log();
}

TEST_F(ReturnScene, AMonitorFlappingFasterThanTheSettleTimeIsRestoredOnceAtTheEnd) {
    startWithOption(1);
    press(kIdCaptureButton);
    for (int flap = 0; flap < 4; ++flap) {
        leftShrinks();
        runFor(400);
        leftReturns();
        runFor(400);
    }
    const std::uint64_t lastSignal = desktop.clock.now() - 400;

    runFor(10000);

    EXPECT_TRUE(leftWindowsHome());
    ASSERT_EQ(restoresAt.size(), 1u) << "restored once";
    EXPECT_EQ(restoresAt.front() - lastSignal, kReadMs + kSettleMs + kConfirmMs);
    EXPECT_EQ(countInLog("ディスプレー構成変化通知\r\n"), 8u) << log();
    EXPECT_TRUE(desktop.messageBoxes.empty());
}

struct DifferentCase {
    const char* what;
    Rect leftAtTheFirstRead;
    Rect leftAtTheSecondRead;  // changed without a signal between the reads
};
void PrintTo(const DifferentCase& c, std::ostream* os) {
    *os << c.what;
}

class DifferentLayout : public ReturnScene, public ::testing::WithParamInterface<DifferentCase> {};

TEST_P(DifferentLayout, NothingMovesAndNoBoxAppears) {
    const DifferentCase& c = GetParam();
    startWithOption(1);
    press(kIdCaptureButton);
    leftShrinks();
    runFor(500);
    leftReturns(c.leftAtTheFirstRead);
    runFor(kReadMs + kSettleMs + 10);
    desktop.setMonitorRect(left, c.leftAtTheSecondRead);
    runFor(6000);

    EXPECT_TRUE(placedAt.empty()) << c.what;
    EXPECT_EQ(desktop.currentWindowRect(mail), (Rect{100, 100, 500, 400})) << c.what;
    EXPECT_TRUE(desktop.messageBoxes.empty()) << c.what;
    EXPECT_TRUE(logHas("不一致\r\n")) << c.what << "\n" << log();
    EXPECT_FALSE(desktop.clock.isRunning(kDisplayReturnTimerId)) << "the next signal re-arms";
}

INSTANTIATE_TEST_SUITE_P(
    Returns, DifferentLayout,
    ::testing::Values(DifferentCase{"another size", kLeftOtherSize, kLeftOtherSize},
                      DifferentCase{"the captured one, then another", kLeft, kLeftOtherSize},
                      DifferentCase{"another, then the captured one", kLeftOtherSize, kLeft}));

TEST_F(ReturnScene, AReturnWhileLockedWaitsForTheUnlockWhichRestoresOnce) {
    startWithOption(1);
    dlg->OnSessionChange(kWtsSessionLock);  // the lock takes the snapshot
    leftShrinks();
    runFor(1000);
    leftReturns();
    runFor(10000);
    EXPECT_TRUE(placedAt.empty()) << "nothing is restored while locked";
    EXPECT_TRUE(logHas("ロック中のため再配置しません")) << log();

    dlg->OnSessionChange(kWtsSessionUnlock);
    EXPECT_TRUE(leftWindowsHome()) << "the unlock's own restore";
    EXPECT_EQ(restoresAt.size(), 1u);
    runFor(10000);

    EXPECT_EQ(restoresAt.size(), 1u) << "the return does not restore the same return again";
    EXPECT_TRUE(logHas("ディスプレー構成復帰確認(1回目) 一致 再配置済み\r\n")) << log();
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
}

TEST_F(ReturnScene, AnUnlockBeforeTheMonitorIsBackShowsNoBoxAndTheReturnRestores) {
    startWithOption(1);
    dlg->OnSessionChange(kWtsSessionLock);
    leftShrinks();
    dlg->OnSessionChange(kWtsSessionUnlock);
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    EXPECT_TRUE(placedAt.empty());
    EXPECT_TRUE(logHas("ディスプレー構成が一致しません 復帰を待ちます\r\n")) << log();
    runFor(6000);
    EXPECT_TRUE(placedAt.empty()) << "the left monitor is not back yet";

    leftReturns();
    runFor(6000);

    EXPECT_TRUE(leftWindowsHome());
    EXPECT_EQ(restoresAt.size(), 1u);
    EXPECT_TRUE(desktop.messageBoxes.empty());
}

TEST_F(ReturnScene, WithTheOptionOffNothingIsAutomaticAndTheUnlockShowsItsBox) {
    startWithOption(0);
    press(kIdCaptureButton);
    leftShrinks();
    runFor(1000);
    leftReturns();
    dlg->OnSettingChange(0x002F);
    dlg->OnDeviceChange(0x0007);
    runFor(10000);
    EXPECT_TRUE(placedAt.empty());
    EXPECT_FALSE(desktop.clock.isRunning(kDisplayReturnTimerId));
    EXPECT_EQ(desktop.clock.timer(kDisplayReturnTimerId), nullptr) << "never started";

    dlg->OnSessionChange(kWtsSessionLock);
    leftShrinks();
    dlg->OnSessionChange(kWtsSessionUnlock);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"ディスプレー構成が一致しません"});
    EXPECT_EQ(desktop.clock.waits(), std::vector<unsigned>{300});
    leftReturns();
    runFor(10000);
    EXPECT_TRUE(placedAt.empty());
}

TEST_F(ReturnScene, AWindowMovedAfterTheRestoreStaysUntilTheLayoutLeavesAndReturnsAgain) {
    startWithOption(1);
    press(kIdCaptureButton);
    leftShrinks();
    runFor(500);
    leftReturns();
    runFor(kReadMs + kSettleMs + kConfirmMs + 100);
    ASSERT_TRUE(leftWindowsHome());
    const Rect moved{-1000, 50, -400, 450};
    desktop.moveWindow(mail, moved);

    // Signals that change nothing: a work area, a device.
    dlg->OnSettingChange(0x002F);
    runFor(500);
    dlg->OnDeviceChange(0x0007);
    runFor(10000);
    EXPECT_EQ(desktop.currentWindowRect(mail), moved);
    EXPECT_EQ(restoresAt.size(), 1u);

    leftShrinks();
    runFor(500);
    leftReturns();
    runFor(10000);
    EXPECT_TRUE(leftWindowsHome()) << "a new return restores again";
    EXPECT_EQ(restoresAt.size(), 2u);
}

TEST_F(ReturnScene, AMissingLastMonitorIsNoReturnThoughTheRestoreWouldAcceptIt) {
    const WndHandle onTop = desktop.addWindow(u"Top", u"Plain", Rect{500, -700, 900, -400});
    startWithOption(1);
    press(kIdCaptureButton);
    desktop.removeMonitor(desktop.monitors().back().handle);
    desktop.moveWindow(onTop, Rect{500, 100, 900, 400});
    dlg->OnDisplayChange();
    runFor(10000);
    EXPECT_TRUE(placedAt.empty()) << "the windows of the top monitor would go onto no monitor";
    EXPECT_TRUE(logHas("ディスプレー構成復帰確認(1回目) 記憶した構成 1 件のどれとも不一致\r\n"))
        << log();
}

TEST_F(ReturnScene, WithoutASnapshotSignalsDoNothing) {
    startWithOption(1);
    leftShrinks();
    leftReturns();
    dlg->OnSettingChange(0x002F);
    runFor(10000);
    EXPECT_EQ(desktop.clock.timer(kDisplayReturnTimerId), nullptr);
    EXPECT_TRUE(placedAt.empty());
    EXPECT_TRUE(desktop.messageBoxes.empty());
}

struct SignalCase {
    const char* what;
    std::function<void(COrvandelDlg&)> send;
    bool arms;
};
void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.what;
}

class Signals : public ReturnScene, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(Signals, OnlyTheDisplaySignalsHaveTheLayoutRead) {
    const SignalCase& c = GetParam();
    startWithOption(1);
    press(kIdCaptureButton);
    desktop.resetCallCounts();
    c.send(*dlg);
    EXPECT_EQ(desktop.clock.isRunning(kLayoutReadTimerId), c.arms) << c.what;
    EXPECT_EQ(desktop.callsOf(PlatformCall::kEnumerateMonitors), 0) << c.what << ": read later";
    runFor(kReadMs);
    EXPECT_EQ(desktop.callsOf(PlatformCall::kEnumerateMonitors), c.arms ? 1 : 0) << c.what;
    EXPECT_FALSE(desktop.clock.isRunning(kDisplayReturnTimerId))
        << c.what << ": the layout did not change, so nothing waits for it to settle";
    EXPECT_TRUE(placedAt.empty()) << c.what << ": nothing moves for a signal";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Signals,
    ::testing::Values(
        SignalCase{"WM_DISPLAYCHANGE", [](COrvandelDlg& d) { d.OnDisplayChange(); }, true},
        SignalCase{"SPI_SETWORKAREA", [](COrvandelDlg& d) { d.OnSettingChange(0x002F); }, true},
        SignalCase{"DBT_DEVNODES_CHANGED", [](COrvandelDlg& d) { d.OnDeviceChange(7); }, true},
        SignalCase{"another setting", [](COrvandelDlg& d) { d.OnSettingChange(0x0014); }, false},
        SignalCase{"another device event", [](COrvandelDlg& d) { d.OnDeviceChange(0x8000); },
                   false}));

// A layout change in the middle of a restore: the windows that remain are not placed.
struct MidRunCase {
    const char* what;
    bool signalDispatched;  // the WM_DISPLAYCHANGE comes during a waiting placement
    int optionOn;
    size_t expectPlaced;
};
void PrintTo(const MidRunCase& c, std::ostream* os) {
    *os << c.what;
}

class MidRestore : public Scene, public ::testing::WithParamInterface<MidRunCase> {};

TEST_P(MidRestore, TheWindowsLeftAreNotPlacedAndTheTraceCountsThem) {
    const MidRunCase& c = GetParam();
    desktop.addMonitor(kPrimary);
    const MonitorHandle top = desktop.addMonitor(kTop);
    std::vector<WndHandle> windows;
    for (int i = 0; i < 60; ++i) {
        windows.push_back(
            desktop.addWindow(u"W" + DecimalText(i), u"Plain", Rect{500 + i, -700, 900 + i, -400}));
    }
    desktop.registry.setDword(kOptionKey, u"AutoRestoreOnDisplayReturn", c.optionOn);
    startProgram();
    press(kIdCaptureButton);
    for (WndHandle w : windows) desktop.moveWindow(w, Rect{100, 100, 500, 400});
    // Counted by window: a window sent back onto the top monitor is placed twice.
    std::set<WndHandle> placed;
    desktop.onPlacement = [&](WndHandle h) {
        if (!placed.insert(h).second || placed.size() != 10) return;
        desktop.removeMonitor(top);
        if (c.signalDispatched) dlg->OnDisplayChange();
    };

    press(kIdRestoreButton);

    EXPECT_EQ(placed.size(), c.expectPlaced) << c.what;
    const size_t left = 60 + 1 - c.expectPlaced;  // the dialog is captured too
    EXPECT_NE(log().find("配置中にディスプレー構成が変化しました 残り " + std::to_string(left) +
                         " 件は配置しません\r\n"),
              std::string::npos)
        << c.what << "\n"
        << log();
    EXPECT_EQ(desktop.clock.isRunning(kDisplayReturnTimerId), c.optionOn == 1)
        << c.what << ": the return takes over when it is on";
    EXPECT_TRUE(desktop.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, MidRestore,
                         ::testing::Values(MidRunCase{"signal dispatched, option off", true, 0, 10},
                                           MidRunCase{"signal dispatched, option on", true, 1, 10},
                                           MidRunCase{"no signal: the check between batches", false,
                                                      0, 16}));

}  // namespace
}  // namespace orv::test
