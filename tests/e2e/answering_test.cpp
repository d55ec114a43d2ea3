// The dialog keeps answering while it works: a thread of the test asks it every 20 ms (a sent
// WM_NULL, as Windows asks a window whether it hangs) while it restores and applies a thousand
// windows of another program, and no answer takes a second. Every window comes back. The bound
// is loose enough for a loaded machine of two cores; the benchmark measures the real waits.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "e2e_fixture.h"

namespace {

constexpr DWORD kSettleTimeoutMs = 60000;
constexpr ULONGLONG kLongestAnswerMs = 1000;
constexpr int kWindows = 1000;

// Asks the dialog every 20 ms until it is stopped and keeps the longest wait for an answer.
class Prober {
  public:
    explicit Prober(HWND dialog) : m_dialog(dialog), m_thread([this] { Run(); }) {}
    Prober(const Prober&) = delete;
    Prober& operator=(const Prober&) = delete;
    ~Prober() { Stop(); }

    void Stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    ULONGLONG Longest() const { return m_longest; }
    // When the longest wait began, from the prober's start.
    ULONGLONG LongestAt() const { return m_longestAt; }
    int Questions() const { return m_questions; }

  private:
    void Run() {
        while (!m_stop) {
            const ULONGLONG asked = ::GetTickCount64();
            DWORD_PTR result = 0;
            ::SendMessageTimeoutW(m_dialog, WM_NULL, 0, 0, SMTO_NORMAL, 2 * kSettleTimeoutMs,
                                  &result);
            const ULONGLONG waited = ::GetTickCount64() - asked;
            if (waited > m_longest) {
                m_longest = waited;
                m_longestAt = asked - m_started;
            }
            ++m_questions;
            ::Sleep(20);
        }
    }

    HWND m_dialog;
    const ULONGLONG m_started = ::GetTickCount64();
    std::atomic<bool> m_stop{false};
    std::atomic<ULONGLONG> m_longestAt{0};
    std::atomic<ULONGLONG> m_longest{0};
    std::atomic<int> m_questions{0};
    std::thread m_thread;
};

class AnsweringTest : public e2e::OrvandelTest {
  protected:
    // Moves the flock away, posts the command, and asks the dialog until every window is home;
    // the longest wait for an answer.
    ULONGLONG BringBackAnswering(e2e::WindowFlock& flock, int command, const char* what) {
        EXPECT_TRUE(flock.StartMovingAll(23, 17));
        EXPECT_TRUE(flock.Settle(kSettleTimeoutMs)) << "the flock did not move away";
        Prober prober(m_app.Dialog());
        EXPECT_TRUE(m_app.PostCommand(command));
        const bool home =
            e2e::WaitUntil([&] { return flock.CountAtHome() == kWindows; }, kSettleTimeoutMs, 50);
        // The last answers of the work, after the windows stand home.
        ::Sleep(500);
        prober.Stop();
        EXPECT_TRUE(home) << what << ": " << flock.CountAtHome() << " of " << kWindows
                          << " windows are back";
        std::printf(
            "%s of %d windows: %d questions, the longest wait %llu ms, %llu ms after the "
            "command\n",
            what, kWindows, prober.Questions(), static_cast<unsigned long long>(prober.Longest()),
            static_cast<unsigned long long>(prober.LongestAt()));
        return prober.Longest();
    }
};

TEST_F(AnsweringTest, TheDialogAnswersWithinASecondWhileItRestoresAndAppliesAThousandWindows) {
    ASSERT_TRUE(e2e::WriteProfileDword(L"OptionParams", L"MaxHWNDCount", 20000));
    e2e::WindowFlock flock(L"Orvandel answering ", kWindows);
    ASSERT_EQ(flock.Windows().size(), static_cast<size_t>(kWindows));
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.Command(IDC_CAPTURE, kSettleTimeoutMs)) << "the capture did not end";

    const ULONGLONG restore = BringBackAnswering(flock, IDC_RESTORE, "restore");
    EXPECT_LT(restore, kLongestAnswerMs) << "the dialog did not answer during the restore";

    // A command that comes while the check after the restore looks at the windows waits for
    // that look: the store has ended once the slot holds the thousand windows.
    ASSERT_TRUE(m_app.PostCommand(IDC_STORE_ARRANGEMENT));
    const bool stored = e2e::WaitUntil(
        [] {
            DWORD count = 0;
            return e2e::ReadProfileDword(L"location#1", L"count", &count) &&
                   count >= static_cast<DWORD>(kWindows);
        },
        kSettleTimeoutMs, 50);
    ASSERT_TRUE(stored) << "the store did not end";
    const ULONGLONG apply = BringBackAnswering(flock, IDC_APPLY_ARRANGEMENT, "apply");
    EXPECT_LT(apply, kLongestAnswerMs) << "the dialog did not answer during the apply";
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "a message box appeared";
}

}  // namespace
