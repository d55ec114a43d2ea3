// The restore and the apply bring a window back to its record across monitors of different DPI:
// each awareness of a window and each answer to WM_DPICHANGED, 100% and 150%, 125% and 175% both
// ways, a window split across the boundary, minimised and maximised records, and a busy thread.
// The record lies on the right monitor; the user has dragged the window onto the left one, whose
// DPI differs. Expected positions come from the scene: the record itself.
#include <functional>
#include <ostream>
#include <tuple>

#include "common/timer_ids.h"
#include "snapshot/placement_check.h"
#include "unit/dpi_scene.h"
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

const Rect kLeft{0, 0, 1920, 1080};
const Rect kRight{1920, 0, 3840, 1080};
const Rect kRecord{2100, 120, 2500, 420};  // on the right monitor, 400x300
// Split across the boundary: 120 pixels on the left monitor, 380 on the right one.
const Rect kSplitRecord{1800, 120, 2300, 420};

enum class Road { Restore, Apply };

enum class Shown { Normal, Minimised, Maximised };

struct ConvergenceCase {
    const char* name;
    std::function<FakeDpiBehaviour()> make;
    Rect record = kRecord;
    Shown shown = Shown::Normal;
    bool busyThread = false;  // slow to answer, and it gets to its queue only at a pump
    // The window stands at its record once its thread has carried out what the restore or apply
    // sent, before the check after the placements has looked at it.
    bool standsBeforeTheCheck = true;
};

// Failure messages name the parameters.
void PrintTo(Road road, std::ostream* os) {
    *os << (road == Road::Restore ? "restore" : "apply");
}
void PrintTo(const ConvergenceCase& c, std::ostream* os) {
    *os << c.name;
}

std::function<FakeDpiBehaviour()> Taking() {
    return [] { return Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested); };
}

class ConvergenceScene
    : public SlotScene,
      public ::testing::WithParamInterface<std::tuple<Road, Scales, ConvergenceCase>> {
  protected:
    void SetUp() override {
        SlotScene::SetUp();  // the left monitor, kLeft
        right = desktop.addMonitor(kRight);
        desktop.setMonitorDpi(right, scales().rightDpi);
        desktop.setMonitorDpi(desktop.monitors()[0].handle, scales().leftDpi);
    }

    Road road() const { return std::get<0>(GetParam()); }
    const Scales& scales() const { return std::get<1>(GetParam()); }
    const ConvergenceCase& scene() const { return std::get<2>(GetParam()); }

    // The window at its record, then remembered by a capture or a store, then dragged by the user
    // onto the left monitor (a drag rescales it there, as the size shows).
    WndHandle windowRecordedThenDragged() {
        const ConvergenceCase& c = scene();
        const WndHandle h = openNotepad(c.record);
        desktop.setDpiBehaviour(h, c.make());
        if (c.shown == Shown::Maximised) desktop.maximize(h);
        if (c.shown == Shown::Minimised) desktop.minimize(h);
        startProgram();
        press(road() == Road::Restore ? kIdCaptureButton : kIdStoreArrangementButton);
        recorded = desktop.currentPlacement(h);
        desktop.restore(h);
        desktop.moveWindow(h, draggedRect(c.record));
        if (c.shown == Shown::Maximised) desktop.maximize(h);
        if (c.shown == Shown::Minimised) desktop.minimize(h);
        EXPECT_EQ(desktop.windowDpi(h), scales().leftDpi) << "the drag did not reach the left";
        if (c.busyThread) {
            desktop.setAnswerDelay(h, 400);
            desktop.setQueueRunsOnPump(h, true);
        }
        return h;
    }

    Rect draggedRect(const Rect& r) const {
        const std::int32_t w = (r.right - r.left) * static_cast<std::int32_t>(scales().leftDpi) /
                               static_cast<std::int32_t>(scales().rightDpi);
        const std::int32_t h = (r.bottom - r.top) * static_cast<std::int32_t>(scales().leftDpi) /
                               static_cast<std::int32_t>(scales().rightDpi);
        return Rect{300, 200, 300 + w, 200 + h};
    }

    void bringBack() {
        press(road() == Road::Restore ? kIdRestoreButton : kIdApplyArrangementButton);
        ASSERT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    }

    // The dialog idles while the check's ticks come; the programs run in between.
    void letTheCheckRun() {
        for (int i = 0; i < 4; ++i) {
            desktop.pumpThreads();
            for (unsigned id : desktop.clock.advance(CPlacementCheck::kCheckPeriodMs)) {
                dlg->OnTimer(id);
            }
        }
        desktop.pumpThreads();
    }

    std::string whereItStands(WndHandle h) const {
        const WindowPlacement p = desktop.currentPlacement(h);
        return "show " + std::to_string(p.showCmd) + " at " + DescribeRect(p.rcNormalPosition) +
               ", " + std::to_string(desktop.windowDpi(h)) + " DPI; expected show " +
               std::to_string(recorded.showCmd) + " at " + DescribeRect(recorded.rcNormalPosition);
    }

    bool standsAtRecord(WndHandle h) const {
        const WindowPlacement p = desktop.currentPlacement(h);
        return p.showCmd == recorded.showCmd && p.rcNormalPosition == recorded.rcNormalPosition;
    }

    MonitorHandle right = 0;
    WindowPlacement recorded;
};

TEST_P(ConvergenceScene, TheWindowEndsExactlyAtItsRecord) {
    const ConvergenceCase& c = scene();
    const WndHandle h = windowRecordedThenDragged();
    ASSERT_EQ(recorded.rcNormalPosition, c.record) << "no work areas here: screen coordinates";

    bringBack();
    desktop.pumpThreads();
    if (c.standsBeforeTheCheck) {
        EXPECT_TRUE(standsAtRecord(h)) << "before the check: " << whereItStands(h);
    }

    const std::uint64_t before = desktop.clock.now();
    const size_t placementsBefore = desktop.appliedPlacements().size();
    letTheCheckRun();

    EXPECT_TRUE(standsAtRecord(h)) << whereItStands(h);
    if (c.shown != Shown::Minimised) {
        EXPECT_EQ(desktop.windowDpi(h), scales().rightDpi);
    }
    EXPECT_EQ(desktop.clock.now() - before, 4u * CPlacementCheck::kCheckPeriodMs)
        << "the check held the dialog";
    for (size_t i = placementsBefore; i < desktop.appliedPlacements().size(); ++i) {
        EXPECT_TRUE(desktop.appliedPlacements()[i].queued) << "the check waited for a program";
    }
    EXPECT_FALSE(desktop.clock.isRunning(kPlacementCheckTimerId)) << "the check never ends";
}

const ConvergenceCase kCases[] = {
    {"Unaware", [] { return FakeDpiBehaviour{}; }},
    {"SystemAwareAt96", [] { return SystemAware(96); }},
    {"SystemAwareAt144", [] { return SystemAware(144); }},
    {"PerMonitorTakes",
     [] { return Aware(FakeDpiAwareness::PerMonitor, FakeDpiReaction::TakeSuggested); }},
    {"PerMonitorIgnores",
     [] { return Aware(FakeDpiAwareness::PerMonitor, FakeDpiReaction::Ignore); }},
    {"PerMonitorV2Takes", Taking()},
    {"PerMonitorV2Ignores",
     [] { return Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::Ignore); }},
    {"PerMonitorV2AnswersItsOwnSize",
     [] {
         FakeDpiBehaviour b = Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested);
         b.scaledSize = [](unsigned, Size pending) {
             return std::optional<Size>({pending.cx * 3 / 2 + 16, pending.cy * 3 / 2 + 16});
         };
         return b;
     }},
    {"HookKeepsTheTitleBarUnderTheCursor",
     [] {
         FakeDpiBehaviour b = Aware(FakeDpiAwareness::PerMonitor, FakeDpiReaction::Hook);
         b.hook = [](const Rect& s, const Rect&, unsigned, unsigned) {
             return Rect{s.left - 40, s.top + 8, s.right - 40, s.bottom + 8};
         };
         return b;
     }},
    // Takes the suggestion only after the placements queued to it: only the check sees it.
    {"TakesTheSuggestionLater",
     [] { return Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggestedLater); },
     kRecord, Shown::Normal, false, false},
    {"SplitAcrossTheBoundary", Taking(), kSplitRecord},
    {"MaximisedRecord", Taking(), kRecord, Shown::Maximised},
    {"MinimisedRecord", Taking(), kRecord, Shown::Minimised},
    {"BusyThread", Taking(), kRecord, Shown::Normal, true},
    {"BusyThreadTakingItLater",
     [] { return Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggestedLater); },
     kRecord, Shown::Normal, true, false},
};

std::string CaseName(
    const ::testing::TestParamInfo<std::tuple<Road, Scales, ConvergenceCase>>& info) {
    const Road road = std::get<0>(info.param);
    return std::string(road == Road::Restore ? "Restore" : "Apply") + "_" +
           std::get<1>(info.param).name + "_" + std::get<2>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Dpi, ConvergenceScene,
                         ::testing::Combine(::testing::Values(Road::Restore, Road::Apply),
                                            ::testing::ValuesIn(kScales),
                                            ::testing::ValuesIn(kCases)),
                         CaseName);

// The dialog's scenes of the check itself, on a 100% and a 150% monitor.
class CheckScene : public SlotScene {
  protected:
    void SetUp() override {
        SlotScene::SetUp();
        desktop.setMonitorDpi(desktop.monitors()[0].handle, 96);
        desktop.setMonitorDpi(desktop.addMonitor(kRight), 144);
    }

    WndHandle windowAt(const Rect& r, FakeDpiBehaviour behaviour) {
        const WndHandle h = openNotepad(r);
        desktop.setDpiBehaviour(h, std::move(behaviour));
        return h;
    }

    // Returns how many ticks of the check came.
    int letTheCheckRun() {
        int ticks = 0;
        for (int i = 0; i < 5; ++i) {
            for (unsigned id : desktop.clock.advance(CPlacementCheck::kCheckPeriodMs)) {
                if (id == kPlacementCheckTimerId) ++ticks;
                dlg->OnTimer(id);
            }
        }
        return ticks;
    }
};

TEST_F(CheckScene, WhenEveryWindowStandsAtItsRecordTheCheckReadsEachOnceAndPlacesNothing) {
    std::vector<WndHandle> windows;
    for (int i = 0; i < 6; ++i) {
        const Rect r{100 + 600 * i, 100, 380 + 600 * i, 300};  // on both monitors
        windows.push_back(windowAt(r, FakeDpiBehaviour{}));
    }
    startProgram();
    press(kIdCaptureButton);
    for (WndHandle h : windows) desktop.moveWindow(h, Rect{10, 500, 200, 700});
    press(kIdRestoreButton);
    const size_t placed = desktop.appliedPlacements().size();
    desktop.resetCallCounts();

    EXPECT_EQ(letTheCheckRun(), 1) << "one look is enough when nothing is off";

    // The six windows, one reading each; the dialog is placed too but not checked.
    EXPECT_EQ(desktop.callsOf(PlatformCall::kReadPlacement), 6);
    // The clock is read between the steps, so that long work lets the dialog's messages through.
    EXPECT_EQ(desktop.totalCalls() - desktop.callsOf(PlatformCall::kTickCountMs), 7)
        << "besides the readings, only the timer's stop";
    EXPECT_EQ(desktop.appliedPlacements().size(), placed);
}

TEST_F(CheckScene, TheProgramsOwnDialogLaysItselfOutAndIsNotPlacedAgain) {
    const WndHandle other = windowAt(Rect{2100, 120, 2500, 420}, FakeDpiBehaviour{});
    startProgram();
    const Rect unfolded = desktop.currentWindowRect(dialog);
    press(kIdCaptureButton);
    desktop.moveWindow(other, Rect{300, 200, 566, 400});
    press(kIdRestoreButton);
    // The panel folds the dialog after it was placed.
    const Rect folded{unfolded.left, unfolded.top, unfolded.left + 200, unfolded.top + 200};
    desktop.moveWindow(dialog, folded);
    desktop.clearAppliedPlacements();

    letTheCheckRun();

    EXPECT_EQ(desktop.currentWindowRect(dialog), folded)
        << "got " << DescribeRect(desktop.currentWindowRect(dialog));
    EXPECT_TRUE(desktop.appliedPlacements().empty()) << "the check placed a window again";
    EXPECT_EQ(log().find("位置確認"), std::string::npos) << log();
}

TEST_F(CheckScene, AWindowThatCannotStandAtItsRecordIsLeftAfterTwoPassesAndTheTraceSaysSo) {
    // A dialog of 200x100 at 96 DPI, whose slot record says 400x300 on the 150% monitor: there
    // it is 300x150 whatever it is given.
    FakeDpiBehaviour fixed = Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested);
    fixed.fixedSize96 = Size{200, 100};
    const WndHandle h = windowAt(Rect{300, 200, 500, 300}, fixed);
    PlantedRecord record;
    record.normal = Rect{2100, 500, 2500, 800};
    plantSlot(1, {record}, u"固定", 2);
    startProgram();
    press(kIdApplyArrangementButton);
    ASSERT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    desktop.clearAppliedPlacements();

    EXPECT_EQ(letTheCheckRun(), 3) << "two passes and a last look";

    const Rect r = desktop.currentWindowRect(h);
    EXPECT_EQ(r, (Rect{2100, 500, 2400, 650})) << "got " << DescribeRect(r);
    EXPECT_EQ(desktop.appliedPlacements().size(), 1u)
        << "placed once more, then left: it did not move the second time";
    EXPECT_NE(log().find("位置確認 再配置 1 個, 記録の位置にないウインド 1 個, "
                         "プログラム待ちのウインド 0 個, 利用者に任せたウインド 0 個, "
                         "隠されたウインド 0 個\r\n"),
              std::string::npos)
        << log();
}

TEST_F(CheckScene, AProgramThatGetsToItsQueueOnlyAfterTheCheckStillComesBack) {
    const Rect home{2100, 120, 2500, 420};
    const WndHandle h =
        windowAt(home, Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested));
    startProgram();
    press(kIdCaptureButton);
    desktop.moveWindow(h, Rect{300, 200, 566, 400});
    desktop.setAnswerDelay(h, 400);
    desktop.setQueueRunsOnPump(h, true);
    press(kIdRestoreButton);

    EXPECT_EQ(letTheCheckRun(), 3);
    EXPECT_NE(log().find("位置確認 再配置 0 個, 記録の位置にないウインド 0 個, "
                         "プログラム待ちのウインド 1 個, 利用者に任せたウインド 0 個, "
                         "隠されたウインド 0 個\r\n"),
              std::string::npos)
        << "a window still waiting for its program is counted apart: " << log();
    for (const FakeAppliedPlacement& p : desktop.appliedPlacements()) {
        if (p.hWnd == h) {
            EXPECT_TRUE(p.queued) << "the dialog waited for the busy program";
        }
    }

    desktop.pumpThreads();
    EXPECT_EQ(desktop.currentWindowRect(h), home)
        << "got " << DescribeRect(desktop.currentWindowRect(h));
}

TEST_F(CheckScene, WithTheLogOffTheCheckWritesNothing) {
    FakeDpiBehaviour fixed = Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested);
    fixed.fixedSize96 = Size{200, 100};
    const WndHandle h = windowAt(Rect{300, 200, 500, 300}, fixed);
    startProgram();
    press(kIdCaptureButton);
    desktop.moveWindow(h, Rect{2100, 500, 2400, 650});
    desktop.setCheck(kIdEnableDebugLog, 0);
    press(kIdEnableDebugLog);
    ASSERT_FALSE(dlg->Log().IsEnabled());
    const std::string logBefore = log();
    press(kIdRestoreButton);

    letTheCheckRun();

    EXPECT_EQ(log(), logBefore);
}

}  // namespace
}  // namespace orv::test
