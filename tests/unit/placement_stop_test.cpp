// A run of placements is for the monitors its decision read: a monitor that leaves while the
// windows are walked or placed stops the run before another window goes onto it, a stopped apply
// minimises nothing, and when the layout comes back the return puts back what the apply did, not
// what stood before it.
#include <set>

#include "unit/return_scene.h"
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

constexpr int kWindows = 40;
const Rect kTopMonitor{448, -768, 1472, 0};

Rect OnTop(int i) {
    return Rect{460 + 10 * i, -700 + 5 * i, 760 + 10 * i, -500 + 5 * i};
}
Rect OnPrimary(int i) {
    return Rect{100 + 10 * i, 100 + 5 * i, 400 + 10 * i, 300 + 5 * i};
}

class StopScene : public SlotScene {
  protected:
    void SetUp() override {
        SlotScene::SetUp();
        top = desktop.addMonitor(kTopMonitor);
        for (int i = 0; i < kWindows; ++i) {
            windows.push_back(openNotepad(OnPrimary(i), u"W" + DecimalText(i)));
        }
    }

    // The top monitor leaves at the first question the walk asks after the program's own
    // decision (the restore's display check, the apply's capture of the monitors).
    void topLeavesDuringTheWalk() {
        desktop.onWindowExamined = [this](WndHandle) {
            desktop.onWindowExamined = nullptr;
            desktop.removeMonitor(top);
        };
    }

    size_t placedOnto(const Rect& monitor) const {
        size_t n = 0;
        for (const FakeAppliedPlacement& p : desktop.appliedPlacements()) {
            const Rect& r = p.placement.rcNormalPosition;
            if (r.left >= monitor.left && r.right <= monitor.right && r.top >= monitor.top &&
                r.bottom <= monitor.bottom) {
                ++n;
            }
        }
        return n;
    }

    std::vector<PlantedRecord> recordsOnTop() const {
        std::vector<PlantedRecord> records;
        for (int i = 0; i < kWindows; ++i) {
            PlantedRecord r;
            r.title = u"W" + DecimalText(i);
            r.normal = OnTop(i);
            records.push_back(r);
        }
        return records;
    }

    MonitorHandle top = 0;
    std::vector<WndHandle> windows;
};

TEST_F(StopScene, AMonitorThatLeavesDuringTheRestoresWalkGetsNoWindow) {
    for (int i = 0; i < kWindows; ++i) desktop.moveWindow(windows[i], OnTop(i));
    startProgram();
    press(kIdCaptureButton);
    for (int i = 0; i < kWindows; ++i) desktop.moveWindow(windows[i], OnPrimary(i));
    topLeavesDuringTheWalk();

    press(kIdRestoreButton);

    EXPECT_EQ(placedOnto(kTopMonitor), 0u) << "windows placed onto the monitor that left";
    EXPECT_NE(log().find("配置中にディスプレー構成が変化しました 残り " +
                         std::to_string(kWindows + 1) + " 件は配置しません\r\n"),
              std::string::npos)
        << log();
}

// A monitor that leaves before the apply counts the monitors is refused by the count; one that
// changes its resolution keeps the count, and the records made for it are not placed.
TEST_F(StopScene, AMonitorThatChangesDuringTheApplysWalkGetsNoWindow) {
    plantSlot(1, recordsOnTop(), u"上", 2);
    startProgram();
    desktop.onWindowExamined = [this](WndHandle) {
        desktop.onWindowExamined = nullptr;
        desktop.setMonitorRect(top, Rect{448, -600, 1248, 0});
    };

    press(kIdApplyArrangementButton);

    ASSERT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    EXPECT_TRUE(desktop.appliedPlacements().empty()) << "windows placed for the old monitor";
    EXPECT_NE(log().find("配置中にディスプレー構成が変化しました 残り " + std::to_string(kWindows) +
                         " 件は配置しません\r\n"),
              std::string::npos)
        << log();
}

// The top monitor leaves after ten windows of the apply; the system moves those ten onto the
// primary; the monitor comes back.
TEST_F(StopScene, AnApplyStoppedInTheMiddleMinimisesNothingAndItsOwnArrangementComesBack) {
    std::vector<WndHandle> others;
    for (int i = 0; i < 5; ++i) {
        others.push_back(openWindow(kPaintExe, kPaintPath, u"絵 " + DecimalText(i), u"MSPaintApp",
                                    Rect{1200, 600 + 20 * i, 1600, 900 + 20 * i}));
    }
    plantSlot(1, recordsOnTop(), u"上", 2, /*doMinimize=*/1);
    desktop.registry.setDword(kOptionKey, u"AutoRestoreOnDisplayReturn", 1);
    desktop.registry.setDword(kOptionKey, u"DisplayReturnSettleMs",
                              static_cast<std::int32_t>(kSettleMs));
    startProgram();
    std::set<WndHandle> placed;
    desktop.onPlacement = [&](WndHandle h) {
        if (!placed.insert(h).second || placed.size() != 10) return;
        desktop.removeMonitor(top);
        dlg->OnDisplayChange();  // sent while the apply places
    };

    press(kIdApplyArrangementButton);
    desktop.onPlacement = nullptr;

    ASSERT_EQ(placed.size(), 10u) << "the apply did not stop at the change";
    for (WndHandle h : others) {
        EXPECT_EQ(desktop.currentPlacement(h).showCmd, kSwShowNormal)
            << U8(desktop.window(h)->title) << " minimised after the stop";
    }
    std::vector<int> reached;
    for (int i = 0; i < kWindows; ++i) {
        if (placed.count(windows[i]) != 0) reached.push_back(i);
    }
    ASSERT_EQ(reached.size(), 10u);
    // Windows puts the windows of the missing monitor onto the primary.
    for (int i : reached) desktop.moveWindow(windows[i], Rect{0, 0, 300, 200});

    desktop.addMonitorWithHandle(top, kTopMonitor);
    dlg->OnDisplayChange();
    for (std::uint64_t t = 0; t < kReadMs + kSettleMs + kConfirmMs + 200; t += 10) {
        for (unsigned id : desktop.clock.advance(10)) dlg->OnTimer(id);
    }

    for (int i : reached) {
        EXPECT_EQ(desktop.currentWindowRect(windows[i]), OnTop(i))
            << "W" << i << " is not where the apply put it: "
            << DescribeRect(desktop.currentWindowRect(windows[i])) << "\n"
            << log();
    }
    for (int i = 0; i < kWindows; ++i) {
        if (placed.count(windows[i]) != 0) continue;
        EXPECT_EQ(desktop.currentWindowRect(windows[i]), OnPrimary(i))
            << "W" << i << ", which the apply never reached, moved";
    }
    for (WndHandle h : others) {
        EXPECT_EQ(desktop.currentPlacement(h).showCmd, kSwShowNormal)
            << U8(desktop.window(h)->title) << " minimised by the return";
    }
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
}

}  // namespace
}  // namespace orv::test
