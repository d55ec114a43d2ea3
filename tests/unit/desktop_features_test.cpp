// The restore and the apply on the Windows 10 and 11 desktop as the fake models it: snapped
// windows come back snapped, no placement activates a window or reorders them, windows on other
// virtual desktops are left alone, and windows of programs run as administrator are counted and
// left.
#include <functional>
#include <ostream>
#include <tuple>

#include "unit/slot_scene.h"

namespace orv::test {
namespace {

const Rect kHome{300, 200, 900, 700};
const Rect kAway{1000, 500, 1500, 900};
const Rect kLeftHalf{0, 0, 960, 1080};

enum class Road { Restore, Apply };

void PrintTo(Road road, std::ostream* os) {
    *os << (road == Road::Restore ? "restore" : "apply");
}

class FeatureScene : public SlotScene {
  protected:
    // The windows recorded by a capture or a store, as they stand now.
    void record(Road road) {
        startProgram();
        press(road == Road::Restore ? kIdCaptureButton : kIdStoreArrangementButton);
        ASSERT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    }
    void bringBack(Road road) {
        press(road == Road::Restore ? kIdRestoreButton : kIdApplyArrangementButton);
        ASSERT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    }
    size_t placementsOf(WndHandle h) const {
        size_t n = 0;
        for (const FakeAppliedPlacement& p : desktop.appliedPlacements()) n += p.hWnd == h;
        return n;
    }
};

class SnappedScene : public FeatureScene, public ::testing::WithParamInterface<Road> {};

// Snapped to the left half (its placement keeps the size from before the snap), recorded, then
// dragged off its snap by the user: it comes back to the half, not to its old size.
TEST_P(SnappedScene, ASnappedWindowComesBackToItsSnappedRectangle) {
    const WndHandle h = openNotepad(kHome);
    desktop.snap(h, kLeftHalf);
    record(GetParam());
    desktop.moveWindow(h, kAway);

    bringBack(GetParam());

    EXPECT_EQ(desktop.currentWindowRect(h), kLeftHalf)
        << "got " << DescribeRect(desktop.currentWindowRect(h));
    EXPECT_TRUE(desktop.activations.empty() ||
                (desktop.activations.size() == 1 && desktop.activations[0] == dialog))
        << "a window was activated";
}

// Still snapped where it was recorded: left alone, still snapped.
TEST_P(SnappedScene, ASnappedWindowStillInPlaceIsLeftSnapped) {
    const WndHandle h = openNotepad(kHome);
    desktop.snap(h, kLeftHalf);
    record(GetParam());

    bringBack(GetParam());

    EXPECT_EQ(placementsOf(h), 0u) << "a placement would unsnap it";
    EXPECT_TRUE(desktop.window(h)->arranged);
    EXPECT_EQ(desktop.currentWindowRect(h), kLeftHalf);
}

INSTANTIATE_TEST_SUITE_P(Roads, SnappedScene, ::testing::Values(Road::Restore, Road::Apply),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             return std::string(info.param == Road::Restore ? "Restore" : "Apply");
                         });

// The lock takes the snapshot, the user drags the window, the unlock puts it back snapped.
TEST_F(FeatureScene, ASnappedWindowComesBackSnappedAtTheUnlock) {
    const WndHandle h = openNotepad(kHome);
    desktop.snap(h, kLeftHalf);
    startProgram();
    dlg->OnSessionChange(kWtsSessionLock);
    desktop.moveWindow(h, kAway);
    dlg->OnSessionChange(kWtsSessionUnlock);
    EXPECT_EQ(desktop.currentWindowRect(h), kLeftHalf)
        << "got " << DescribeRect(desktop.currentWindowRect(h));
}

// The slot stores the snapped rectangle beside the placement, as values of their own; a record
// of a window that was not snapped has none of them.
TEST_F(FeatureScene, TheSlotKeepsTheSnappedRectangleBesideThePlacement) {
    const WndHandle snapped = openNotepad(kHome);
    openNotepad(Rect{1000, 100, 1400, 400}, u"他 - メモ帳");
    desktop.snap(snapped, kLeftHalf);
    record(Road::Apply);

    bool seenSnapped = false;
    for (std::uint32_t j = 0; j < 3; ++j) {
        const WString key = RecordKey(1, j);
        if (storedValue(key, u"title") == "\"" + U8(kNotepadTitle) + "\"") {
            seenSnapped = true;
            EXPECT_EQ(storedValue(key, u"isWindowArranged"), "1");
            EXPECT_EQ(storedValue(key, u"rcArranged_left"), "0");
            EXPECT_EQ(storedValue(key, u"rcArranged_right"), "960");
            EXPECT_EQ(storedValue(key, u"rcNorma_left"), "300") << "the placement as read";
        } else {
            EXPECT_EQ(storedValue(key, u"isWindowArranged"), "(missing)") << U8(key);
            EXPECT_EQ(storedValue(key, u"rcArranged_left"), "(missing)") << U8(key);
        }
    }
    EXPECT_TRUE(seenSnapped);
}

class QuietScene : public FeatureScene, public ::testing::WithParamInterface<Road> {};

// Ten windows moved away and brought back, one still maximised and one restored from an icon:
// the Z order and the active window stay as the user left them; only the program's own dialog
// may be activated. (A window that the user took out of its maximised state would be activated
// by the one show command that maximises.)
TEST_P(QuietScene, BringingWindowsBackActivatesNoneAndKeepsTheZOrder) {
    std::vector<WndHandle> windows;
    for (int i = 0; i < 10; ++i) {
        windows.push_back(openNotepad(Rect{50 * i, 40 * i, 50 * i + 600, 40 * i + 400},
                                      u"文書" + DecimalText(i) + u" - メモ帳"));
    }
    desktop.maximize(windows[3]);
    desktop.minimize(windows[6]);
    record(GetParam());
    for (int i = 0; i < 10; ++i) {
        if (i != 3 && i != 6) desktop.moveWindow(windows[i], kAway);
    }
    desktop.restore(windows[6]);
    desktop.activeWindow = dialog;  // its button was just clicked
    std::vector<WndHandle> zBefore;
    for (WndHandle h : desktop.zOrder()) {
        if (h != dialog) zBefore.push_back(h);
    }

    bringBack(GetParam());

    for (WndHandle h : desktop.activations) {
        EXPECT_EQ(h, dialog) << "activated: " << U8(desktop.window(h)->title);
    }
    std::vector<WndHandle> zAfter;
    for (WndHandle h : desktop.zOrder()) {
        if (h != dialog) zAfter.push_back(h);
    }
    EXPECT_EQ(zAfter, zBefore) << "the windows were reordered";
    EXPECT_EQ(desktop.activeWindow, dialog);
    EXPECT_EQ(desktop.currentPlacement(windows[3]).showCmd, kSwShowMaximized);
    EXPECT_EQ(desktop.currentPlacement(windows[6]).showCmd, kSwShowMinimized);
    EXPECT_EQ(desktop.currentWindowRect(windows[0]), (Rect{0, 0, 600, 400}));
}

INSTANTIATE_TEST_SUITE_P(Roads, QuietScene, ::testing::Values(Road::Restore, Road::Apply),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             return std::string(info.param == Road::Restore ? "Restore" : "Apply");
                         });

// A window that the restore or the apply must leave where it is, and the line that says so.
struct LeftAloneCase {
    const char* name;
    std::function<void(FakeDesktop&, WndHandle)> make;
    bool placed;
    const char* line;  // empty: no such line
    // Placements sent to the window: known in advance to be refused, none is sent.
    int attempts = -1;  // -1: any number
};
void PrintTo(const LeftAloneCase& c, std::ostream* os) {
    *os << c.name;
}

std::uint32_t ProcessOf(const FakeDesktop& d, WndHandle h) {
    return d.window(h)->processId;
}

const LeftAloneCase kLeftAlone[] = {
    {"OnAnotherDesktop", [](FakeDesktop& d, WndHandle h) { d.setCloaked(h, true); }, false,
     "他の仮想デスクトップにあるため配置しなかったウインド 1 個\r\n"},
    // Wine and older systems cannot tell: a window that cannot be read as cloaked is placed.
    {"CloakedUnreadable",
     [](FakeDesktop& d, WndHandle h) {
         d.setCloaked(h, true);
         d.hasDesktopFeatures = false;
     },
     true, ""},
    {"RunAsAdministrator",
     [](FakeDesktop& d, WndHandle h) { d.setProcessElevated(ProcessOf(d, h), true); }, false,
     "管理者権限で動いているため配置できなかったウインド 1 個 (Orvandel "
     "を管理者として実行すると配置できます)\r\n",
     0},
    // The elevation cannot be read in advance; the system refuses the placement itself.
    {"RefusedWithAccessDenied",
     [](FakeDesktop& d, WndHandle h) {
         d.setProcessElevated(ProcessOf(d, h), true);
         d.setProcessTokenReadable(ProcessOf(d, h), false);
     },
     false, "管理者権限で動いているため配置できなかったウインド 1 個"},
    {"BothRunAsAdministrator",
     [](FakeDesktop& d, WndHandle h) {
         d.setProcessElevated(ProcessOf(d, h), true);
         d.selfElevated = true;
     },
     true, ""},
};

class LeftAloneScene : public FeatureScene,
                       public ::testing::WithParamInterface<std::tuple<Road, LeftAloneCase>> {};

TEST_P(LeftAloneScene, TheWindowIsPlacedOrLeftAndTheTraceSaysWhy) {
    const Road road = std::get<0>(GetParam());
    const LeftAloneCase& c = std::get<1>(GetParam());
    const WndHandle h = openNotepad(kHome);
    const WndHandle other = openWindow(kPaintExe, kPaintPath, u"絵 - ペイント", u"MSPaintApp",
                                       Rect{1000, 100, 1400, 400});
    record(road);
    desktop.moveWindow(h, kAway);
    desktop.moveWindow(other, kAway);
    c.make(desktop, h);

    bringBack(road);

    EXPECT_EQ(desktop.currentWindowRect(h) == kHome, c.placed)
        << c.name << ": at " << DescribeRect(desktop.currentWindowRect(h));
    EXPECT_EQ(desktop.currentWindowRect(other), (Rect{1000, 100, 1400, 400})) << c.name;
    EXPECT_EQ(desktop.desktopSwitches, 0) << c.name << ": the user was sent to another desktop";
    if (c.attempts >= 0) {
        EXPECT_EQ(placementsOf(h), static_cast<size_t>(c.attempts)) << c.name;
    }
    if (c.line[0] != '\0') {
        EXPECT_NE(log().find(c.line), std::string::npos) << c.name << "\n" << log();
    } else {
        EXPECT_EQ(log().find("ため配置"), std::string::npos) << c.name << "\n" << log();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LeftAloneScene,
                         ::testing::Combine(::testing::Values(Road::Restore, Road::Apply),
                                            ::testing::ValuesIn(kLeftAlone)),
                         [](const ::testing::TestParamInfo<std::tuple<Road, LeftAloneCase>>& info) {
                             return std::string(std::get<0>(info.param) == Road::Restore
                                                    ? "Restore"
                                                    : "Apply") +
                                    "_" + std::get<1>(info.param).name;
                         });

// The apply's minimise pass leaves a window on another desktop as it is, and the check never
// places one the user sent there after the restore.
TEST_F(FeatureScene, TheMinimisePassAndTheCheckLeaveWindowsOnOtherDesktops) {
    const WndHandle kept = openNotepad(kHome);
    const WndHandle elsewhere =
        openWindow(kPaintExe, kPaintPath, u"絵 - ペイント", u"MSPaintApp", kAway);
    PlantedRecord record;
    record.normal = kHome;
    plantSlot(1, {record}, u"朝", 1, /*doMinimize=*/1);
    desktop.setCloaked(elsewhere, true);
    startProgram();
    desktop.moveWindow(kept, Rect{700, 300, 1100, 600});

    press(kIdApplyArrangementButton);

    EXPECT_EQ(desktop.currentPlacement(elsewhere).showCmd, kSwShowNormal) << "minimised";
    EXPECT_EQ(placementsOf(elsewhere), 0u);
    EXPECT_EQ(desktop.currentWindowRect(kept), kHome);

    // Restored, then sent to another desktop before the check's look, off its record.
    press(kIdCaptureButton);
    desktop.moveWindow(kept, kAway);
    press(kIdRestoreButton);
    desktop.pumpThreads();
    desktop.setCloaked(kept, true);
    desktop.moveWindow(kept, Rect{10, 10, 400, 300});
    const size_t placementsBefore = placementsOf(kept);
    for (int i = 0; i < 5; ++i) {
        for (unsigned id : desktop.clock.advance(500)) dlg->OnTimer(id);
    }
    EXPECT_EQ(placementsOf(kept), placementsBefore) << "the check placed a cloaked window";
    EXPECT_EQ(desktop.desktopSwitches, 0);
}

}  // namespace
}  // namespace orv::test
