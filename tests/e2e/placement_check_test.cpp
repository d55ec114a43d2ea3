// The check after a restore with the real program, on one monitor: a window that resizes or
// moves itself once it has been put back, and the windows the user minimises or moves once they
// are back, are left as they are: the check never fights the user or a program that chose its
// own place. (Its corrections are for windows rescaled on a monitor of another DPI, which Wine
// cannot show; the fake desktop's scenes cover them.)
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e_fixture.h"

namespace {

using e2e::Describe;
using e2e::SameRect;
using e2e::Utf8;

// The check looks 0.5 s after the last placement and at most twice more, 0.5 s apart: 3.5 s
// after the restore it has long ended, and whatever it would have moved has moved.
constexpr DWORD kCheckOverMs = 3500;

const RECT kHome{150, 120, 550, 420};
const RECT kAway{700, 400, 1100, 700};
const RECT kOtherHome{620, 160, 1020, 460};
const RECT kOtherAway{200, 500, 600, 800};

bool StartsWith(const std::wstring& text, const std::wstring& start) {
    return text.compare(0, start.size(), start) == 0;
}

// A line of the log as a failure shows it, without its line end.
std::string Shown(const std::wstring& line) {
    const bool ended = line.size() >= 2 && line.compare(line.size() - 2, 2, L"\r\n") == 0;
    return Utf8(ended ? line.substr(0, line.size() - 2) : line);
}

class PlacementCheckTest : public e2e::OrvandelTest {
  protected:
    // Starts the program with its log on and captures the windows as they stand.
    void StartAndCapture() {
        ASSERT_NE(StartOrvandel(), nullptr);
        ASSERT_TRUE(SetBox(IDC_DEBUG_LOG, BST_CHECKED)) << "the log could not be switched on";
        ASSERT_TRUE(m_app.Command(IDC_CAPTURE)) << "the capture did not end";
    }

    // The check's line in the log, "位置確認 ..." with its line end, waited for; empty when no
    // such line came. The whole log goes to log.
    std::wstring CheckLine(std::wstring& log) {
        const std::wstring start = L"位置確認 ";
        std::wstring line;
        e2e::WaitUntil(
            [&] {
                bool answered = false;
                log = e2e::WindowText(m_app.Control(IDC_LOG), &answered);
                if (!answered) return false;
                size_t at = log.rfind(L"\n" + start);
                if (at != std::wstring::npos) {
                    ++at;
                } else if (StartsWith(log, start)) {
                    at = 0;
                } else {
                    return false;
                }
                const size_t end = log.find(L"\r\n", at);
                if (end == std::wstring::npos) return false;  // not written to its end yet
                line = log.substr(at, end + 2 - at);
                return true;
            },
            e2e::kActionTimeoutMs);
        return line;
    }
};

// A window whose program changes it once it is back, on the monitor it stood on, chose that:
// the check leaves it, and its line counts it as left.
struct SelfAdjustment {
    const char* what;
    int dx, dy, dw, dh;
};

class SelfAdjustingTest : public PlacementCheckTest,
                          public ::testing::WithParamInterface<SelfAdjustment> {};

TEST_P(SelfAdjustingTest, AWindowThatChangesItselfOnceBackIsLeftAsItChoseToStand) {
    const SelfAdjustment& c = GetParam();
    e2e::WitnessWindow witness(L"Orvandel witness adjusting itself", kHome);
    ASSERT_NE(witness.Handle(), nullptr);
    StartAndCapture();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(e2e::MoveWindowTo(witness.Handle(), kAway));
    // A rescale needs another monitor, of another DPI: on its own monitor the window's own
    // program chose the new corner or size.
    if (c.dw != 0 || c.dh != 0) {
        witness.ResizeItselfOnceWhenMoved(c.dw, c.dh);
    } else {
        witness.ShiftItselfOnceWhenMoved(c.dx, c.dy);
    }
    const RECT chosen{kHome.left + c.dx, kHome.top + c.dy, kHome.right + c.dx + c.dw,
                      kHome.bottom + c.dy + c.dh};

    ASSERT_TRUE(m_app.PostCommand(IDC_RESTORE));

    const bool adjusted =
        e2e::WaitUntil([&] { return witness.HasAdjustedItself(); }, e2e::kActionTimeoutMs);
    ASSERT_TRUE(adjusted) << c.what << ": the window never changed itself: got "
                          << Describe(e2e::RectOf(witness.Handle()));
    const long changedAfter = e2e::HoldsFor(
        [&] { return SameRect(e2e::RectOf(witness.Handle()), chosen); }, kCheckOverMs);
    EXPECT_EQ(changedAfter, -1) << c.what << ": changed from where it stood " << changedAfter
                                << " ms after: expected " << Describe(chosen) << ", got "
                                << Describe(e2e::RectOf(witness.Handle()));
    std::wstring log;
    const std::wstring line = CheckLine(log);
    const std::wstring placed = L"位置確認 再配置 0 個, ";
    const std::wstring leftToUser = L", 利用者に任せたウインド 1 個, ";
    EXPECT_TRUE(StartsWith(line, placed) && line.find(leftToUser) != std::wstring::npos)
        << c.what << ": expected the check's line to begin \"" << Utf8(placed) << "\" and to say \""
        << Utf8(leftToUser) << "\", got \"" << Shown(line) << "\"; the log:\n"
        << Utf8(log);
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "the restore showed a message";
}

INSTANTIATE_TEST_SUITE_P(Adjustments, SelfAdjustingTest,
                         ::testing::Values(SelfAdjustment{"ResizesItself", 0, 0, 200, 150},
                                           SelfAdjustment{"MovesItsCorner", 40, 30, 0, 0}),
                         [](const ::testing::TestParamInfo<SelfAdjustment>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(PlacementCheckTest, WindowsTheUserMinimisesOrMovesOnceBackAreLeftAsTheUserLeftThem) {
    e2e::WitnessWindow minimised(L"Orvandel witness the user minimises", kHome);
    e2e::WitnessWindow moved(L"Orvandel witness the user moves", kOtherHome);
    ASSERT_NE(minimised.Handle(), nullptr);
    ASSERT_NE(moved.Handle(), nullptr);
    StartAndCapture();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(e2e::MoveWindowTo(minimised.Handle(), kAway));
    ASSERT_TRUE(e2e::MoveWindowTo(moved.Handle(), kOtherAway));

    ASSERT_TRUE(m_app.PostCommand(IDC_RESTORE));

    const bool back = e2e::WaitUntil(
        [&] {
            return SameRect(e2e::RectOf(minimised.Handle()), kHome) &&
                   SameRect(e2e::RectOf(moved.Handle()), kOtherHome);
        },
        e2e::kActionTimeoutMs);
    ASSERT_TRUE(back) << "the restore did not put them back: expected " << Describe(kHome)
                      << " and " << Describe(kOtherHome) << ", got "
                      << Describe(e2e::RectOf(minimised.Handle())) << " and "
                      << Describe(e2e::RectOf(moved.Handle()));
    // At once, before the check's first look, as a user who wants them otherwise.
    const ULONGLONG actedFrom = ::GetTickCount64();
    ASSERT_TRUE(e2e::ShowWindowAndWait(minimised.Handle(), SW_MINIMIZE));
    const RECT userPlace{300, 450, 700, 750};
    ASSERT_TRUE(e2e::MoveWindowTo(moved.Handle(), userPlace));
    const ULONGLONG actedInMs = ::GetTickCount64() - actedFrom;
    std::printf("the user minimised and moved the windows in %llu ms\n",
                static_cast<unsigned long long>(actedInMs));
    // Later than the first look, the check would have found both at their records and ended:
    // the scene would show nothing.
    ASSERT_LT(actedInMs, 400u) << "the user's actions came too late for the check to see them";

    const long undoneAfter = e2e::HoldsFor(
        [&] {
            return ::IsIconic(minimised.Handle()) &&
                   SameRect(e2e::RectOf(moved.Handle()), userPlace);
        },
        kCheckOverMs);
    EXPECT_EQ(undoneAfter, -1) << "what the user did was undone " << undoneAfter
                               << " ms after: expected the first window minimised, it is "
                               << (::IsIconic(minimised.Handle()) ? "" : "not ") << "minimised, at "
                               << Describe(e2e::RectOf(minimised.Handle()))
                               << "; expected the second at " << Describe(userPlace) << ", got "
                               << Describe(e2e::RectOf(moved.Handle()));
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "the restore showed a message";
    std::wstring log;
    const std::wstring line = CheckLine(log);
    const std::wstring placed = L"位置確認 再配置 0 個, ";
    const std::wstring leftToUser = L", 利用者に任せたウインド 2 個, ";
    EXPECT_TRUE(StartsWith(line, placed) && line.find(leftToUser) != std::wstring::npos)
        << "expected the check's line to begin \"" << Utf8(placed) << "\" and to say \""
        << Utf8(leftToUser) << "\", got \"" << Shown(line) << "\"; the log:\n"
        << Utf8(log);
}

}  // namespace
