// Lock and unlock as the session notifications bring them, the folding panel, and the registry
// clean-up, seen from outside the real program.
#include <gtest/gtest.h>

#include "e2e_fixture.h"

namespace {

using e2e::Describe;
using e2e::SameRect;

constexpr int kNoAutoRestore = IDC_NO_AUTO_RESTORE;
constexpr int kUnlockWaitLong = IDC_UNLOCK_WAIT_LONG;
constexpr int kPanelButton = IDC_PANEL;
constexpr int kDeleteRegistry = IDC_DELETE_REGISTRY;
constexpr int kLogEdit = IDC_LOG;
constexpr int kMonitorOffButton = IDC_MONITOR_OFF;
// A check box whose state matters only in grid mode: clicking it (a posted message, handled
// after the messages posted before it) tells when the dialog has caught up.
constexpr int kSyncBox = IDC_DRAW_GRID_LINES;

const RECT kHome{120, 140, 520, 440};
const RECT kAway{700, 420, 1100, 720};

class SessionTest : public e2e::OrvandelTest {
  protected:
    // Posts a session change as the window system would deliver it.
    void Session(WPARAM code) {
        ASSERT_TRUE(::PostMessageW(m_app.Dialog(), WM_WTSSESSION_CHANGE, code, 0));
    }

    bool StandsAt(const RECT& rect) { return SameRect(e2e::RectOf(m_witness.Handle()), rect); }

    e2e::WitnessWindow m_witness{L"Orvandel session witness", kHome};
};

TEST_F(SessionTest, LockThenUnlockPutsTheMovedWindowBack) {
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(StandsAt(kHome)) << Describe(e2e::RectOf(m_witness.Handle()));

    Session(WTS_SESSION_LOCK);
    ASSERT_TRUE(m_app.ClickCheckBox(kSyncBox, BST_CHECKED)) << "the lock was not handled";
    ASSERT_TRUE(e2e::MoveWindowTo(m_witness.Handle(), kAway));
    Session(WTS_SESSION_UNLOCK);

    EXPECT_TRUE(e2e::WaitUntil([&] { return StandsAt(kHome); }, e2e::kActionTimeoutMs))
        << "expected " << Describe(kHome) << ", got " << Describe(e2e::RectOf(m_witness.Handle()));
}

TEST_F(SessionTest, NoAutoRestoreLeavesEverythingWhereItIs) {
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.ClickCheckBox(kNoAutoRestore, BST_CHECKED));
    // An earlier snapshot exists, so only the check box can keep the unlock from restoring.
    ASSERT_TRUE(m_app.Command(IDC_CAPTURE));

    ASSERT_TRUE(e2e::MoveWindowTo(m_witness.Handle(), kAway));
    Session(WTS_SESSION_LOCK);
    Session(WTS_SESSION_UNLOCK);
    ASSERT_TRUE(m_app.ClickCheckBox(kSyncBox, BST_CHECKED)) << "the unlock was not handled";
    // Leave the window system time to carry out a placement that would have been made.
    EXPECT_FALSE(e2e::WaitUntil([&] { return StandsAt(kHome); }, 1500))
        << "the window moved back although automatic restoring is off";
    EXPECT_TRUE(StandsAt(kAway)) << Describe(e2e::RectOf(m_witness.Handle()));
}

TEST_F(SessionTest, LongWaitKeepsTheWindowAwayForMoreThanFourSeconds) {
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.ClickCheckBox(kUnlockWaitLong, BST_CHECKED));
    Session(WTS_SESSION_LOCK);
    ASSERT_TRUE(m_app.ClickCheckBox(kSyncBox, BST_CHECKED)) << "the lock was not handled";
    ASSERT_TRUE(e2e::MoveWindowTo(m_witness.Handle(), kAway));

    const ULONGLONG unlockedAt = ::GetTickCount64();
    Session(WTS_SESSION_UNLOCK);
    // The dialog is blocked while it waits: within the first two seconds a message to it finds
    // no answer. (A message sent before it took the posted unlock may still be answered.)
    const bool blockedWhileWaiting = e2e::WaitUntil(
        [&] {
            DWORD_PTR ignored = 0;
            return ::SendMessageTimeoutW(m_app.Dialog(), WM_NULL, 0, 0, SMTO_BLOCK, 500,
                                         &ignored) == 0;
        },
        2000);
    EXPECT_TRUE(blockedWhileWaiting) << "the dialog answered all through the unlock wait";

    // Two seconds after the unlock the window is still away.
    while (::GetTickCount64() - unlockedAt < 2000) ::Sleep(50);
    EXPECT_TRUE(StandsAt(kAway)) << "restored too early: "
                                 << Describe(e2e::RectOf(m_witness.Handle()));

    // Five seconds after it the window is back.
    EXPECT_TRUE(e2e::WaitUntil([&] { return StandsAt(kHome); }, 3000 + e2e::kActionTimeoutMs))
        << "expected " << Describe(kHome) << ", got " << Describe(e2e::RectOf(m_witness.Handle()));
    const ULONGLONG restoredAfter = ::GetTickCount64() - unlockedAt;
    EXPECT_GE(restoredAfter, 4300u) << "restored after " << restoredAfter << " ms";
    printf("unlock with the long wait: window back after %llu ms\n",
           static_cast<unsigned long long>(restoredAfter));
}

TEST_F(SessionTest, MonitorOffCapturesAndBroadcastsThePowerOffTwiceASecondApart) {
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(StandsAt(kHome));
    const size_t before = e2e::MonitorPowerOffArrivals().size();

    // With the defaults the button captures and locks (the lock does nothing under Wine).
    ASSERT_TRUE(m_app.Command(kMonitorOffButton));
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::MonitorPowerOffArrivals().size() >= before + 2; },
                               e2e::kActionTimeoutMs))
        << "power-off broadcasts seen by the witness: "
        << e2e::MonitorPowerOffArrivals().size() - before;
    const std::vector<ULONGLONG> arrivals = e2e::MonitorPowerOffArrivals();
    const ULONGLONG apart = arrivals[before + 1] - arrivals[before];
    EXPECT_GE(apart, 900u) << "the second broadcast came " << apart << " ms after the first";
    EXPECT_LE(apart, 3000u) << "the second broadcast came " << apart << " ms after the first";
    printf("monitor off: second broadcast %llu ms after the first\n",
           static_cast<unsigned long long>(apart));
    // No third one: the timer stopped at its tick.
    ::Sleep(1500);
    EXPECT_EQ(e2e::MonitorPowerOffArrivals().size(), before + 2);

    // The button took a snapshot: a restore puts the moved witness back.
    ASSERT_TRUE(e2e::MoveWindowTo(m_witness.Handle(), kAway));
    ASSERT_TRUE(m_app.PostCommand(IDC_RESTORE));
    EXPECT_TRUE(e2e::WaitUntil([&] { return StandsAt(kHome); }, e2e::kActionTimeoutMs))
        << "expected " << Describe(kHome) << ", got " << Describe(e2e::RectOf(m_witness.Handle()));
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr);
}

class PanelTest : public SessionTest {
  protected:
    RECT ControlRect(int id) { return e2e::RectOf(m_app.Control(id)); }
    RECT DialogRect() { return e2e::RectOf(m_app.Dialog()); }
    bool Inside(const RECT& control) {
        const RECT window = DialogRect();
        return control.bottom <= window.bottom && control.right <= window.right;
    }
};

TEST_F(PanelTest, StartsCompactAndThePanelButtonStepsThroughTheLayouts) {
    ASSERT_NE(StartOrvandel(), nullptr);
    // The first repaint folds the dialog; wait for it.
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return DialogRect().bottom == ControlRect(kPanelButton).bottom + 10; },
                       e2e::kActionTimeoutMs))
        << "compact: dialog " << Describe(DialogRect()) << ", 1008 "
        << Describe(ControlRect(kPanelButton));
    EXPECT_EQ(DialogRect().right, ControlRect(kMonitorOffButton).right + 10);
    EXPECT_EQ(e2e::Utf8(e2e::WindowText(m_app.Control(kPanelButton))), "↓");
    EXPECT_FALSE(Inside(ControlRect(kLogEdit)));

    ASSERT_TRUE(m_app.Command(kPanelButton));
    EXPECT_EQ(DialogRect().bottom, ControlRect(kDeleteRegistry).top - 1)
        << "settings: " << Describe(DialogRect());
    EXPECT_EQ(DialogRect().right, ControlRect(kLogEdit).right + 10);
    EXPECT_EQ(e2e::Utf8(e2e::WindowText(m_app.Control(kPanelButton))), "↓");
    EXPECT_FALSE(Inside(ControlRect(kLogEdit)));
    EXPECT_FALSE(Inside(ControlRect(kDeleteRegistry)));

    ASSERT_TRUE(m_app.Command(kPanelButton));
    EXPECT_EQ(DialogRect().bottom, ControlRect(kLogEdit).bottom + 10)
        << "full: " << Describe(DialogRect());
    EXPECT_EQ(e2e::Utf8(e2e::WindowText(m_app.Control(kPanelButton))), "↑");
    EXPECT_TRUE(Inside(ControlRect(kLogEdit)));
    EXPECT_TRUE(Inside(ControlRect(kDeleteRegistry)));

    ASSERT_TRUE(m_app.Command(kPanelButton));
    EXPECT_EQ(DialogRect().bottom, ControlRect(kPanelButton).bottom + 10)
        << "compact again: " << Describe(DialogRect());
    EXPECT_FALSE(Inside(ControlRect(kLogEdit)));
}

TEST_F(SessionTest, CleanUpThenCloseLeavesNoProfileAndTheNextStartShowsTheDefaults) {
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.ClickCheckBox(kUnlockWaitLong, BST_CHECKED));
    ASSERT_TRUE(m_app.Command(kDeleteRegistry));
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr);
    const std::string log = e2e::Utf8(e2e::WindowText(m_app.Control(kLogEdit)));
    EXPECT_NE(log.find("\r\nレジストリー削除が完了しました。そのまま終了して下さい。\r\n"),
              std::string::npos)
        << log;

    ASSERT_TRUE(::PostMessageW(m_app.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0));
    ASSERT_TRUE(m_app.Process().WaitForExit(e2e::kActionTimeoutMs));
    HKEY key = nullptr;
    const LONG opened = ::RegOpenKeyExW(HKEY_CURRENT_USER, e2e::kProfileKey, 0, KEY_READ, &key);
    if (opened == ERROR_SUCCESS) ::RegCloseKey(key);
    EXPECT_EQ(opened, ERROR_FILE_NOT_FOUND) << "the profile key is still there";

    HWND dialog = StartOrvandel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(e2e::FindMessageBox(dialog), nullptr) << "no version warning after a clean-up";
    EXPECT_EQ(e2e::CheckState(dialog, kUnlockWaitLong), BST_UNCHECKED);
    EXPECT_EQ(e2e::CheckState(dialog, IDC_LOCK_ON_OFF), BST_CHECKED);
}

}  // namespace
