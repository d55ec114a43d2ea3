// The grid mode of the real program: the dotted green lines it paints over the desktop, wiped when
// the mode is switched off, and a window snapped onto the grid while the right mouse button is
// held over it.
#include <gtest/gtest.h>

#include "e2e_fixture.h"
#include "screen_pixels.h"

namespace {

using e2e::Describe;

constexpr LONG kPitch = 80;  // the default GridPitch, without the application windows' edges

RECT Rect(LONG left, LONG top, LONG right, LONG bottom) {
    return RECT{left, top, right, bottom};
}

// The right mouse button pressed at a screen point through the input queue, as a user presses
// it, and released when the object goes.
class RightButtonHold {
  public:
    explicit RightButtonHold(POINT at) {
        const int width = ::GetSystemMetrics(SM_CXSCREEN);
        const int height = ::GetSystemMetrics(SM_CYSCREEN);
        INPUT input[2] = {};
        input[0].type = INPUT_MOUSE;
        input[0].mi.dx = static_cast<LONG>((at.x * 65535LL + (width - 1) / 2) / (width - 1));
        input[0].mi.dy = static_cast<LONG>((at.y * 65535LL + (height - 1) / 2) / (height - 1));
        input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        input[1].type = INPUT_MOUSE;
        input[1].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
        m_down = ::SendInput(2, input, sizeof(INPUT)) == 2;
        m_pressedAt = ::GetTickCount64();
    }
    ~RightButtonHold() {
        if (!m_down) return;
        INPUT up{};
        up.type = INPUT_MOUSE;
        up.mi.dwFlags = MOUSEEVENTF_RIGHTUP;
        ::SendInput(1, &up, sizeof(INPUT));
    }
    RightButtonHold(const RightButtonHold&) = delete;
    RightButtonHold& operator=(const RightButtonHold&) = delete;

    bool Down() const { return m_down; }
    ULONGLONG HeldMs() const { return ::GetTickCount64() - m_pressedAt; }

  private:
    bool m_down = false;
    ULONGLONG m_pressedAt = 0;
};

POINT CentreOf(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class GridTest : public e2e::OrvandelTest {
  protected:
    // Waits for a screen that satisfies pred; the last screen taken is left in image.
    template <class Pred>
    bool WaitForScreen(e2e::ScreenImage& image, Pred pred) {
        return e2e::WaitUntil([&] { return image.Capture() && pred(image); }, e2e::kActionTimeoutMs,
                              50);
    }
};

TEST_F(GridTest, LinesLieOnTheGridColumnsAndRowsAndSwitchingOffWipesThem) {
    ASSERT_NE(StartOrvandel(), nullptr);
    e2e::ScreenImage image;
    ASSERT_TRUE(image.Capture()) << "the screen cannot be read";
    ASSERT_EQ(image.Count(e2e::kGridGreen), 0) << "green on the screen before the grid mode";

    ASSERT_TRUE(SwitchGridOn(true));
    const e2e::GridLinesOnScreen grid = e2e::RegularGrid(e2e::PrimaryWorkArea(), kPitch);
    // The lines are painted again every 100 ms; one screen shows them all.
    const bool drawn = WaitForScreen(image, [&](const e2e::ScreenImage& shot) {
        const e2e::GridPixelCheck check = e2e::CheckGridPixels(shot, grid);
        return check.columnsWithout.empty() && check.rowsWithout.empty();
    });
    e2e::SaveForLooking(image, L"grid-lines.bmp");
    const e2e::GridPixelCheck check = e2e::CheckGridPixels(image, grid);
    EXPECT_TRUE(drawn) << check.Describe();
    EXPECT_EQ(check.offLines, 0) << check.Describe();
    // Dots of 3 pixels with gaps of 3: about half of each line shows where the desktop is black.
    EXPECT_GT(check.onLines, 1000) << check.Describe();

    ASSERT_TRUE(SetBox(IDC_GRID_MODE, 0));
    const bool wiped = WaitForScreen(
        image, [](const e2e::ScreenImage& shot) { return shot.Count(e2e::kGridGreen) == 0; });
    e2e::SaveForLooking(image, L"grid-wiped.bmp");
    EXPECT_TRUE(wiped) << image.Count(e2e::kGridGreen)
                       << " green pixels stayed after the switch-off";
}

// Under Wine a process cannot read another process's system menu (GetSystemMenu answers NULL);
// the program then treats every window of another program as one that cannot be resized. Where
// the menu can be read, the sizable window is resized instead. Which holds is found out from
// this side: this process asks for the system menu of the program's dialog.
TEST_F(GridTest, HoldingTheRightButtonPutsTheWindowsEdgesOnTheGrid) {
    // 530-730 by 310-490 snaps to 560-720 by 320-480 edge by edge, or keeping its size, to
    // 520-720 (the right edge moves less) by 320-500 (a tie: the top edge keeps its snap).
    e2e::WitnessWindow sizable(L"Orvandel witness sizable", Rect(530, 310, 730, 490));
    e2e::WitnessWindow fixed(L"Orvandel witness fixed", Rect(1130, 310, 1330, 490),
                             WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    ASSERT_NE(sizable.Handle(), nullptr);
    ASSERT_NE(fixed.Handle(), nullptr);
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(SwitchGridOn(false));
    const bool menusReadable = ::GetSystemMenu(m_app.Dialog(), FALSE) != nullptr;
    std::printf("another process's system menu can %sbe read here\n", menusReadable ? "" : "not ");

    struct Case {
        const char* what;
        HWND window;
        RECT expected;
    };
    const Case cases[] = {
        {"sizable", sizable.Handle(),
         menusReadable ? Rect(560, 320, 720, 480) : Rect(520, 320, 720, 500)},
        {"fixed frame", fixed.Handle(), Rect(1120, 320, 1320, 500)},
    };
    for (const Case& c : cases) {
        const RECT before = e2e::RectOf(c.window);
        RECT client{};
        ::GetClientRect(c.window, &client);
        ::MapWindowPoints(c.window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        RightButtonHold hold(CentreOf(client));
        ASSERT_TRUE(hold.Down()) << c.what << ": SendInput failed";
        // The first snap comes on the third grid tick with the button down, 200 to 300 ms on.
        const bool landed = e2e::WaitUntil(
            [&] {
                return hold.HeldMs() >= 500 && e2e::SameRect(e2e::RectOf(c.window), c.expected);
            },
            e2e::kActionTimeoutMs);
        EXPECT_TRUE(landed) << c.what << " window: from " << Describe(before) << " expected "
                            << Describe(c.expected) << ", got " << Describe(e2e::RectOf(c.window));
    }
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr);
}

// The snap hands a maximised window back with SW_SHOWNA, which keeps it maximised without
// activating it, and only its restore rectangle goes onto the lines. Under Wine the program
// cannot place another process's window with SetWindowPlacement, and the equivalent calls pass
// through the normal state: the window must come back maximised all the same. (Wine also reports
// another process's maximised window with its maximised rectangle as the restore rectangle, so
// there the snap puts that one on the lines.)
TEST_F(GridTest, AMaximisedWindowStaysMaximisedAndItsRestoreRectangleIsSnapped) {
    const RECT original = Rect(530, 310, 730, 490);
    e2e::WitnessWindow witness(L"Orvandel witness maximised", original);
    ASSERT_NE(witness.Handle(), nullptr);
    ::ShowWindow(witness.Handle(), SW_MAXIMIZE);
    ASSERT_TRUE(e2e::WaitUntil([&] { return ::IsZoomed(witness.Handle()) != FALSE; },
                               e2e::kActionTimeoutMs));
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(SwitchGridOn(false));

    // A point of the maximised window that the dialog does not cover.
    const RECT dialog = e2e::RectOf(m_app.Dialog());
    const POINT at{dialog.right < 1500 ? 1600 : 100, 700};
    ASSERT_EQ(::GetAncestor(::WindowFromPoint(at), GA_ROOT), witness.Handle())
        << "the dialog stands at " << Describe(dialog);
    const auto restoreRect = [&] {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        ::GetWindowPlacement(witness.Handle(), &placement);
        return placement.rcNormalPosition;
    };
    {
        RightButtonHold hold(at);
        ASSERT_TRUE(hold.Down()) << "SendInput failed";
        const bool snapped = e2e::WaitUntil(
            [&] { return hold.HeldMs() >= 500 && !e2e::SameRect(restoreRect(), original); },
            e2e::kActionTimeoutMs);
        EXPECT_TRUE(snapped) << "the restore rectangle stayed " << Describe(original);
    }
    const bool maximised = e2e::WaitUntil([&] { return ::IsZoomed(witness.Handle()) != FALSE; },
                                          e2e::kActionTimeoutMs);
    EXPECT_TRUE(maximised) << "restored to " << Describe(e2e::RectOf(witness.Handle()))
                           << ", restore rectangle " << Describe(restoreRect());
    std::printf("restore rectangle after the snap: %s\n", Describe(restoreRect()).c_str());
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr);
}

}  // namespace
