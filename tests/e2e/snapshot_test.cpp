// Capture and restore with real windows: windows of this test program and of Wine's notepad are
// captured, moved, minimised and maximised, and the restore puts them back.
#include <gtest/gtest.h>

#include "e2e_fixture.h"

namespace {

using e2e::Describe;
using e2e::SameRect;

constexpr int kCapture = IDC_CAPTURE;
constexpr int kRestore = IDC_RESTORE;

RECT Rect(LONG left, LONG top, LONG right, LONG bottom) {
    return RECT{left, top, right, bottom};
}

using SnapshotTest = e2e::OrvandelWithNotepadTest;

// A window of this program: the placement it must get back, as this program reads it.
struct Expectation {
    HWND window;
    WINDOWPLACEMENT captured;
    RECT capturedRect;
};

Expectation Expect(HWND window) {
    return Expectation{window, e2e::PlacementOf(window), e2e::RectOf(window)};
}

// A normal window gets its normal rectangle back. A window that was maximised comes back
// maximised where it was; its normal rectangle is not compared, because Wine reports the
// maximised rectangle as the normal one to another process (and Orvandel is another process).
bool PlacementIsBack(const Expectation& e) {
    const WINDOWPLACEMENT now = e2e::PlacementOf(e.window);
    if (now.showCmd != e.captured.showCmd) return false;
    if (e.captured.showCmd == SW_SHOWMAXIMIZED) {
        return ::IsZoomed(e.window) && SameRect(e2e::RectOf(e.window), e.capturedRect);
    }
    return SameRect(now.rcNormalPosition, e.captured.rcNormalPosition);
}

TEST_F(SnapshotTest, RestorePutsMovedMinimisedAndMaximisedWindowsBack) {
    e2e::WitnessWindow moved(L"Orvandel witness moved", Rect(120, 110, 520, 410));
    e2e::WitnessWindow minimised(L"Orvandel witness minimised", Rect(600, 150, 900, 400));
    e2e::WitnessWindow maximised(L"Orvandel witness maximised", Rect(200, 450, 600, 750));
    ASSERT_NE(moved.Handle(), nullptr);
    ASSERT_NE(minimised.Handle(), nullptr);
    ASSERT_NE(maximised.Handle(), nullptr);
    ASSERT_TRUE(e2e::ShowWindowAndWait(maximised.Handle(), SW_MAXIMIZE));
    const RECT notepadRect = Rect(700, 420, 1200, 800);
    HWND notepad = StartNotepadAt(notepadRect);
    ASSERT_NE(notepad, nullptr);

    ASSERT_NE(StartOrvandel(), nullptr);
    const Expectation own[] = {Expect(moved.Handle()), Expect(minimised.Handle()),
                               Expect(maximised.Handle())};
    ASSERT_EQ(own[2].captured.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    ASSERT_TRUE(m_app.Command(kCapture)) << "the capture did not end";

    // The user disturbs the layout.
    ASSERT_TRUE(e2e::MoveWindowTo(moved.Handle(), Rect(800, 500, 1000, 650)));
    ASSERT_TRUE(e2e::ShowWindowAndWait(minimised.Handle(), SW_MINIMIZE));
    ASSERT_TRUE(e2e::ShowWindowAndWait(maximised.Handle(), SW_RESTORE));
    ASSERT_TRUE(e2e::MoveWindowTo(maximised.Handle(), Rect(50, 50, 350, 250)));
    ASSERT_TRUE(e2e::ShowWindowAndWait(notepad, SW_MAXIMIZE));
    for (const Expectation& e : own) ASSERT_FALSE(PlacementIsBack(e)) << "nothing was disturbed";

    ASSERT_TRUE(m_app.PostCommand(kRestore));
    auto allBack = [&] {
        for (const Expectation& e : own) {
            if (!PlacementIsBack(e)) return false;
        }
        return !::IsZoomed(notepad) && !::IsIconic(notepad) &&
               SameRect(e2e::RectOf(notepad), notepadRect);
    };
    const bool back = e2e::WaitUntil(allBack, e2e::kActionTimeoutMs);
    EXPECT_TRUE(back);
    if (!back) {
        const char* names[] = {"moved", "minimised", "maximised"};
        for (size_t i = 0; i < 3; ++i) {
            ADD_FAILURE() << names[i] << " window: expected " << Describe(own[i].captured) << " at "
                          << Describe(own[i].capturedRect) << ", got "
                          << Describe(e2e::PlacementOf(own[i].window)) << " at "
                          << Describe(e2e::RectOf(own[i].window));
        }
        ADD_FAILURE() << "notepad: expected normal at " << Describe(notepadRect) << ", got "
                      << (::IsZoomed(notepad) ? "maximised " : "")
                      << (::IsIconic(notepad) ? "minimised " : "")
                      << Describe(e2e::RectOf(notepad));
    }
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "the restore showed a message";
}

TEST_F(SnapshotTest, RestoreBeforeAnyCaptureSaysNothingIsRecorded) {
    e2e::WitnessWindow witness(L"Orvandel witness", Rect(100, 100, 500, 400));
    ASSERT_NE(witness.Handle(), nullptr);
    HWND dialog = StartOrvandel();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(e2e::MoveWindowTo(witness.Handle(), Rect(300, 300, 600, 500)));

    ASSERT_TRUE(m_app.PostCommand(kRestore));
    HWND box = e2e::WaitForMessageBox(dialog, e2e::kActionTimeoutMs);
    ASSERT_NE(box, nullptr) << "no message box \"Orvandel\" owned by the dialog appeared";
    EXPECT_EQ(e2e::Utf8(e2e::MessageBoxText(box)), e2e::Utf8(L"位置が登録されていません"));
    ASSERT_TRUE(e2e::CloseMessageBox(box));

    EXPECT_TRUE(SameRect(e2e::RectOf(witness.Handle()), Rect(300, 300, 600, 500)))
        << "a window moved: got " << Describe(e2e::RectOf(witness.Handle()));
    EXPECT_TRUE(m_app.Process().Running());
    EXPECT_TRUE(e2e::Answers(dialog));
}

}  // namespace
