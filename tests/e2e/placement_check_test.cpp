// The check after a restore with the real program: a window that moves itself once it has been
// put back is placed once more, and the log says so.
#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture.h"

namespace {

using e2e::Describe;
using e2e::SameRect;

RECT Rect(LONG left, LONG top, LONG right, LONG bottom) {
    return RECT{left, top, right, bottom};
}

using PlacementCheckTest = e2e::OrvandelTest;

TEST_F(PlacementCheckTest, AWindowThatMovesItselfAfterTheRestoreIsPlacedOnceMore) {
    const RECT home = Rect(150, 120, 550, 420);
    e2e::WitnessWindow restless(L"Orvandel witness restless", home);
    ASSERT_NE(restless.Handle(), nullptr);
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.Command(IDC_CAPTURE)) << "the capture did not end";
    ASSERT_TRUE(e2e::MoveWindowTo(restless.Handle(), Rect(700, 400, 1100, 700)));
    restless.ShiftItselfOnceWhenMoved(40, 30);

    ASSERT_TRUE(m_app.PostCommand(IDC_RESTORE));

    // Put back, it moves itself 40 to the right and 30 down; half a second later the check puts
    // it back once more.
    const bool shifted =
        e2e::WaitUntil([&] { return restless.HasShiftedItself(); }, e2e::kActionTimeoutMs);
    ASSERT_TRUE(shifted) << "the window never moved itself: got "
                         << Describe(e2e::RectOf(restless.Handle()));
    const bool back = e2e::WaitUntil([&] { return SameRect(e2e::RectOf(restless.Handle()), home); },
                                     e2e::kActionTimeoutMs);
    EXPECT_TRUE(back) << "expected " << Describe(home) << ", got "
                      << Describe(e2e::RectOf(restless.Handle()));
    const std::wstring line = L"位置確認 再配置 1 個, 記録の位置にないウインド 0 個\r\n";
    std::wstring log;
    const bool traced = e2e::WaitUntil(
        [&] {
            bool answered = false;
            log = e2e::WindowText(m_app.Control(IDC_LOG), &answered);
            return answered && log.find(line) != std::wstring::npos;
        },
        e2e::kActionTimeoutMs);
    EXPECT_TRUE(traced) << "the log has no line of the check: " << e2e::Utf8(log);
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "the restore showed a message";
}

}  // namespace
