// The snapshot and the slots on three monitors, one of them left of the primary and one above
// it (negative coordinates), the left one with a bar at the top of its work area: the log's
// display list, windows put back on their own monitors, and the refusals of a changed layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "monitors_support.h"

namespace {

using e2e::Describe;
using e2e::SameRect;
using e2e::Utf8;

std::wstring Decimal(long value) {
    return std::to_wstring(value);
}

// A window of this program and what it must get back.
struct Expectation {
    const char* name;
    HWND window;
    WINDOWPLACEMENT captured;
    RECT capturedRect;
    HMONITOR monitor;
};

Expectation Expect(const char* name, HWND window) {
    return Expectation{name, window, e2e::PlacementOf(window), e2e::RectOf(window),
                       e2e::MonitorOf(window)};
}

// A normal window gets its window rectangle back to the pixel; a maximised one is maximised
// again on its own monitor, where it was; a minimised one is minimised again.
bool IsBack(const Expectation& e) {
    const WINDOWPLACEMENT now = e2e::PlacementOf(e.window);
    if (now.showCmd != e.captured.showCmd) return false;
    if (e.captured.showCmd == SW_SHOWMINIMIZED) return ::IsIconic(e.window) != FALSE;
    if (e.captured.showCmd == SW_SHOWMAXIMIZED) {
        return ::IsZoomed(e.window) && e2e::MonitorOf(e.window) == e.monitor &&
               SameRect(e2e::RectOf(e.window), e.capturedRect);
    }
    return SameRect(e2e::RectOf(e.window), e.capturedRect) &&
           SameRect(now.rcNormalPosition, e.captured.rcNormalPosition);
}

std::string Report(const Expectation& e) {
    return std::string(e.name) + ": expected " + Describe(e.captured) + " at " +
           Describe(e.capturedRect) + ", got " + Describe(e2e::PlacementOf(e.window)) + " at " +
           Describe(e2e::RectOf(e.window));
}

class SnapshotMonitorsTest : public e2e::MonitorsTest {
  protected:
    // Posts a command that ends in a message box and returns the box's text, closing it.
    std::string MessageOf(int command) {
        if (!m_app.PostCommand(command)) return "(the command was not posted)";
        return TakeMessage();
    }
    std::string TakeMessage() {
        HWND box = e2e::WaitForMessageBox(m_app.Dialog(), e2e::kActionTimeoutMs);
        if (box == nullptr) return "(no message box owned by the dialog)";
        const std::string text = Utf8(e2e::MessageBoxText(box));
        EXPECT_TRUE(e2e::CloseMessageBox(box));
        return text;
    }
    void Session(WPARAM code) {
        ASSERT_TRUE(::PostMessageW(m_app.Dialog(), WM_WTSSESSION_CHANGE, code, 0));
    }
};

TEST_F(SnapshotMonitorsTest, TheLogListsTheThreeMonitorsAsWindowsReportsThem) {
    const std::vector<e2e::MonitorSeen> monitors = e2e::Monitors();
    ASSERT_EQ(monitors.size(), 3u);
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.Command(IDC_CAPTURE));

    std::wstring block;
    int primaries = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const RECT& r = monitors[i].monitor;
        const std::wstring n = Decimal(static_cast<long>(i + 1));
        block += L"モニター(" + n + L") 座標 左右上下、" + Decimal(r.left) + L"," +
                 Decimal(r.right) + L"," + Decimal(r.top) + L"," + Decimal(r.bottom) + L" \r\n";
        if (monitors[i].primary) {
            block += L"プライマリーディスプレー = " + n + L" \r\n";
            ++primaries;
        }
    }
    block += L"\r\n";
    EXPECT_EQ(primaries, 1);
    // In the set-up's order: the primary, the left monitor, the top one.
    EXPECT_EQ(Utf8(block), Utf8(L"モニター(1) 座標 左右上下、0,1920,0,1080 \r\n"
                                L"プライマリーディスプレー = 1 \r\n"
                                L"モニター(2) 座標 左右上下、-1280,0,0,1024 \r\n"
                                L"モニター(3) 座標 左右上下、448,1472,-768,0 \r\n\r\n"));
    const std::wstring log = e2e::WindowText(m_app.Control(IDC_LOG));
    EXPECT_NE(log.find(block), std::wstring::npos) << "the log:\n" << Utf8(log);
    EXPECT_NE(log.find(L"プライマリーディスプレーハンドル＝"), std::wstring::npos);
}

TEST_F(SnapshotMonitorsTest, RestoreBringsBackWindowsOfEveryMonitorFromAnotherOne) {
    e2e::WitnessWindow leftNormal(L"Orvandel left normal", RECT{-1100, 200, -700, 500});
    e2e::WitnessWindow leftMaximised(L"Orvandel left maximised", RECT{-1200, 600, -800, 900});
    e2e::WitnessWindow topNormal(L"Orvandel top normal", RECT{600, -600, 1000, -300});
    e2e::WitnessWindow topMinimised(L"Orvandel top minimised", RECT{500, -700, 800, -450});
    e2e::WitnessWindow primaryNormal(L"Orvandel primary normal", RECT{300, 300, 700, 600});
    for (HWND w : {leftNormal.Handle(), leftMaximised.Handle(), topNormal.Handle(),
                   topMinimised.Handle(), primaryNormal.Handle()}) {
        ASSERT_NE(w, nullptr);
    }
    ASSERT_TRUE(e2e::ShowWindowAndWait(leftMaximised.Handle(), SW_MAXIMIZE));
    ASSERT_TRUE(e2e::ShowWindowAndWait(topMinimised.Handle(), SW_MINIMIZE));
    const RECT notepadRect{-1000, 560, -500, 940};
    HWND notepad = StartNotepadAt(notepadRect);
    ASSERT_NE(notepad, nullptr);
    ASSERT_NE(StartOrvandel(), nullptr);

    const Expectation own[] = {Expect("left normal", leftNormal.Handle()),
                               Expect("left maximised", leftMaximised.Handle()),
                               Expect("top normal", topNormal.Handle()),
                               Expect("top minimised", topMinimised.Handle()),
                               Expect("primary normal", primaryNormal.Handle())};
    ASSERT_EQ(own[1].monitor, ::MonitorFromPoint(POINT{-640, 500}, MONITOR_DEFAULTTONULL));
    ASSERT_TRUE(::IsZoomed(leftMaximised.Handle()));
    ASSERT_TRUE(m_app.Command(IDC_CAPTURE)) << "the capture did not end";

    // Every window goes to another monitor; the maximised one is maximised there.
    ASSERT_TRUE(e2e::MoveWindowTo(leftNormal.Handle(), RECT{200, 200, 600, 500}));
    ASSERT_TRUE(e2e::ShowWindowAndWait(leftMaximised.Handle(), SW_RESTORE));
    ASSERT_TRUE(e2e::MoveWindowTo(leftMaximised.Handle(), RECT{700, -500, 1100, -200}));
    ASSERT_TRUE(e2e::ShowWindowAndWait(leftMaximised.Handle(), SW_MAXIMIZE));
    ASSERT_TRUE(e2e::MoveWindowTo(topNormal.Handle(), RECT{-900, 300, -500, 600}));
    ASSERT_TRUE(e2e::ShowWindowAndWait(topMinimised.Handle(), SW_RESTORE));
    ASSERT_TRUE(e2e::MoveWindowTo(topMinimised.Handle(), RECT{1000, 500, 1300, 750}));
    ASSERT_TRUE(e2e::MoveWindowTo(primaryNormal.Handle(), RECT{-1200, 100, -800, 400}));
    ASSERT_TRUE(e2e::ShowWindowAndWait(primaryNormal.Handle(), SW_MINIMIZE));
    ASSERT_TRUE(e2e::MoveWindowTo(notepad, RECT{600, -700, 1100, -320}));
    for (const Expectation& e : own) ASSERT_FALSE(IsBack(e)) << e.name << " was not moved";

    ASSERT_TRUE(m_app.PostCommand(IDC_RESTORE));
    auto allBack = [&] {
        for (const Expectation& e : own) {
            if (!IsBack(e)) return false;
        }
        return SameRect(e2e::RectOf(notepad), notepadRect);
    };
    EXPECT_TRUE(e2e::WaitUntil(allBack, e2e::kActionTimeoutMs));
    for (const Expectation& e : own) EXPECT_TRUE(IsBack(e)) << Report(e);
    EXPECT_TRUE(SameRect(e2e::RectOf(notepad), notepadRect))
        << "notepad: expected " << Describe(notepadRect) << ", got "
        << Describe(e2e::RectOf(notepad));
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "the restore showed a message";
    // Where the minimised one stands when shown normal again is not compared: under Wine the
    // program reads the icon's rectangle as its normal one (a known limitation).
}

// The layout changes while the program runs: the left monitor becomes 1024x768. A restore by
// the button and the one of the unlock refuse, and nothing moves.
TEST_F(SnapshotMonitorsTest, AChangedLayoutRefusesTheRestoreAndTheUnlockMovesNothing) {
    const RECT home{-1100, 200, -700, 500};
    const RECT away{300, 300, 700, 600};
    e2e::WitnessWindow witness(L"Orvandel layout witness", home);
    ASSERT_NE(witness.Handle(), nullptr);
    ASSERT_NE(StartOrvandel(), nullptr);

    ASSERT_TRUE(m_app.Command(IDC_CAPTURE));
    ASSERT_TRUE(e2e::MoveWindowTo(witness.Handle(), away));
    const RECT smallerLeft{-1024, 0, 0, 768};
    ASSERT_TRUE(
        UseLayout(e2e::kLeftSmallerHeads, {e2e::kPrimaryMonitor, smallerLeft, e2e::kTopMonitor}))
        << "the layout could not be changed while Wine runs";
    EXPECT_EQ(MessageOf(IDC_RESTORE), Utf8(L"ディスプレー構成が一致しません"));
    EXPECT_TRUE(SameRect(e2e::RectOf(witness.Handle()), away))
        << "a window moved: " << Describe(e2e::RectOf(witness.Handle()));

    // Locked on the three monitors, unlocked on the changed layout.
    ASSERT_TRUE(e2e::ChangeLayout(e2e::kThreeHeads, e2e::ThreeMonitors()));
    ASSERT_TRUE(e2e::MoveWindowTo(witness.Handle(), home));
    Session(WTS_SESSION_LOCK);
    ASSERT_TRUE(m_app.ClickCheckBox(IDC_DRAW_GRID_LINES, BST_CHECKED))
        << "the lock was not handled";
    ASSERT_TRUE(e2e::MoveWindowTo(witness.Handle(), away));
    ASSERT_TRUE(
        UseLayout(e2e::kLeftSmallerHeads, {e2e::kPrimaryMonitor, smallerLeft, e2e::kTopMonitor}));
    Session(WTS_SESSION_UNLOCK);
    EXPECT_EQ(TakeMessage(), Utf8(L"ディスプレー構成が一致しません"));
    EXPECT_TRUE(SameRect(e2e::RectOf(witness.Handle()), away))
        << "a window moved at the unlock: " << Describe(e2e::RectOf(witness.Handle()));
}

// Stored on three monitors, applied on two (the top one gone): the slot is refused, nothing moves.
TEST_F(SnapshotMonitorsTest, ASlotStoredOnThreeMonitorsIsNotAppliedOnTwo) {
    const RECT home{-1100, 200, -700, 500};
    const RECT away{300, 300, 700, 600};
    e2e::WitnessWindow witness(L"Orvandel count witness", home);
    ASSERT_NE(witness.Handle(), nullptr);
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.Command(IDC_STORE_ARRANGEMENT));
    DWORD count = 0;
    ASSERT_TRUE(e2e::ReadProfileDword(L"location#1", L"DisplayCount", &count));
    EXPECT_EQ(count, 3u);

    ASSERT_TRUE(e2e::MoveWindowTo(witness.Handle(), away));
    ASSERT_TRUE(UseLayout(e2e::kTwoHeads, {e2e::kPrimaryMonitor, e2e::kLeftMonitor}));
    EXPECT_EQ(MessageOf(IDC_APPLY_ARRANGEMENT), Utf8(L"ディスプレーの数が一致しません"));
    EXPECT_TRUE(SameRect(e2e::RectOf(witness.Handle()), away))
        << "a window moved: " << Describe(e2e::RectOf(witness.Handle()));
}

TEST_F(SnapshotMonitorsTest, ASlotPutsWindowsBackOnTheirOwnMonitorsAfterTheyWereMoved) {
    const RECT leftHome{-1150, 300, -750, 600};
    const RECT topHome{520, -640, 920, -340};
    const RECT primaryHome{1200, 500, 1600, 800};
    const RECT notepadHome{-1000, 560, -500, 940};
    e2e::WitnessWindow left(L"Orvandel slot left", leftHome);
    e2e::WitnessWindow top(L"Orvandel slot top", topHome);
    e2e::WitnessWindow primary(L"Orvandel slot primary", primaryHome);
    ASSERT_NE(left.Handle(), nullptr);
    ASSERT_NE(top.Handle(), nullptr);
    ASSERT_NE(primary.Handle(), nullptr);
    HWND notepad = StartNotepadAt(notepadHome);
    ASSERT_NE(notepad, nullptr);
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.Command(IDC_STORE_ARRANGEMENT)) << "the store did not end";

    ASSERT_TRUE(e2e::MoveWindowTo(left.Handle(), RECT{700, -600, 1100, -300}));
    ASSERT_TRUE(e2e::MoveWindowTo(top.Handle(), RECT{100, 100, 500, 400}));
    ASSERT_TRUE(e2e::MoveWindowTo(primary.Handle(), RECT{-800, 100, -400, 400}));
    // Notepad is closed and started again: a new window, on the top monitor.
    const HWND oldNotepad = notepad;
    m_notepad.Process().Stop();
    notepad = StartNotepadAt(RECT{500, -700, 1000, -320});
    ASSERT_NE(notepad, nullptr);
    EXPECT_NE(notepad, oldNotepad);

    ASSERT_TRUE(m_app.PostCommand(IDC_APPLY_ARRANGEMENT));
    const struct {
        const char* name;
        HWND window;
        RECT home;
    } cases[] = {{"left", left.Handle(), leftHome},
                 {"top", top.Handle(), topHome},
                 {"primary", primary.Handle(), primaryHome},
                 {"notepad", notepad, notepadHome}};
    EXPECT_TRUE(e2e::WaitUntil(
        [&] {
            for (const auto& c : cases) {
                if (!SameRect(e2e::RectOf(c.window), c.home)) return false;
            }
            return true;
        },
        e2e::kActionTimeoutMs));
    for (const auto& c : cases) {
        EXPECT_TRUE(SameRect(e2e::RectOf(c.window), c.home))
            << c.name << ": expected " << Describe(c.home) << ", got "
            << Describe(e2e::RectOf(c.window));
    }
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "the apply showed a message";
}

// The minimise pass of an apply changes only the show state: shown again, a window on the left
// monitor stands where it stood.
TEST_F(SnapshotMonitorsTest, TheMinimisePassLeavesAWindowOnTheLeftMonitorWhereItWas) {
    const RECT storedHome{300, 300, 700, 600};
    e2e::WitnessWindow stored(L"Orvandel stored witness", storedHome);
    ASSERT_NE(stored.Handle(), nullptr);
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.ClickCheckBox(IDC_MINIMIZE_OTHERS, BST_CHECKED));
    ASSERT_TRUE(m_app.Command(IDC_STORE_ARRANGEMENT));

    const RECT otherHome{-1100, 200, -700, 500};
    e2e::WitnessWindow other(L"Orvandel unstored witness", otherHome);
    ASSERT_NE(other.Handle(), nullptr);
    ASSERT_TRUE(m_app.PostCommand(IDC_APPLY_ARRANGEMENT));
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return ::IsIconic(other.Handle()) != FALSE; }, e2e::kActionTimeoutMs))
        << "the window the slot does not hold was not minimised";
    EXPECT_FALSE(::IsIconic(stored.Handle())) << "the stored window was minimised";

    ASSERT_TRUE(e2e::ShowWindowAndWait(other.Handle(), SW_RESTORE));
    EXPECT_TRUE(SameRect(e2e::RectOf(other.Handle()), otherHome))
        << "shown again: expected " << Describe(otherHome) << ", got "
        << Describe(e2e::RectOf(other.Handle()));
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "the apply showed a message";
}

}  // namespace
