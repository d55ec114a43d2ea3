// Long work lets the dialog's messages through between its steps, and whatever such a message
// would start waits its turn: a command, a second press of the same button, the close box, a
// lock, a timer's tick. Every observable order (the log, the boxes, the placements, the slot's
// writes) stays as if the work were one piece.
#include <functional>
#include <ostream>

#include "common/timer_ids.h"
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

constexpr int kWindows = 300;
constexpr unsigned kScClose = 0xF060;

Rect Home(int i) {
    return Rect{10 + 3 * i, 10 + 2 * i, 410 + 3 * i, 310 + 2 * i};
}

class SliceScene : public SlotScene {
  protected:
    void SetUp() override {
        SlotScene::SetUp();
        for (int i = 0; i < kWindows; ++i) {
            windows.push_back(openNotepad(Home(i), u"文書" + DecimalText(i) + u" - メモ帳"));
        }
        startProgram();
    }

    // What a user or the system sends at the first break of the work that follows.
    void atTheFirstBreak(std::function<void()> send) {
        desktop.onPendingMessages = [this, send] {
            ++breaks;
            if (breaks == 1) send();
        };
    }

    void moveAllAway() {
        for (WndHandle h : windows) desktop.moveWindow(h, Rect{1200, 600, 1600, 900});
    }
    size_t windowsHome() const {
        size_t n = 0;
        for (int i = 0; i < kWindows; ++i) n += desktop.currentWindowRect(windows[i]) == Home(i);
        return n;
    }

    std::vector<WndHandle> windows;
    int breaks = 0;
};

TEST_F(SliceScene, TheDialogsMessagesGetTheirTurnDuringARestoreAndAnApply) {
    press(kIdCaptureButton);
    moveAllAway();
    desktop.onPendingMessages = [this] { ++breaks; };
    press(kIdRestoreButton);
    EXPECT_GE(breaks, kWindows / static_cast<int>(CWorkSlices::kStepsPerSlice))
        << "the restore of " << kWindows << " windows ran in one piece";
    EXPECT_EQ(windowsHome(), static_cast<size_t>(kWindows));

    breaks = 0;
    press(kIdStoreArrangementButton);
    EXPECT_GT(breaks, 0) << "the store ran in one piece";
    moveAllAway();
    breaks = 0;
    press(kIdApplyArrangementButton);
    EXPECT_GT(breaks, 0) << "the apply ran in one piece";
    EXPECT_EQ(windowsHome(), static_cast<size_t>(kWindows));
}

// A store pressed in the middle of a restore comes after it: every placement of the restore is
// made before the store writes the slot.
TEST_F(SliceScene, ACommandDuringARestoreWaitsForItsEnd) {
    press(kIdCaptureButton);
    moveAllAway();
    atTheFirstBreak([this] { press(kIdStoreArrangementButton); });
    bool storeBeforeAPlacement = false;
    desktop.onPlacement = [&](WndHandle) {
        if (desktop.registry.dword(SlotKey(1), u"count")) storeBeforeAPlacement = true;
    };

    press(kIdRestoreButton);

    EXPECT_FALSE(storeBeforeAPlacement) << "the store ran in the middle of the restore";
    EXPECT_EQ(windowsHome(), static_cast<size_t>(kWindows));
    EXPECT_EQ(storedValue(SlotKey(1), u"count"), std::to_string(kWindows + 1))
        << "the store came afterwards, with the windows at home";
    EXPECT_EQ(log().find("\r\n復活\r\n"), std::string::npos) << "the store's log is the last";
}

TEST_F(SliceScene, ASecondPressOfTheSameButtonDuringItsRunDoesNothingMore) {
    press(kIdCaptureButton);
    moveAllAway();
    press(kIdRestoreButton);
    const size_t oneRestore = desktop.appliedPlacements().size();
    desktop.clearAppliedPlacements();
    moveAllAway();
    atTheFirstBreak([this] { press(kIdRestoreButton); });

    press(kIdRestoreButton);

    EXPECT_EQ(desktop.appliedPlacements().size(), oneRestore);
}

// The close box in the middle of an apply: the apply ends, then the program.
TEST_F(SliceScene, TheCloseBoxDuringAnApplyLetsItEndThenEndsTheProgram) {
    press(kIdStoreArrangementButton);
    moveAllAway();
    atTheFirstBreak([this] { dlg->OnSysCommand(kScClose); });
    bool endedDuringTheApply = false;
    desktop.onPlacement = [&](WndHandle) {
        if (desktop.endDialogResult) endedDuringTheApply = true;
    };

    press(kIdApplyArrangementButton);

    EXPECT_FALSE(endedDuringTheApply);
    EXPECT_EQ(windowsHome(), static_cast<size_t>(kWindows));
    ASSERT_TRUE(desktop.endDialogResult.has_value()) << "the close box was lost";
    EXPECT_EQ(*desktop.endDialogResult, kIdCancel);
}

// A lock in the middle of a restore is captured once the restore is over: the snapshot holds
// the windows where the restore put them.
TEST_F(SliceScene, ALockDuringARestoreIsCapturedAfterIt) {
    press(kIdCaptureButton);
    moveAllAway();
    atTheFirstBreak([this] { dlg->OnSessionChange(kWtsSessionLock); });

    press(kIdRestoreButton);

    size_t capturedHome = 0;
    for (const WindowEntry& e : dlg->Snapshot().Windows()) {
        for (int i = 0; i < kWindows; ++i) {
            if (e.hWnd == windows[i] && e.windowRect == Home(i)) ++capturedHome;
        }
    }
    EXPECT_EQ(capturedHome, static_cast<size_t>(kWindows));
}

// The ticks of a timer that fall in a long apply come as one tick once it is over, as the system
// merges the ticks it could not deliver.
TEST_F(SliceScene, TimerTicksDuringTheWorkComeOnceAfterIt) {
    press(kIdStoreArrangementButton);
    moveAllAway();
    int grid = 0;
    atTheFirstBreak([&] {
        for (int i = 0; i < 5; ++i) dlg->OnTimer(kGridTimerId);
        ++grid;
    });
    desktop.resetCallCounts();
    press(kIdApplyArrangementButton);
    EXPECT_EQ(grid, 1);
    EXPECT_EQ(windowsHome(), static_cast<size_t>(kWindows));
    // Each tick of the grid timer looks at the right button: five ticks kept, one handled.
    EXPECT_EQ(desktop.callsOf(PlatformCall::kIsButtonDownAsync), 1);
}

}  // namespace
}  // namespace orv::test
