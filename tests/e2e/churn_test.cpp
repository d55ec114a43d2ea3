// Capture and restore while other programs churn or stall: a thousand windows moving during the
// restore's walk, windows that keep sinking to the bottom during a capture, and programs that
// stopped or crawl while Orvandel puts their windows back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "e2e_fixture.h"

namespace {

using e2e::Describe;
using e2e::SameRect;

constexpr int kCapture = IDC_CAPTURE;
constexpr int kRestore = IDC_RESTORE;
// A check box that matters only in grid mode: clicking it (a posted message, handled after the
// messages posted before it) tells when the dialog has caught up.
constexpr int kSyncBox = IDC_DRAW_GRID_LINES;
// Waits for work that is queued to a thousand windows or to threads that take 400 ms a message.
constexpr DWORD kSettleTimeoutMs = 60000;

class ChurnTest : public e2e::OrvandelTest {
  protected:
    // The walk examines every top-level window of the desktop, ours and Wine's included: the
    // limit is raised above them all, so that no window lies beyond it.
    void RaiseWalkLimit() {
        ASSERT_TRUE(e2e::WriteProfileDword(L"OptionParams", L"MaxHWNDCount", 20000));
    }
    void LogOff() { ASSERT_TRUE(e2e::WriteProfileDword(L"Checkbox", L"EnableDebugLog", 0)); }
};

TEST_F(ChurnTest, ThousandWindowsMovedAndAtOnceRestoredAreAllBack) {
    RaiseWalkLimit();
    LogOff();
    e2e::WindowFlock flock(L"Orvandel flock ", 1000);
    ASSERT_EQ(flock.Windows().size(), 1000u);
    ASSERT_EQ(flock.CountAtHome(), 1000);
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.Command(kCapture, kSettleTimeoutMs)) << "the capture did not end";

    // The flock's thread moves every window and raises it to the top, while the restore walks
    // the windows: the Z order changes under the walk.
    ASSERT_TRUE(flock.StartMovingAll(23, 17));
    ASSERT_TRUE(m_app.PostCommand(kRestore));
    // Only once the flock has moved everything and the restore has ended does "all back" mean
    // anything; the placements, queued to the flock's thread, follow its moves.
    // On a slow machine of two cores, shared by Wine's server, the X server, Orvandel and this
    // program, the flock's thread needs many times the two seconds it takes on a fast one.
    ASSERT_TRUE(flock.Settle(kSettleTimeoutMs)) << "the flock's thread did not finish moving";
    ASSERT_TRUE(m_app.ClickCheckBox(kSyncBox, 1, kSettleTimeoutMs))
        << "the dialog did not end the restore";
    EXPECT_EQ(flock.MovedAway(), 1000) << "windows the flock's thread had moved at its end";

    const bool allBack =
        e2e::WaitUntil([&] { return flock.CountAtHome() == 1000; }, kSettleTimeoutMs, 50);
    EXPECT_TRUE(allBack) << flock.CountAtHome() << " of 1000 windows are back";
    int shown = 0;
    for (size_t i = 0; i < flock.Windows().size() && !allBack && shown < 5; ++i) {
        const RECT home = e2e::WindowFlock::Home(static_cast<int>(i));
        if (SameRect(e2e::RectOf(flock.Windows()[i]), home)) continue;
        ++shown;
        ADD_FAILURE() << "window " << i << ": expected " << Describe(home) << ", got "
                      << Describe(e2e::RectOf(flock.Windows()[i]));
    }
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "the restore showed a message";
}

// How often the log pane holds a line "テキスト=<title>   クラス=<class> " for the title.
int TimesCaptured(const std::wstring& log, const std::wstring& title) {
    const std::wstring line = L"テキスト=" + title + L"   クラス=OrvandelE2EFlock \r\n";
    int count = 0;
    for (size_t at = log.find(line); at != std::wstring::npos; at = log.find(line, at + 1)) ++count;
    return count;
}

TEST_F(ChurnTest, WindowsSinkingToTheBottomDuringACaptureAreEachCapturedOnce) {
    constexpr int kSinking = 50;
    e2e::WindowFlock flock(L"Orvandel sinking ", kSinking);
    ASSERT_EQ(flock.Windows().size(), static_cast<size_t>(kSinking));
    ASSERT_NE(StartOrvandel(), nullptr);

    ASSERT_TRUE(flock.StartSinking());
    const bool captured = m_app.Command(kCapture);
    ASSERT_TRUE(flock.StopSinking());
    ASSERT_TRUE(captured) << "the capture did not end";

    bool answered = false;
    const std::wstring log = e2e::WindowText(m_app.Control(IDC_LOG), &answered);
    ASSERT_TRUE(answered) << "the log pane does not answer";
    std::vector<int> counts;
    for (int i = 0; i < kSinking; ++i) counts.push_back(TimesCaptured(log, flock.Title(i)));
    EXPECT_EQ(counts, std::vector<int>(kSinking, 1)) << "times each window is in the snapshot";
}

TEST_F(ChurnTest, StoppedAndSlowProgramsNeitherHoldTheDialogNorLoseTheirPlace) {
    constexpr int kStopped = 20;
    constexpr int kSlow = 10;
    constexpr unsigned kSlowness = 400;  // ms per message
    // Each witness is a thread of its own, as if each were a program.
    std::vector<std::unique_ptr<e2e::WitnessWindow>> stopped, slow;
    std::vector<RECT> stoppedHome, slowHome;
    for (int i = 0; i < kStopped; ++i) {
        stoppedHome.push_back(RECT{40 + 30 * i, 60, 440 + 30 * i, 360});
        stopped.push_back(std::make_unique<e2e::WitnessWindow>(
            L"Orvandel stopped " + std::to_wstring(i), stoppedHome.back()));
    }
    for (int i = 0; i < kSlow; ++i) {
        slowHome.push_back(RECT{40 + 30 * i, 420, 440 + 30 * i, 720});
        slow.push_back(std::make_unique<e2e::WitnessWindow>(L"Orvandel slow " + std::to_wstring(i),
                                                            slowHome.back()));
    }
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.Command(kCapture)) << "the capture did not end";

    const RECT away{1200, 500, 1500, 750};
    for (auto& w : stopped) ASSERT_TRUE(e2e::MoveWindowTo(w->Handle(), away));
    for (auto& w : slow) ASSERT_TRUE(e2e::MoveWindowTo(w->Handle(), away));
    // The threads stop just before the restore, long before the system would call them hung.
    for (auto& w : stopped) ASSERT_TRUE(w->StopPumping());
    for (auto& w : slow) w->SetSlowness(kSlowness);

    ASSERT_TRUE(m_app.PostCommand(kRestore));
    // Throughout, the dialog is asked to answer, and the longest wait for it is kept.
    DWORD longestMs = 0;
    bool dialogAnswered = true;
    auto slowBack = [&] {
        for (int i = 0; i < kSlow; ++i) {
            if (!SameRect(e2e::RectOf(slow[i]->Handle()), slowHome[i])) return false;
        }
        return true;
    };
    const bool allSlowBack = e2e::WaitUntil(
        [&] {
            const ULONGLONG start = ::GetTickCount64();
            DWORD_PTR result = 0;
            dialogAnswered =
                dialogAnswered && ::SendMessageTimeoutW(m_app.Dialog(), WM_NULL, 0, 0, SMTO_NORMAL,
                                                        e2e::kActionTimeoutMs, &result) != 0;
            longestMs = std::max(longestMs, static_cast<DWORD>(::GetTickCount64() - start));
            return slowBack();
        },
        kSettleTimeoutMs, 10);
    std::printf("longest wait for the dialog during the restore: %lu ms\n", longestMs);
    EXPECT_TRUE(dialogAnswered) << "the dialog did not answer during the restore";
    // The restore asks every thread once, all at the same time, for at most 200 ms: the
    // dialog is held for a fraction of a second, not once per program.
    EXPECT_LT(longestMs, 2000u) << "the dialog was held for " << longestMs << " ms";
    EXPECT_TRUE(allSlowBack);
    for (int i = 0; i < kSlow; ++i) {
        EXPECT_TRUE(SameRect(e2e::RectOf(slow[i]->Handle()), slowHome[i]))
            << "slow window " << i << ": expected " << Describe(slowHome[i]) << ", got "
            << Describe(e2e::RectOf(slow[i]->Handle()));
    }
    for (auto& w : slow) w->SetSlowness(0);

    // A stopped program is not moved while it is stopped; its windows come back when it runs
    // again.
    for (int i = 0; i < kStopped; ++i) {
        EXPECT_TRUE(SameRect(e2e::RectOf(stopped[i]->Handle()), away))
            << "stopped window " << i << " moved: " << Describe(e2e::RectOf(stopped[i]->Handle()));
    }
    for (auto& w : stopped) w->ResumePumping();
    auto stoppedBack = [&] {
        for (int i = 0; i < kStopped; ++i) {
            if (!SameRect(e2e::RectOf(stopped[i]->Handle()), stoppedHome[i])) return false;
        }
        return true;
    };
    e2e::WaitUntil(stoppedBack, e2e::kActionTimeoutMs);
    for (int i = 0; i < kStopped; ++i) {
        EXPECT_TRUE(SameRect(e2e::RectOf(stopped[i]->Handle()), stoppedHome[i]))
            << "stopped window " << i << ": expected " << Describe(stoppedHome[i]) << ", got "
            << Describe(e2e::RectOf(stopped[i]->Handle()));
    }
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "the restore showed a message";
}

}  // namespace
