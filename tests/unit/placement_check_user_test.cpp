// The check after a restore or an apply never undoes what the user or a window's own program did
// right after the windows were put back: a window minimised, maximised, dragged, resized, held in
// a drag, or hidden by its program stays as it was left, and the trace counts it apart from the
// windows the check placed once more or that still wait for their programs.
#include <functional>
#include <ostream>
#include <tuple>

#include "common/timer_ids.h"
#include "snapshot/placement_check.h"
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

const Rect kHome{100, 100, 500, 400};
const Rect kAway{900, 500, 1300, 800};

enum class Road { Restore, Apply };

void PrintTo(Road road, std::ostream* os) {
    *os << (road == Road::Restore ? "restore" : "apply");
}

struct UserActCase {
    const char* name;
    std::function<void(FakeDesktop&, WndHandle)> act;
    std::function<bool(const FakeDesktop&, WndHandle)> asLeft;  // the window as the act left it
    const char* tally;  // the count of the check's line that takes it
};

void PrintTo(const UserActCase& c, std::ostream* os) {
    *os << c.name;
}

bool ShownAs(const FakeDesktop& d, WndHandle h, std::uint32_t showCmd) {
    return d.currentPlacement(h).showCmd == showCmd;
}

const Rect kDragged{700, 300, 1100, 600};
const Rect kResized{100, 100, 650, 480};  // the bottom-right corner pulled: same top-left

const UserActCase kActs[] = {
    {"Minimised", [](FakeDesktop& d, WndHandle h) { d.minimize(h); },
     [](const FakeDesktop& d, WndHandle h) { return ShownAs(d, h, kSwShowMinimized); },
     "利用者に任せたウインド 1 個"},
    {"Maximised", [](FakeDesktop& d, WndHandle h) { d.maximize(h); },
     [](const FakeDesktop& d, WndHandle h) { return ShownAs(d, h, kSwShowMaximized); },
     "利用者に任せたウインド 1 個"},
    {"Dragged", [](FakeDesktop& d, WndHandle h) { d.moveWindow(h, kDragged); },
     [](const FakeDesktop& d, WndHandle h) { return d.currentWindowRect(h) == kDragged; },
     "利用者に任せたウインド 1 個"},
    {"ResizedByItsCorner", [](FakeDesktop& d, WndHandle h) { d.moveWindow(h, kResized); },
     [](const FakeDesktop& d, WndHandle h) { return d.currentWindowRect(h) == kResized; },
     "利用者に任せたウインド 1 個"},
    {"HeldInADrag",
     [](FakeDesktop& d, WndHandle h) {
         d.moveWindow(h, Rect{300, 250, 700, 550});
         d.setInMoveSizeLoop(h, true);
     },
     [](const FakeDesktop& d, WndHandle h) {
         return d.currentWindowRect(h) == Rect{300, 250, 700, 550};
     },
     "利用者に任せたウインド 1 個"},
    // A program that goes to the tray: minimised, then hidden.
    {"HiddenByItsProgram",
     [](FakeDesktop& d, WndHandle h) {
         d.minimize(h);
         d.setVisible(h, false);
     },
     [](const FakeDesktop& d, WndHandle h) {
         return !d.window(h)->visible && ShownAs(d, h, kSwShowMinimized);
     },
     "隠されたウインド 1 個"},
};

// The dialog idles while the check's ticks come, long enough for all of its looks.
class HandScene : public SlotScene {
  protected:
    void letTheCheckRun() {
        for (int i = 0; i < 5; ++i) {
            for (unsigned id : desktop.clock.advance(CPlacementCheck::kCheckPeriodMs)) {
                dlg->OnTimer(id);
            }
        }
    }
};

class UserActScene : public HandScene,
                     public ::testing::WithParamInterface<std::tuple<Road, UserActCase>> {
  protected:
    Road road() const { return std::get<0>(GetParam()); }
    const UserActCase& act() const { return std::get<1>(GetParam()); }

    // The window recorded at home by a capture or a slot, then away, then brought back.
    void bringBack(WndHandle h, WndHandle witness) {
        if (road() == Road::Restore) {
            startProgram();
            press(kIdCaptureButton);
        } else {
            PlantedRecord touched;
            PlantedRecord other;
            other.title = u"witness - メモ帳";
            other.normal = kWitnessHome;
            plantSlot(1, {touched, other}, u"朝");
            startProgram();
        }
        desktop.moveWindow(h, kAway);
        desktop.moveWindow(witness, Rect{1200, 100, 1500, 300});
        press(road() == Road::Restore ? kIdRestoreButton : kIdApplyArrangementButton);
        ASSERT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
        ASSERT_EQ(desktop.currentWindowRect(h), kHome) << "not put back at all";
    }

    static constexpr Rect kWitnessHome{1000, 600, 1300, 800};
};

TEST_P(UserActScene, WhatTheUserDidRightAfterThePlacementStays) {
    const UserActCase& c = act();
    const WndHandle h = openNotepad(kHome);
    const WndHandle witness = openNotepad(kWitnessHome, u"witness - メモ帳");
    bringBack(h, witness);
    c.act(desktop, h);
    const size_t placementsBefore = desktop.appliedPlacements().size();

    letTheCheckRun();

    EXPECT_TRUE(c.asLeft(desktop, h)) << c.name << ": show " << desktop.currentPlacement(h).showCmd
                                      << " at " << DescribeRect(desktop.currentWindowRect(h));
    for (size_t i = placementsBefore; i < desktop.appliedPlacements().size(); ++i) {
        EXPECT_NE(desktop.appliedPlacements()[i].hWnd, h) << c.name << ": placed again";
    }
    EXPECT_EQ(desktop.currentWindowRect(witness), kWitnessHome) << "the other window is home";
    EXPECT_NE(log().find(c.tally), std::string::npos) << c.name << "\n" << log();
    EXPECT_FALSE(desktop.clock.isRunning(kPlacementCheckTimerId)) << "the check never ends";
}

INSTANTIATE_TEST_SUITE_P(
    Acts, UserActScene,
    ::testing::Combine(::testing::Values(Road::Restore, Road::Apply), ::testing::ValuesIn(kActs)),
    [](const ::testing::TestParamInfo<std::tuple<Road, UserActCase>>& info) {
        return std::string(std::get<0>(info.param) == Road::Restore ? "Restore" : "Apply") + "_" +
               std::get<1>(info.param).name;
    });

// A window whose program moves it once it has been put back, on the same monitor, is the
// program's business: the check leaves it where its program put it.
TEST_F(HandScene, AWindowItsProgramMovesAfterTheRestoreStaysWhereItsProgramPutIt) {
    const WndHandle h = openNotepad(kHome);
    startProgram();
    press(kIdCaptureButton);
    desktop.moveWindow(h, kAway);
    const Rect shifted{140, 130, 540, 430};
    press(kIdRestoreButton);
    ASSERT_EQ(desktop.currentWindowRect(h), kHome);
    desktop.moveWindow(h, shifted);  // its program, on its own
    const size_t placementsBefore = desktop.appliedPlacements().size();

    letTheCheckRun();

    EXPECT_EQ(desktop.currentWindowRect(h), shifted)
        << "got " << DescribeRect(desktop.currentWindowRect(h));
    EXPECT_EQ(desktop.appliedPlacements().size(), placementsBefore);
    EXPECT_NE(
        log().find("位置確認 再配置 0 個, 記録の位置にないウインド 0 個, プログラム待ちのウインド "
                   "0 個, 利用者に任せたウインド 1 個, 隠されたウインド 0 個\r\n"),
        std::string::npos)
        << log();
}

// Ten windows that their program hides once they are back (as programs that go to the tray do)
// are never shown again by the check.
TEST_F(HandScene, WindowsThatHideThemselvesOncePlacedAreLeftHidden) {
    std::vector<WndHandle> windows;
    for (int i = 0; i < 10; ++i) {
        windows.push_back(
            openNotepad(Rect{100 + 40 * i, 100, 500 + 40 * i, 400}, u"トレイ " + DecimalText(i)));
    }
    startProgram();
    press(kIdCaptureButton);
    for (WndHandle h : windows) desktop.moveWindow(h, kAway);
    press(kIdRestoreButton);
    for (WndHandle h : windows) {
        desktop.minimize(h);
        desktop.setVisible(h, false);
    }
    const size_t placementsBefore = desktop.appliedPlacements().size();

    letTheCheckRun();

    for (WndHandle h : windows) {
        EXPECT_FALSE(desktop.window(h)->visible) << U8(desktop.window(h)->title) << " shown";
    }
    EXPECT_EQ(desktop.appliedPlacements().size(), placementsBefore);
    EXPECT_NE(log().find("隠されたウインド 10 個\r\n"), std::string::npos) << log();
}

// Placed onto another monitor, a window whose corner is at its record and whose size is not is
// taken for a rescale and placed once more; but not while the user is sizing it.
TEST_F(HandScene, AWindowTheUserIsSizingIsNotTakenForARescale) {
    desktop.addMonitor(Rect{1920, 0, 3840, 1080});
    const Rect home{2100, 120, 2500, 420};
    const WndHandle h = openNotepad(home);
    startProgram();
    press(kIdCaptureButton);
    desktop.moveWindow(h, kAway);
    press(kIdRestoreButton);
    ASSERT_EQ(desktop.currentWindowRect(h), home);
    const Rect sizing{2100, 120, 2700, 600};  // the bottom-right corner pulled
    desktop.moveWindow(h, sizing);
    desktop.setInMoveSizeLoop(h, true);
    const size_t placementsBefore = desktop.appliedPlacements().size();

    letTheCheckRun();

    EXPECT_EQ(desktop.currentWindowRect(h), sizing)
        << "got " << DescribeRect(desktop.currentWindowRect(h));
    EXPECT_EQ(desktop.appliedPlacements().size(), placementsBefore);
    EXPECT_NE(log().find("利用者に任せたウインド 1 個"), std::string::npos) << log();
}

}  // namespace
}  // namespace orv::test
