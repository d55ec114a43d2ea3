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

// Taking the list of every top-level window grows with the desktop: the messages get their turn
// while it is taken, before the walk looks at the first window.
TEST_F(SliceScene, TheListOfTopLevelWindowsIsTakenInSteps) {
    constexpr int kHidden = 3000;
    for (int i = 0; i < kHidden; ++i) {
        desktop.setVisible(desktop.addWindow(u"", u"Hidden", Rect{0, 0, 10, 10}), false);
    }
    int breaksBeforeTheFirstLook = -1;
    desktop.onWindowExamined = [&](WndHandle) {
        if (breaksBeforeTheFirstLook < 0) breaksBeforeTheFirstLook = breaks;
    };
    desktop.onPendingMessages = [this] { ++breaks; };
    press(kIdCaptureButton);
    EXPECT_GE(breaksBeforeTheFirstLook,
              (kHidden + kWindows) / static_cast<int>(CWorkSlices::kStepsPerSlice) - 1)
        << "the list of " << kHidden + kWindows << " windows was taken in one piece";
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

// What the user sees, in order, while the work runs in slices and a second command comes in its
// first break: placements (counted in runs), message boxes, the log pane reset, the slot written.
class Transcript {
  public:
    explicit Transcript(FakeDesktop& desktop) : m_desktop(desktop) {}
    void Note(const std::string& event) {
        Poll();
        Add(event);
    }
    // The slot's first write and the log resets seen since the last look: a look comes at every
    // event and every break of the work, and a write of the slot ends a store, so it comes
    // before a reset seen in the same look.
    void Poll() {
        const bool slot = m_desktop.registry.dword(SlotKey(1), u"count").has_value();
        if (slot && !m_slot) Add("slot");
        m_slot = slot;
        const FakeControl* pane = m_desktop.control(kIdLogEdit);
        for (; pane != nullptr && m_resets < pane->setTextCount; ++m_resets) Add("reset");
    }
    std::string Text() {
        Poll();
        std::string text;
        for (const auto& [event, times] : m_events) {
            if (!text.empty()) text += ", ";
            text += times > 1 ? event + " x" + std::to_string(times) : event;
        }
        return text;
    }
    void StartFromHere() {
        m_events.clear();
        const FakeControl* pane = m_desktop.control(kIdLogEdit);
        m_resets = pane != nullptr ? pane->setTextCount : 0;
        m_slot = m_desktop.registry.dword(SlotKey(1), u"count").has_value();
    }

  private:
    void Add(const std::string& event) {
        if (!m_events.empty() && m_events.back().first == event) {
            ++m_events.back().second;
        } else {
            m_events.emplace_back(event, 1);
        }
    }
    FakeDesktop& m_desktop;
    std::vector<std::pair<std::string, int>> m_events;
    int m_resets = 0;
    bool m_slot = false;
};

class OrderTable;

struct OrderCase {
    const char* name;
    // Before the first command: the scene as the row needs it.
    std::function<void(OrderTable&)> prepare;
    int first;   // pressed
    int second;  // pressed in the first break of the first one's work
    const char* expected;
};
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class OrderTable : public SliceScene, public ::testing::WithParamInterface<OrderCase> {
  public:
    void Capture() { press(kIdCaptureButton); }
    void Store() { press(kIdStoreArrangementButton); }
    void MoveAllAway() { moveAllAway(); }
    void RecordWithAnotherMonitorCount() {
        press(kIdStoreArrangementButton);
        desktop.registry.setDword(SlotKey(1), u"DisplayCount", 2);
    }
};

TEST_P(OrderTable, WhatTheUserSeesComesInTheOrderOfTheCommands) {
    const OrderCase& c = GetParam();
    c.prepare(*this);
    Transcript transcript(desktop);
    transcript.StartFromHere();
    desktop.onPlacement = [&](WndHandle) { transcript.Note("place"); };
    desktop.onMessageBox = [&](const FakeMessageBox& box) {
        transcript.Note("box " + U8(box.text));
    };
    desktop.onPendingMessages = [&] {
        transcript.Poll();
        if (++breaks == 1) press(c.second);
    };

    press(c.first);

    EXPECT_EQ(transcript.Text(), c.expected) << c.name;
    EXPECT_GT(breaks, 0) << c.name << ": no break, nothing to show";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OrderTable,
    ::testing::Values(
        // The restore places the 300 windows and the dialog; the capture resets the log after.
        OrderCase{"RestoreThenCapture",
                  [](OrderTable& t) {
                      t.Capture();
                      t.MoveAllAway();
                  },
                  kIdRestoreButton, kIdCaptureButton, "place x301, reset"},
        // The store writes the slot (its log reset finds the pane at its header and keeps it);
        // the apply comes after, resets the log with its own capture and places the windows.
        OrderCase{"StoreThenApply", [](OrderTable& t) { t.MoveAllAway(); },
                  kIdStoreArrangementButton, kIdApplyArrangementButton, "slot, reset, place x301"},
        // The apply is refused for its monitors: its box comes before the restore pressed in
        // its capture.
        OrderCase{"RefusedApplyThenRestore",
                  [](OrderTable& t) {
                      t.Capture();
                      t.RecordWithAnotherMonitorCount();
                      t.MoveAllAway();
                  },
                  kIdApplyArrangementButton, kIdRestoreButton,
                  "reset, box ディスプレーの数が一致しません, place x301"},
        // A capture pressed during the store's walk resets the log once the slot is written.
        OrderCase{"StoreThenCapture", [](OrderTable&) {}, kIdStoreArrangementButton,
                  kIdCaptureButton, "slot, reset"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::test
