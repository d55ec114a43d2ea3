// The return of the monitors on three monitors under Wine: windows captured on the left monitor,
// the left monitor shrinks and its windows go onto the primary as Windows would move them, the
// layout comes back. With "AutoRestoreOnDisplayReturn" on, the windows come home by themselves,
// with no click and no box; with it off they stay where they were moved. The same when the
// session is locked on the smaller layout (the lock's capture keeps that layout's snapshot) and
// unlocked once the monitors are back: home after the unlock, nothing moved while locked.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "monitors_support.h"

namespace {

using e2e::Describe;
using e2e::SameRect;
using e2e::Utf8;

constexpr DWORD kSettleMs = 2000;
// The settle time, the second read a second later, the restore: within the settle time + 2 s.
constexpr DWORD kReturnBoundMs = kSettleMs + 2000;

const RECT kSmallerLeft{-1024, 0, 0, 768};
const RECT kFirstHome{-1100, 200, -700, 500};
const RECT kSecondHome{-600, 600, -200, 950};  // beyond the smaller monitor's edge
const RECT kFirstMoved{200, 200, 600, 500};
const RECT kSecondMoved{700, 300, 1100, 650};

// The settle time, the second read a second later and half a second more: this long after the
// monitors came back, a return would have restored, were the session not locked.
constexpr DWORD kLockedWatchMs = kSettleMs + 1000 + 500;

class DisplayReturnMonitorsTest : public e2e::MonitorsTest {
  protected:
    // Captures two windows on the left monitor, shrinks it and moves them onto the primary.
    // False when the scene could not be set up.
    bool CaptureAndShrink(DWORD optionOn) {
        EXPECT_TRUE(
            e2e::WriteProfileDword(L"OptionParams", L"AutoRestoreOnDisplayReturn", optionOn));
        EXPECT_TRUE(e2e::WriteProfileDword(L"OptionParams", L"DisplayReturnSettleMs", kSettleMs));
        if (first.Handle() == nullptr || second.Handle() == nullptr) return false;
        if (StartOrvandel() == nullptr) return false;
        if (!m_app.Command(IDC_CAPTURE)) return false;

        EXPECT_TRUE(UseLayout(e2e::kLeftSmallerHeads,
                              {e2e::kPrimaryMonitor, kSmallerLeft, e2e::kTopMonitor}))
            << "the layout could not be changed while Wine runs";
        EXPECT_TRUE(e2e::MoveWindowTo(first.Handle(), kFirstMoved));
        EXPECT_TRUE(e2e::MoveWindowTo(second.Handle(), kSecondMoved));
        return !HasFailure();
    }

    // The three monitors back: true once this process sees them. The reset waits until every
    // window answered WM_DISPLAYCHANGE: the last signal is behind us then.
    bool ThreeMonitorsBack() {
        const bool back = e2e::ChangeLayout(e2e::kThreeHeads, e2e::ThreeMonitors());
        EXPECT_TRUE(back) << "the three monitors did not come back";
        return back;
    }

    bool BothAt(const RECT& firstRect, const RECT& secondRect) const {
        return SameRect(e2e::RectOf(first.Handle()), firstRect) &&
               SameRect(e2e::RectOf(second.Handle()), secondRect);
    }

    // The time from since until both windows stand home again, or -1 after timeoutMs.
    long MsUntilHome(ULONGLONG since, DWORD timeoutMs) const {
        const bool home =
            e2e::WaitUntil([&] { return BothAt(kFirstHome, kSecondHome); }, timeoutMs);
        return home ? static_cast<long>(::GetTickCount64() - since) : -1;
    }

    std::string Where() const {
        return "first at " + Describe(e2e::RectOf(first.Handle())) + ", second at " +
               Describe(e2e::RectOf(second.Handle()));
    }

    // The whole return: the layout changes and comes back; the time since then until both
    // stand home again, -1 when they did not, -2 when the scene could not be set up.
    long RunReturn(DWORD optionOn) {
        if (!CaptureAndShrink(optionOn)) return -2;
        ThreeMonitorsBack();
        return MsUntilHome(::GetTickCount64(), kReturnBoundMs + 1000);
    }

    // Posts a session change as the window system would deliver it.
    bool Session(WPARAM code) {
        return ::PostMessageW(m_app.Dialog(), WM_WTSSESSION_CHANGE, code, 0) != FALSE;
    }

    e2e::WitnessWindow first{L"Orvandel return first", kFirstHome};
    e2e::WitnessWindow second{L"Orvandel return second", kSecondHome};
};

TEST_F(DisplayReturnMonitorsTest, WindowsComeHomeWhenTheLayoutReturnsWithNoClickAndNoBox) {
    const long ms = RunReturn(1);
    ASSERT_NE(ms, -2) << "the scene could not be set up";
    std::printf("windows home %ld ms after the layout came back (settle time %lu ms)\n", ms,
                static_cast<unsigned long>(kSettleMs));
    RecordProperty("home_after_ms", static_cast<int>(ms));
    ASSERT_GE(ms, 0) << Where();
    EXPECT_LE(ms, static_cast<long>(kReturnBoundMs));
    EXPECT_GE(ms, static_cast<long>(kSettleMs)) << "nothing may move before the settle time";
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "the return showed a message";
    const std::wstring log = e2e::WindowText(m_app.Control(IDC_LOG));
    EXPECT_NE(log.find(L"ディスプレー構成復帰 再配置 "), std::wstring::npos) << "the log:\n"
                                                                             << Utf8(log);
}

TEST_F(DisplayReturnMonitorsTest, WithTheOptionOffTheWindowsStayWhereTheyWereMoved) {
    const long ms = RunReturn(0);
    ASSERT_NE(ms, -2) << "the scene could not be set up";
    EXPECT_EQ(ms, -1) << "a window came home by itself";
    EXPECT_TRUE(SameRect(e2e::RectOf(first.Handle()), kFirstMoved))
        << Describe(e2e::RectOf(first.Handle()));
    EXPECT_TRUE(SameRect(e2e::RectOf(second.Handle()), kSecondMoved))
        << Describe(e2e::RectOf(second.Handle()));
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr);
}

TEST_F(DisplayReturnMonitorsTest, AfterSleepLockWakeAndUnlockTheWindowsComeHomeWithNoBox) {
    ASSERT_TRUE(CaptureAndShrink(1)) << "the scene could not be set up";
    // Locked on the smaller layout, as a monitor that went to sleep first: the lock's capture
    // takes the windows where they stand now. The click behind it ends after it.
    ASSERT_TRUE(Session(WTS_SESSION_LOCK));
    ASSERT_TRUE(m_app.ClickCheckBox(IDC_DRAW_GRID_LINES, BST_CHECKED))
        << "the lock was not handled";
    const std::wstring smallerLeft = L"モニター(2) 座標 左右上下、-1024,0,0,768 \r\n";
    const std::wstring locked = e2e::WindowText(m_app.Control(IDC_LOG));
    ASSERT_NE(locked.find(smallerLeft), std::wstring::npos)
        << "the lock took no snapshot on the smaller layout; the log:\n"
        << Utf8(locked);

    // The monitors wake; the session stays locked past a whole settle time and second read.
    ASSERT_TRUE(ThreeMonitorsBack());
    const long movedAfter =
        e2e::HoldsFor([&] { return BothAt(kFirstMoved, kSecondMoved); }, kLockedWatchMs);
    EXPECT_EQ(movedAfter, -1) << "a window moved " << movedAfter
                              << " ms after the monitors came back, while the session was locked: "
                              << Where();

    const ULONGLONG unlocked = ::GetTickCount64();
    ASSERT_TRUE(Session(WTS_SESSION_UNLOCK));
    const long ms = MsUntilHome(unlocked, kReturnBoundMs + 1000);
    std::printf("windows home %ld ms after the unlock was posted (settle time %lu ms)\n", ms,
                static_cast<unsigned long>(kSettleMs));
    RecordProperty("home_after_unlock_ms", static_cast<int>(ms));
    ASSERT_GE(ms, 0) << "not home " << kReturnBoundMs + 1000 << " ms after the unlock: expected "
                     << Describe(kFirstHome) << " and " << Describe(kSecondHome) << ", " << Where();
    EXPECT_LE(ms, static_cast<long>(kReturnBoundMs));
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "the return showed a message";
}

}  // namespace
