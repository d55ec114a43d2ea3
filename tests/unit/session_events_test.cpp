// Lock and unlock, the monitor-off command and its timer.
#include "common/timer_ids.h"
#include "unit/scene.h"

namespace orv::test {
namespace {

class SessionScene : public Scene {
  protected:
    void SetUp() override {
        desktop.addMonitor(kFullHd);
        editor = desktop.addWindow(u"メモ帳", u"Notepad", Rect{100, 100, 700, 500});
        startProgram();
    }

    // The user drags the editor away while the session is locked.
    void moveEditorAway() { desktop.moveWindow(editor, Rect{900, 600, 1500, 1000}); }
    Rect editorRect() const { return desktop.currentWindowRect(editor); }

    WndHandle editor = 0;
};

struct UnlockCase {
    const char* what;
    unsigned longWaitBox;  // 1009
    std::vector<unsigned> waits;
    std::uint64_t restoreStartsAfterMs;
};

class UnlockWaits : public SessionScene, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockWaits, LockCapturesAndUnlockRestoresAfterTheWaits) {
    const UnlockCase& c = GetParam();
    desktop.setCheck(kIdUnlockWaitLong, c.longWaitBox);
    dlg->OnSessionChange(kWtsSessionLock);
    moveEditorAway();
    // The restore's window walk may start only when the waits are over.
    const std::uint64_t before = desktop.clock.now();
    std::uint64_t walkStartedAt = 0;
    desktop.onListWindows = [&] {
        if (walkStartedAt == 0) walkStartedAt = desktop.clock.now();
    };

    dlg->OnSessionChange(kWtsSessionUnlock);

    EXPECT_EQ(desktop.clock.waits(), c.waits) << c.what;
    EXPECT_EQ(walkStartedAt - before, c.restoreStartsAfterMs) << c.what;
    EXPECT_EQ(editorRect(), (Rect{100, 100, 700, 500})) << c.what;
    EXPECT_TRUE(desktop.messageBoxes.empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Waits, UnlockWaits,
                         ::testing::Values(UnlockCase{"short wait", 0, {300}, 300},
                                           UnlockCase{"long wait", 1, {300, 4000}, 4300}));

TEST_F(SessionScene, NoAutoRestoreStopsBothHalves) {
    desktop.setCheck(kIdNoAutoRestore, 1);
    press(kIdCaptureButton);  // an earlier snapshot that an unlock would otherwise restore
    moveEditorAway();
    const std::string logBefore = log();

    dlg->OnSessionChange(kWtsSessionLock);
    dlg->OnSessionChange(kWtsSessionUnlock);

    EXPECT_TRUE(desktop.appliedPlacements().empty());
    EXPECT_TRUE(desktop.clock.waits().empty());
    EXPECT_EQ(log(), logBefore) << "the lock must not take a new snapshot";
    EXPECT_EQ(editorRect(), (Rect{900, 600, 1500, 1000}));
}

TEST_F(SessionScene, UnlockWithoutSnapshotReportsItAfterTheWait) {
    dlg->OnSessionChange(kWtsSessionUnlock);
    EXPECT_EQ(desktop.clock.waits(), std::vector<unsigned>({300}));
    EXPECT_EQ(messageTexts(), std::vector<std::string>({"位置が登録されていません"}));
}

TEST_F(SessionScene, OtherSessionCodesDoNothing) {
    for (unsigned code : {1u, 2u, 5u, 6u, 9u}) dlg->OnSessionChange(code);
    EXPECT_TRUE(dlg->Snapshot().Displays().empty());
    EXPECT_TRUE(desktop.clock.waits().empty());
    EXPECT_TRUE(desktop.messageBoxes.empty());
}

TEST_F(SessionScene, MonitorOffWithDefaultsCapturesLocksAndBroadcastsTwiceASecondApart) {
    press(kIdMonitorOffButton);

    EXPECT_EQ(desktop.monitorPowerOffs, 1);
    EXPECT_EQ(desktop.sessionLocks, 1);
    EXPECT_FALSE(dlg->Snapshot().Displays().empty()) << "the button takes a snapshot";
    ASSERT_TRUE(desktop.clock.isRunning(kMonitorOffTimerId));
    EXPECT_EQ(desktop.clock.timer(kMonitorOffTimerId)->periodMs, 1000u);
    EXPECT_NE(dlg->MonitorOffTimer(), 0u);

    EXPECT_TRUE(desktop.clock.advance(999).empty());
    const std::vector<unsigned> fired = desktop.clock.advance(1);
    ASSERT_EQ(fired, std::vector<unsigned>({kMonitorOffTimerId}));
    dlg->OnTimer(kMonitorOffTimerId);

    EXPECT_EQ(desktop.monitorPowerOffs, 2);
    EXPECT_FALSE(desktop.clock.isRunning(kMonitorOffTimerId))
        << "the timer stops at its first tick";
    EXPECT_EQ(dlg->MonitorOffTimer(), 0u);
    EXPECT_TRUE(desktop.clock.advance(5000).empty());
}

struct MonitorOffCase {
    unsigned lockBox;       // 1004
    unsigned noCaptureBox;  // 1005
    bool expectCapture;
    int expectLocks;
};

class MonitorOffBoxes : public SessionScene,
                        public ::testing::WithParamInterface<MonitorOffCase> {};

TEST_P(MonitorOffBoxes, EachBoxGovernsItsOwnStep) {
    const MonitorOffCase c = GetParam();
    desktop.setCheck(kIdLockOnMonitorOff, c.lockBox);
    desktop.setCheck(kIdNoCaptureOnMonitorOff, c.noCaptureBox);

    press(kIdMonitorOffButton);

    EXPECT_EQ(!dlg->Snapshot().Displays().empty(), c.expectCapture);
    EXPECT_EQ(desktop.sessionLocks, c.expectLocks);
    EXPECT_EQ(desktop.monitorPowerOffs, 1);
    EXPECT_TRUE(desktop.clock.isRunning(kMonitorOffTimerId));
}

INSTANTIATE_TEST_SUITE_P(Boxes, MonitorOffBoxes,
                         ::testing::Values(MonitorOffCase{1, 0, true, 1},
                                           MonitorOffCase{0, 0, true, 0},
                                           MonitorOffCase{1, 1, false, 1},
                                           MonitorOffCase{0, 1, false, 0}));

TEST_F(SessionScene, NoCaptureOnMonitorOffLeavesTheLockSnapshotAlone) {
    desktop.setCheck(kIdNoCaptureOnMonitorOff, 1);
    press(kIdMonitorOffButton);
    EXPECT_TRUE(dlg->Snapshot().Displays().empty());
    // The lock that the button causes still takes its snapshot.
    dlg->OnSessionChange(kWtsSessionLock);
    EXPECT_FALSE(dlg->Snapshot().Displays().empty());
}

TEST_F(SessionScene, DestroyKillsTheRunningTimers) {
    press(kIdMonitorOffButton);
    ASSERT_TRUE(desktop.clock.isRunning(kMonitorOffTimerId));
    dlg->OnDestroy();
    EXPECT_FALSE(desktop.clock.isRunning(kMonitorOffTimerId));
    EXPECT_EQ(desktop.clock.strayStops(), 0);
}

TEST_F(SessionScene, FailedTimerStartIsSilent) {
    desktop.clock.failStarts(true);
    press(kIdMonitorOffButton);
    EXPECT_EQ(dlg->MonitorOffTimer(), 0u);
    dlg->OnDestroy();
    EXPECT_EQ(desktop.clock.strayStops(), 0) << "a timer that never started is not stopped";
}

}  // namespace
}  // namespace orv::test
