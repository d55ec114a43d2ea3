// The return of the monitors on three monitors under Wine: windows captured on the left monitor,
// the left monitor shrinks and its windows go onto the primary as Windows would move them, the
// layout comes back. With "AutoRestoreOnDisplayReturn" on, the windows come home by themselves,
// with no click and no box; with it off they stay where they were moved.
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

class DisplayReturnMonitorsTest : public e2e::MonitorsTest {
  protected:
    // Captures two windows on the left monitor, shrinks it, moves them onto the primary, puts
    // the three monitors back; the time since then until both stand home again, or -1.
    long RunReturn(DWORD optionOn) {
        EXPECT_TRUE(
            e2e::WriteProfileDword(L"OptionParams", L"AutoRestoreOnDisplayReturn", optionOn));
        EXPECT_TRUE(e2e::WriteProfileDword(L"OptionParams", L"DisplayReturnSettleMs", kSettleMs));
        if (first.Handle() == nullptr || second.Handle() == nullptr) return -2;
        if (StartOrvandel() == nullptr) return -2;
        if (!m_app.Command(IDC_CAPTURE)) return -2;

        EXPECT_TRUE(UseLayout(e2e::kLeftSmallerHeads,
                              {e2e::kPrimaryMonitor, kSmallerLeft, e2e::kTopMonitor}))
            << "the layout could not be changed while Wine runs";
        EXPECT_TRUE(e2e::MoveWindowTo(first.Handle(), kFirstMoved));
        EXPECT_TRUE(e2e::MoveWindowTo(second.Handle(), kSecondMoved));
        EXPECT_TRUE(e2e::ChangeLayout(e2e::kThreeHeads, e2e::ThreeMonitors()))
            << "the three monitors did not come back";
        // The reset waits until every window answered WM_DISPLAYCHANGE: the last signal is
        // behind us.
        const ULONGLONG back = ::GetTickCount64();
        const bool home = e2e::WaitUntil(
            [&] {
                return SameRect(e2e::RectOf(first.Handle()), kFirstHome) &&
                       SameRect(e2e::RectOf(second.Handle()), kSecondHome);
            },
            kReturnBoundMs + 1000);
        return home ? static_cast<long>(::GetTickCount64() - back) : -1;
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
    ASSERT_GE(ms, 0) << "first at " << Describe(e2e::RectOf(first.Handle())) << ", second at "
                     << Describe(e2e::RectOf(second.Handle()));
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

}  // namespace
