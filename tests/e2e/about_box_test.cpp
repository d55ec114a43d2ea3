// The about box as a user meets it from the system menu: a modal box of the main dialog, which
// takes no input while the box is open, opened over the dialog and never off the screen.
#include <gtest/gtest.h>

#include "e2e_fixture.h"

namespace {

using e2e::Describe;

constexpr WPARAM kAboutCommand = 0x0010;  // the about item of the dialog's system menu
constexpr wchar_t kAboutCaption[] = L"バージョン情報 Orvandel";
constexpr LONG kCentreTolerance = 2;  // pixels; halves of odd sizes round either way

LONG CentreOf(LONG low, LONG high) {
    return (low + high) / 2;
}

RECT WorkArea() {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

class AboutBoxTest : public e2e::OrvandelTest {
  protected:
    void TearDown() override {
        if (m_box != nullptr && ::IsWindow(m_box)) {
            ::PostMessageW(m_box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
        e2e::OrvandelTest::TearDown();
    }

    // Starts the program, puts its dialog at the given top-left corner and opens the about
    // box through the system menu's command, posted as the menu posts it. The box is the
    // program's visible "#32770" window with the about caption, whoever owns it.
    void OpenAboutBoxWithDialogAt(POINT corner) {
        HWND dialog = StartOrvandel();
        ASSERT_NE(dialog, nullptr);
        RECT rect = e2e::RectOf(dialog);
        OffsetRect(&rect, corner.x - rect.left, corner.y - rect.top);
        ASSERT_TRUE(e2e::MoveWindowTo(dialog, rect))
            << "the dialog did not move to " << Describe(rect) << ", it stands at "
            << Describe(e2e::RectOf(dialog));
        ASSERT_TRUE(::IsWindowEnabled(dialog)) << "the dialog is disabled before the box opens";

        ASSERT_TRUE(::PostMessageW(dialog, WM_SYSCOMMAND, kAboutCommand, 0));
        const DWORD processId = e2e::ProcessOf(dialog);
        const bool opened = e2e::WaitUntil(
            [&] {
                for (HWND box : e2e::TopLevelWindows(processId, L"#32770", kAboutCaption)) {
                    if (::IsWindowVisible(box)) m_box = box;
                }
                return m_box != nullptr;
            },
            e2e::kActionTimeoutMs);
        ASSERT_TRUE(opened) << "no about box \"バージョン情報 Orvandel\" appeared";
    }

    HWND m_box = nullptr;
};

TEST_F(AboutBoxTest, IsModalOverTheDialogAndCentredOnIt) {
    OpenAboutBoxWithDialogAt(POINT{700, 300});
    ASSERT_NE(m_box, nullptr);
    HWND dialog = m_app.Dialog();

    EXPECT_EQ(::GetWindow(m_box, GW_OWNER), dialog) << "the about box is not owned by the dialog";
    // The modal loop disables its owner right after the box is created.
    EXPECT_TRUE(e2e::WaitUntil([&] { return !::IsWindowEnabled(dialog); }, e2e::kActionTimeoutMs))
        << "the dialog stays enabled while the about box is open";

    const RECT dialogRect = e2e::RectOf(dialog);
    const RECT boxRect = e2e::RectOf(m_box);
    EXPECT_NEAR(CentreOf(boxRect.left, boxRect.right), CentreOf(dialogRect.left, dialogRect.right),
                kCentreTolerance)
        << "box " << Describe(boxRect) << ", dialog " << Describe(dialogRect);
    EXPECT_NEAR(CentreOf(boxRect.top, boxRect.bottom), CentreOf(dialogRect.top, dialogRect.bottom),
                kCentreTolerance)
        << "box " << Describe(boxRect) << ", dialog " << Describe(dialogRect);

    // OK closes the box and gives the dialog back its input.
    ASSERT_TRUE(::PostMessageW(m_box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0));
    EXPECT_TRUE(e2e::WaitUntil([&] { return !::IsWindow(m_box); }, e2e::kActionTimeoutMs))
        << "OK did not close the about box";
    EXPECT_TRUE(
        e2e::WaitUntil([&] { return ::IsWindowEnabled(dialog) != FALSE; }, e2e::kActionTimeoutMs))
        << "the dialog stayed disabled after the box had closed";
    EXPECT_TRUE(e2e::Answers(dialog));
    EXPECT_TRUE(m_app.Process().Running()) << "closing the about box ended the program";
}

// A dialog in the screen's corner, narrower than the box: the box is centred over it as far as
// the work area allows, and lies wholly inside it.
TEST_F(AboutBoxTest, NearTheScreenEdgeStaysInsideTheWorkArea) {
    const RECT work = WorkArea();
    OpenAboutBoxWithDialogAt(POINT{work.left, work.top});
    ASSERT_NE(m_box, nullptr);
    HWND dialog = m_app.Dialog();
    EXPECT_EQ(::GetWindow(m_box, GW_OWNER), dialog) << "the about box is not owned by the dialog";

    const RECT dialogRect = e2e::RectOf(dialog);
    const RECT boxRect = e2e::RectOf(m_box);
    EXPECT_GE(boxRect.left, work.left)
        << "box " << Describe(boxRect) << ", work area " << Describe(work);
    EXPECT_GE(boxRect.top, work.top)
        << "box " << Describe(boxRect) << ", work area " << Describe(work);
    EXPECT_LE(boxRect.right, work.right) << "box " << Describe(boxRect);
    EXPECT_LE(boxRect.bottom, work.bottom) << "box " << Describe(boxRect);
    // The box overlaps the dialog it belongs to, over the dialog's vertical centre.
    EXPECT_NEAR(CentreOf(boxRect.top, boxRect.bottom), CentreOf(dialogRect.top, dialogRect.bottom),
                kCentreTolerance)
        << "box " << Describe(boxRect) << ", dialog " << Describe(dialogRect);
}

}  // namespace
