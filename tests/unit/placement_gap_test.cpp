// Placements on three monitors, one of them left of the primary with a work area 24 pixels
// shorter at the top, under both conventions of the normal rectangle: Windows counts it from the
// work area of the window's own monitor, Wine from the screen's origin. The snap, the restore,
// the apply and the minimise pass must put the window where the user sees it, whichever holds.
#include "common/timer_ids.h"
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

constexpr auto kWindows = FakePlacementConvention::Windows;
constexpr auto kWine = FakePlacementConvention::Wine;

// The primary with a task bar at the bottom, a monitor to its left with a bar at its top, and
// one above the primary whose work area is the whole monitor.
const Rect kPrimary{0, 0, 1920, 1080};
const Rect kPrimaryWork{0, 0, 1920, 1040};
const Rect kLeft{-1280, 0, 0, 1024};
const Rect kLeftWork{-1280, 24, 0, 1024};
const Rect kTop{448, -768, 1472, 0};

// Where a window of the left monitor is captured or stored, and where it is moved meanwhile.
const Rect kLeftHome{-1100, 200, -700, 500};
const Rect kElsewhere{600, -600, 1000, -300};  // on the top monitor

const char* ConventionName(FakePlacementConvention c) {
    return c == kWindows ? "Windows" : "Wine";
}

// The steps of a grid snap both scenes share: pitch 75 with neither mesh nor per-program grid,
// the mode turned on, and the right button held at a rectangle's centre for three ticks.
class GridSnapScene : public SlotScene {
  protected:
    void usePitch75Alone() {
        desktop.registry.setDword(kCheckboxKey, u"m_bEnableDrawGridMesh", 0);
        desktop.registry.setDword(kCheckboxKey, u"m_bEnableGridByAppli", 0);
        desktop.registry.setDword(kOptionKey, u"GridPitch", 75);
    }
    void turnOnGridMode() {
        desktop.setCheck(kIdGridMode, 1);
        press(kIdGridMode);
        desktop.clearAppliedPlacements();
    }
    void holdRightButtonAtCentreOf(const Rect& r) {
        desktop.cursor = Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        desktop.rightButtonDown = true;
        for (int i = 0; i < 3; ++i) dlg->OnTimer(kGridTimerId);
    }
};

class ThreeMonitorScene : public GridSnapScene {
  protected:
    void SetUp() override {
        desktop.addMonitor(kPrimary, kPrimaryWork);
        desktop.addMonitor(kLeft, kLeftWork);
        desktop.addMonitor(kTop);
        desktop.shortPathNames[kNotepadPath] = u"C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE";
    }
};

// ---- The grid's snap ----------------------------------------------------------------------------

struct SnapCase {
    const char* name;
    FakePlacementConvention convention;
    bool dialog;  // the program's own dialog; else a window of another program
    Rect rect;    // on the screen, before the snap
    Rect expected;
    Rect expectedNormal;  // what the placement written says
};

void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.name;
}

class GapSnapTable : public ThreeMonitorScene, public ::testing::WithParamInterface<SnapCase> {};

// Neither window offers "サイズ変更" (a program's menu cannot be read under Wine, and the dialog
// has none on the fake): each keeps its size and follows the smaller move of its two edges.
TEST_P(GapSnapTable, TheWindowLandsOnTheLinesOfTheMonitorThatHoldsItsCentre) {
    const SnapCase& c = GetParam();
    desktop.placementConvention = c.convention;
    usePitch75Alone();
    const WndHandle other = openNotepad(Rect{1300, 700, 1500, 900});
    startProgram();
    const WndHandle h = c.dialog ? dialog : other;
    desktop.moveWindow(h, c.rect);
    desktop.bringToTop(h);
    turnOnGridMode();
    holdRightButtonAtCentreOf(c.rect);

    EXPECT_EQ(desktop.currentWindowRect(h), c.expected)
        << ConventionName(c.convention) << ": got " << DescribeRect(desktop.currentWindowRect(h))
        << ", expected " << DescribeRect(c.expected);
    ASSERT_EQ(placedWindows(), std::vector<WndHandle>{h});
    EXPECT_EQ(desktop.appliedPlacements()[0].placement.rcNormalPosition, c.expectedNormal)
        << "written in the system's own placement coordinates";
}

// Pitch 75. The left monitor's lines start at its own edges: x -1280, -1205, ... -5 and the
// closing -1; y 0, 75, 150, ... (a line reaches up to 37 past itself). Under Windows its
// placements count 24 pixels up from the screen; under Wine they are the screen's.
INSTANTIATE_TEST_SUITE_P(
    BothConventions, GapSnapTable,
    ::testing::Values(
        // Top 121 goes to 150 (+29), bottom 416 to 450 (+34); left -1100 to -1130 (-30), right
        // -700 to -680 (+20): the smaller moves win.
        SnapCase{"DialogOnTheLeftMonitorUnderWindows", kWindows, true, Rect{-1100, 121, -700, 416},
                 Rect{-1080, 150, -680, 445}, Rect{-1080, 126, -680, 421}},
        SnapCase{"DialogOnTheLeftMonitorUnderWine", kWine, true, Rect{-1100, 121, -700, 416},
                 Rect{-1080, 150, -680, 445}, Rect{-1080, 150, -680, 445}},
        // Centre (-50, 355) on the left monitor: its lines alone count, so the right edge at 150
        // would go to the closing line -1; the left edge's move to -230 (+20) is the smaller.
        // Top 210 goes to 225 (+15), bottom 500 to 525 (+25).
        SnapCase{"StraddlingWithItsCentreOnTheLeftUnderWindows", kWindows, false,
                 Rect{-250, 210, 150, 500}, Rect{-230, 225, 170, 515}, Rect{-230, 201, 170, 491}},
        SnapCase{"StraddlingWithItsCentreOnTheLeftUnderWine", kWine, false,
                 Rect{-250, 210, 150, 500}, Rect{-230, 225, 170, 515}, Rect{-230, 225, 170, 515}},
        // The top monitor's lines: x 448, 523, 598, ... 898; y -768, -693, -618, -543, -468,
        // -393. Its work area is the whole monitor: no gap under either convention.
        SnapCase{"OnTheTopMonitorUnderWindows", kWindows, false, Rect{600, -600, 900, -400},
                 Rect{598, -593, 898, -393}, Rect{598, -593, 898, -393}},
        SnapCase{"OnTheTopMonitorUnderWine", kWine, false, Rect{600, -600, 900, -400},
                 Rect{598, -593, 898, -393}, Rect{598, -593, 898, -393}},
        // The primary's task bar is at the bottom: no gap either.
        SnapCase{"OnThePrimaryUnderWindows", kWindows, false, Rect{1230, 630, 1430, 830},
                 Rect{1225, 625, 1425, 825}, Rect{1225, 625, 1425, 825}},
        SnapCase{"OnThePrimaryUnderWine", kWine, false, Rect{1230, 630, 1430, 830},
                 Rect{1225, 625, 1425, 825}, Rect{1225, 625, 1425, 825}}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return info.param.name; });

// ---- Restore and apply round trips ----------------------------------------------------------

struct RoundTripCase {
    const char* name;
    FakePlacementConvention convention;
    FakeShowState state;  // of the window when it is captured or stored
    Rect normal;          // kLeftHome as the system's placement says it
    Rect shown;           // where the user sees it afterwards
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class GapRoundTripTable : public ThreeMonitorScene,
                          public ::testing::WithParamInterface<RoundTripCase> {
  protected:
    void SetUp() override {
        ThreeMonitorScene::SetUp();
        desktop.placementConvention = GetParam().convention;
        editor = openNotepad(kLeftHome);
        if (GetParam().state == FakeShowState::Maximized) desktop.maximize(editor);
        if (GetParam().state == FakeShowState::Minimized) desktop.minimize(editor);
        startProgram();
        desktop.setCheck(kIdIncludeOwnWindow, 0);
    }

    // The user brings the window back to the normal state and drags it to the top monitor.
    void moveAway() {
        desktop.restore(editor);
        desktop.restore(editor);
        desktop.moveWindow(editor, kElsewhere);
        ASSERT_EQ(desktop.currentWindowRect(editor), kElsewhere);
    }

    void expectBackHome() {
        const RoundTripCase& c = GetParam();
        const FakeWindow* w = desktop.window(editor);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->state, c.state);
        EXPECT_EQ(w->normalRect, kLeftHome)
            << ConventionName(c.convention) << ": restore rectangle " << DescribeRect(w->normalRect)
            << ", expected " << DescribeRect(kLeftHome);
        EXPECT_EQ(desktop.currentWindowRect(editor), c.shown);
        EXPECT_EQ(desktop.currentPlacement(editor).rcNormalPosition, c.normal);
    }

    WndHandle editor = 0;
};

TEST_P(GapRoundTripTable, ACapturedWindowOfTheLeftMonitorIsRestoredExactly) {
    press(kIdCaptureButton);
    EXPECT_EQ(desktop.currentPlacement(editor).rcNormalPosition, GetParam().normal)
        << "the capture reads the system's own coordinates";
    ORV_FROM_HERE(moveAway());
    press(kIdRestoreButton);
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    ORV_FROM_HERE(expectBackHome());
}

TEST_P(GapRoundTripTable, AStoredWindowOfTheLeftMonitorIsAppliedExactly) {
    press(kIdStoreArrangementButton);
    // Record 0 is the dialog, on top of the walk.
    ASSERT_EQ(storedValue(RecordKey(1, 1), u"exeName"), "\"notepad.exe\"");
    const Rect& n = GetParam().normal;
    EXPECT_EQ(storedValue(RecordKey(1, 1), u"rcNorma_left"), std::to_string(n.left));
    EXPECT_EQ(storedValue(RecordKey(1, 1), u"rcNorma_top"), std::to_string(n.top));
    EXPECT_EQ(storedValue(RecordKey(1, 1), u"rcNorma_right"), std::to_string(n.right));
    EXPECT_EQ(storedValue(RecordKey(1, 1), u"rcNorma_bottom"), std::to_string(n.bottom));
    ORV_FROM_HERE(moveAway());
    press(kIdApplyArrangementButton);
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    ORV_FROM_HERE(expectBackHome());
}

const Rect kIcon{FakeDesktop::kMinimizedPos, FakeDesktop::kMinimizedPos,
                 FakeDesktop::kMinimizedPos + FakeDesktop::kMinimizedWidth,
                 FakeDesktop::kMinimizedPos + FakeDesktop::kMinimizedHeight};
const Rect kLeftHomeAsOnWindows{-1100, 176, -700, 476};

INSTANTIATE_TEST_SUITE_P(
    BothConventions, GapRoundTripTable,
    ::testing::Values(
        RoundTripCase{"NormalUnderWindows", kWindows, FakeShowState::Normal, kLeftHomeAsOnWindows,
                      kLeftHome},
        RoundTripCase{"NormalUnderWine", kWine, FakeShowState::Normal, kLeftHome, kLeftHome},
        RoundTripCase{"MinimisedUnderWindows", kWindows, FakeShowState::Minimized,
                      kLeftHomeAsOnWindows, kIcon},
        RoundTripCase{"MinimisedUnderWine", kWine, FakeShowState::Minimized, kLeftHome, kIcon},
        // Maximised on its own monitor: the left one's work area.
        RoundTripCase{"MaximisedUnderWindows", kWindows, FakeShowState::Maximized,
                      kLeftHomeAsOnWindows, kLeftWork},
        RoundTripCase{"MaximisedUnderWine", kWine, FakeShowState::Maximized, kLeftHome, kLeftWork}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

// ---- The minimise pass --------------------------------------------------------------------------

struct MinimisePassCase {
    const char* name;
    FakePlacementConvention convention;
    Rect normal;  // kLeftHome as the system's placement says it
};

void PrintTo(const MinimisePassCase& c, std::ostream* os) {
    *os << c.name;
}

class GapMinimisePassTable : public ThreeMonitorScene,
                             public ::testing::WithParamInterface<MinimisePassCase> {};

// A window that no record places is minimised by the apply; only its show state changes, so it
// comes back where it was when the user shows it again.
TEST_P(GapMinimisePassTable, AWindowMinimisedByTheApplyKeepsItsNormalRectangle) {
    const MinimisePassCase& c = GetParam();
    desktop.placementConvention = c.convention;
    PlantedRecord record;  // notepad, on the primary
    plantSlot(1, {record}, u"朝", 3, 1);
    const WndHandle notepad = openNotepad(Rect{900, 500, 1300, 800});
    const WndHandle paint =
        openWindow(kPaintExe, kPaintPath, u"絵 - ペイント", u"MSPaintApp", kLeftHome);
    startProgram();
    desktop.setCheck(kIdIncludeOwnWindow, 0);
    const WindowPlacement before = desktop.currentPlacement(paint);
    EXPECT_EQ(before.rcNormalPosition, c.normal);

    press(kIdApplyArrangementButton);

    EXPECT_EQ(desktop.currentWindowRect(notepad), record.normal);
    ASSERT_EQ(desktop.window(paint)->state, FakeShowState::Minimized);
    const FakeAppliedPlacement* last = nullptr;
    for (const FakeAppliedPlacement& p : desktop.appliedPlacements()) {
        if (p.hWnd == paint) last = &p;
    }
    ASSERT_NE(last, nullptr) << "the minimise pass placed nothing";
    EXPECT_EQ(last->placement.rcNormalPosition, c.normal) << "the normal rectangle as it was read";
    EXPECT_EQ(desktop.currentPlacement(paint).rcNormalPosition, c.normal);
    desktop.restore(paint);
    EXPECT_EQ(desktop.currentWindowRect(paint), kLeftHome)
        << ConventionName(c.convention) << ": shown again at "
        << DescribeRect(desktop.currentWindowRect(paint));
}

INSTANTIATE_TEST_SUITE_P(
    BothConventions, GapMinimisePassTable,
    ::testing::Values(MinimisePassCase{"Windows", kWindows, kLeftHomeAsOnWindows},
                      MinimisePassCase{"Wine", kWine, kLeftHome}),
    [](const ::testing::TestParamInfo<MinimisePassCase>& info) { return info.param.name; });

// ---- Bars at the sides
// ---------------------------------------------------------------------------
//
// The primary with its task bar of 60 at the left, a monitor right of it with a bar of 40 at its
// right, and the left monitor with its bar of 24 at the top. Every expected rectangle is worked
// out here from the bars, not from the desktop's own conversion.

const Rect kSidePrimary{0, 0, 1920, 1080};
const Rect kSidePrimaryWork{60, 0, 1920, 1080};
const Rect kSideRight{1920, 0, 3200, 1024};
const Rect kSideRightWork{1920, 0, 3160, 1024};

class SideBarsScene : public GridSnapScene {
  protected:
    void SetUp() override {
        desktop.addMonitor(kSidePrimary, kSidePrimaryWork);
        desktop.addMonitor(kSideRight, kSideRightWork);
        desktop.addMonitor(kLeft, kLeftWork);
        desktop.shortPathNames[kNotepadPath] = u"C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE";
    }
};

// A record as the system stored it, applied: the window stands where the record says on the
// screen. The program hands the record to the system as it is.
struct SideApplyCase {
    const char* name;
    FakePlacementConvention convention;
    Rect storedNormal;  // in the system's own coordinates
    Rect expected;      // on the screen
};

void PrintTo(const SideApplyCase& c, std::ostream* os) {
    *os << c.name;
}

class SideBarsApplyTable : public SideBarsScene,
                           public ::testing::WithParamInterface<SideApplyCase> {};

TEST_P(SideBarsApplyTable, AStoredRecordLandsWhereTheBarsPutIt) {
    const SideApplyCase& c = GetParam();
    desktop.placementConvention = c.convention;
    PlantedRecord record;
    record.normal = c.storedNormal;
    plantSlot(1, {record}, u"側", 3);
    const WndHandle notepad = openNotepad(Rect{700, 600, 1000, 900});
    startProgram();
    desktop.setCheck(kIdIncludeOwnWindow, 0);

    press(kIdApplyArrangementButton);

    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    EXPECT_EQ(desktop.currentWindowRect(notepad), c.expected)
        << ConventionName(c.convention) << ": got "
        << DescribeRect(desktop.currentWindowRect(notepad)) << ", expected "
        << DescribeRect(c.expected);
    ASSERT_FALSE(desktop.appliedPlacements().empty());
    EXPECT_EQ(desktop.appliedPlacements().back().placement.rcNormalPosition, c.storedNormal)
        << "the record goes to the system as it was stored";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SideBarsApplyTable,
    ::testing::Values(
        // 60 to the right of the record: the bar at the primary's left.
        SideApplyCase{"BarAtTheLeftUnderWindows", kWindows, Rect{240, 200, 640, 500},
                      Rect{300, 200, 700, 500}},
        SideApplyCase{"BarAtTheLeftUnderWine", kWine, Rect{300, 200, 700, 500},
                      Rect{300, 200, 700, 500}},
        // A bar at the right moves nothing.
        SideApplyCase{"BarAtTheRightUnderWindows", kWindows, Rect{2000, 100, 2400, 400},
                      Rect{2000, 100, 2400, 400}},
        // Across the primary and the right monitor, mostly on the primary: its gap.
        SideApplyCase{"SplitMostlyOnThePrimaryUnderWindows", kWindows, Rect{1590, 300, 1965, 600},
                      Rect{1650, 300, 2025, 600}},
        // Mostly on the right monitor: no gap.
        SideApplyCase{"SplitMostlyOnTheRightUnderWindows", kWindows, Rect{1800, 300, 2175, 600},
                      Rect{1800, 300, 2175, 600}},
        // Across the left monitor (24 down) and the primary (60 right), mostly on the primary.
        SideApplyCase{"SplitLeftAndPrimaryUnderWindows", kWindows, Rect{-160, 300, 240, 600},
                      Rect{-100, 300, 300, 600}}),
    [](const ::testing::TestParamInfo<SideApplyCase>& info) { return info.param.name; });

// The grid's snap of a window that already stands on the lines of its monitor: it stays, which
// it does only when the gap the platform gives is the one the bars make.
struct SideSnapCase {
    const char* name;
    FakePlacementConvention convention;
    bool measurementFails;
    Rect rect;      // on the screen, before the snap
    Rect expected;  // after it
    int failureLines;
};

void PrintTo(const SideSnapCase& c, std::ostream* os) {
    *os << c.name;
}

class SideBarsSnapTable : public SideBarsScene,
                          public ::testing::WithParamInterface<SideSnapCase> {};

TEST_P(SideBarsSnapTable, AWindowOnTheLinesStaysWhereItIs) {
    const SideSnapCase& c = GetParam();
    desktop.placementConvention = c.convention;
    desktop.placementMeasurementFails = c.measurementFails;
    usePitch75Alone();
    const WndHandle h = openNotepad(c.rect);
    startProgram();
    desktop.bringToTop(h);
    turnOnGridMode();
    holdRightButtonAtCentreOf(c.rect);

    EXPECT_EQ(desktop.currentWindowRect(h), c.expected)
        << ConventionName(c.convention) << ": got " << DescribeRect(desktop.currentWindowRect(h))
        << ", expected " << DescribeRect(c.expected);
    ASSERT_EQ(placedWindows(), std::vector<WndHandle>{h}) << "the snap did not place the window";
    size_t lines = 0;
    for (size_t at = log().find("gap not measured"); at != std::string::npos;
         at = log().find("gap not measured", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, static_cast<size_t>(c.failureLines)) << "the trace:\n" << log();
}

// Pitch 75. The primary snaps within its work area: x lines 60, 135, ... 1860 and the closing
// 1919; y lines 0, 75, ... The right monitor: x 1920, 1995, ...; the left one: x -1280, -1205,
// ..., y 0, 75, ...
INSTANTIATE_TEST_SUITE_P(
    Rows, SideBarsSnapTable,
    ::testing::Values(SideSnapCase{"BarAtTheLeftUnderWindows", kWindows, false,
                                   Rect{285, 150, 660, 450}, Rect{285, 150, 660, 450}, 0},
                      SideSnapCase{"BarAtTheLeftUnderWine", kWine, false, Rect{285, 150, 660, 450},
                                   Rect{285, 150, 660, 450}, 0},
                      SideSnapCase{"BarAtTheRightUnderWindows", kWindows, false,
                                   Rect{1995, 150, 2370, 450}, Rect{1995, 150, 2370, 450}, 0},
                      SideSnapCase{"BarAtTheTopUnderWindows", kWindows, false,
                                   Rect{-1130, 150, -755, 450}, Rect{-1130, 150, -755, 450}, 0},
                      // Centre on the primary, the right edge on the right monitor: the left edge
                      // on the primary's line 1710 holds it.
                      SideSnapCase{"SplitAcrossMonitorsWithDifferentGapsUnderWindows", kWindows,
                                   false, Rect{1710, 150, 2085, 450}, Rect{1710, 150, 2085, 450},
                                   0},
                      // The gauge cannot measure: the placement is taken as the screen's,
                      // (225,150)-(600,450), whose edges both go 15 left to the lines 210 and 585;
                      // the system puts that 60 right, and the trace says so once.
                      SideSnapCase{"AFailedMeasurementUnderWindows", kWindows, true,
                                   Rect{285, 150, 660, 450}, Rect{270, 150, 645, 450}, 1}),
    [](const ::testing::TestParamInfo<SideSnapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orv::test
