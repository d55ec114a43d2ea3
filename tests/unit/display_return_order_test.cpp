// Windows come home whatever the order of sleep, lock, wake and unlock: each layout keeps its own
// windows, a layout is the same monitors in any order (work areas included), a flood or a flap of
// signals neither postpones the return nor costs a reading each, and the return brings back every
// window it kept, also those beyond the walk's limit.
#include <functional>
#include <ostream>

#include "shell/layout_memory.h"
#include "unit/return_scene.h"

namespace orv::test {
namespace {

// One step of what happens at the desk.
enum class Step { Sleep, Wake, Lock, Unlock, Pause };

struct OrderCase {
    const char* name;
    std::vector<Step> steps;
};
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class OrderScene : public ReturnScene, public ::testing::WithParamInterface<OrderCase> {
  protected:
    void play(Step step) {
        switch (step) {
            case Step::Sleep:
                leftShrinks();
                break;
            case Step::Wake:
                leftReturns();
                break;
            case Step::Lock:
                dlg->OnSessionChange(kWtsSessionLock);
                break;
            case Step::Unlock:
                dlg->OnSessionChange(kWtsSessionUnlock);
                break;
            case Step::Pause:
                runFor(2000);
                break;
        }
    }
};

TEST_P(OrderScene, TheWindowsAreHomeOnceTheLayoutIsBackAndTheSessionUnlocked) {
    const OrderCase& c = GetParam();
    startWithOption(1);
    press(kIdCaptureButton);
    for (Step step : c.steps) play(step);
    runFor(kReadMs + kSettleMs + kConfirmMs + 100);

    EXPECT_TRUE(leftWindowsHome())
        << c.name << ": mail at " << DescribeRect(desktop.currentWindowRect(mail)) << "\n"
        << log();
    EXPECT_TRUE(desktop.messageBoxes.empty()) << c.name << ": " << messageTexts().front();
}

INSTANTIATE_TEST_SUITE_P(
    Desk, OrderScene,
    ::testing::Values(
        // A monitor that sleeps first, the lock minutes later: the lock's capture is taken on the
        // smaller layout, and must not cost the three monitors their windows.
        OrderCase{"SleepLockWakeUnlock",
                  {Step::Sleep, Step::Pause, Step::Lock, Step::Pause, Step::Wake, Step::Pause,
                   Step::Unlock}},
        OrderCase{"SleepAndLockAtOnceWakeUnlock",
                  {Step::Sleep, Step::Lock, Step::Pause, Step::Wake, Step::Pause, Step::Unlock}},
        OrderCase{"SleepLockUnlockWake",
                  {Step::Sleep, Step::Pause, Step::Lock, Step::Pause, Step::Unlock, Step::Pause,
                   Step::Wake}},
        OrderCase{"LockSleepWakeUnlock",
                  {Step::Lock, Step::Pause, Step::Sleep, Step::Pause, Step::Wake, Step::Pause,
                   Step::Unlock}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Undocked, the user arranges the windows on the laptop's screen and locks; docked again, the
// three monitors get their windows back; undocked again, the laptop's arrangement comes back.
TEST_F(ReturnScene, AnUndockAndARedockEachBringBackTheirOwnSide) {
    startWithOption(1);
    press(kIdCaptureButton);
    const MonitorHandle top = desktop.monitors()[2].handle;
    // Undocked: only the primary is left.
    desktop.removeMonitor(left);
    desktop.removeMonitor(top);
    const Rect mailUndocked{50, 50, 450, 350};
    const Rect sheetUndocked{1000, 500, 1500, 900};
    desktop.moveWindow(mail, mailUndocked);
    desktop.moveWindow(sheet, sheetUndocked);
    dlg->OnDisplayChange();
    runFor(500);
    dlg->OnSessionChange(kWtsSessionLock);  // the laptop's arrangement is captured
    dlg->OnSessionChange(kWtsSessionUnlock);
    runFor(kReadMs + kSettleMs + kConfirmMs + 100);
    ASSERT_EQ(desktop.currentWindowRect(mail), mailUndocked);

    // Docked again: the system leaves the windows where they were.
    desktop.addMonitorWithHandle(left, kLeft);
    desktop.addMonitorWithHandle(top, kTop);
    dlg->OnDisplayChange();
    runFor(kReadMs + kSettleMs + kConfirmMs + 100);
    EXPECT_TRUE(leftWindowsHome())
        << "docked: mail at " << DescribeRect(desktop.currentWindowRect(mail)) << "\n"
        << log();

    // Undocked again: the system piles them up somewhere on the primary.
    desktop.removeMonitor(left);
    desktop.removeMonitor(top);
    desktop.moveWindow(mail, Rect{0, 0, 400, 300});
    desktop.moveWindow(sheet, Rect{0, 0, 500, 400});
    dlg->OnDisplayChange();
    runFor(kReadMs + kSettleMs + kConfirmMs + 100);
    EXPECT_EQ(desktop.currentWindowRect(mail), mailUndocked)
        << "undocked: got " << DescribeRect(desktop.currentWindowRect(mail));
    EXPECT_EQ(desktop.currentWindowRect(sheet), sheetUndocked)
        << "undocked: got " << DescribeRect(desktop.currentWindowRect(sheet));
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
}

// A dock or a driver that lists the same monitors in another order: the same layout for the
// return.
TEST_F(ReturnScene, TheSameMonitorsListedInAnotherOrderAreAReturn) {
    startWithOption(1);
    press(kIdCaptureButton);
    leftShrinks();
    runFor(500);
    // Back, but listed left, top, primary.
    const FakeMonitor primary = desktop.monitors()[0];
    desktop.removeMonitor(primary.handle);
    desktop.setMonitorRect(left, kLeft);
    desktop.addMonitorWithHandle(primary.handle, primary.rect);
    ASSERT_EQ(desktop.monitors().front().rect, kLeft);
    dlg->OnDisplayChange();
    runFor(kReadMs + kSettleMs + kConfirmMs + 100);

    EXPECT_TRUE(leftWindowsHome())
        << "mail at " << DescribeRect(desktop.currentWindowRect(mail)) << "\n"
        << log();
    EXPECT_EQ(restoresAt.size(), 1u);
}

// The taskbar moved to another edge is another layout: the windows stay; back at its edge, the
// layout is the captured one again.
TEST_F(ReturnScene, AnotherWorkAreaIsAnotherLayout) {
    startWithOption(1);
    press(kIdCaptureButton);
    const MonitorHandle primary = desktop.monitors()[0].handle;
    desktop.setMonitorRect(primary, kPrimary, Rect{0, 0, 1920, 1040});  // the taskbar at the bottom
    dlg->OnSettingChange(0x002F);
    runFor(500);
    desktop.moveWindow(mail, Rect{100, 100, 500, 400});
    desktop.setMonitorRect(primary, kPrimary, Rect{62, 0, 1920, 1080});  // now at the left
    dlg->OnSettingChange(0x002F);
    runFor(kReadMs + kSettleMs + kConfirmMs + 100);
    EXPECT_TRUE(placedAt.empty()) << "the taskbar at the left is not the captured layout";
    EXPECT_EQ(desktop.currentWindowRect(mail), (Rect{100, 100, 500, 400}));

    desktop.setMonitorRect(primary, kPrimary);
    dlg->OnSettingChange(0x002F);
    runFor(kReadMs + kSettleMs + kConfirmMs + 100);
    EXPECT_EQ(desktop.currentWindowRect(mail), kMailHome)
        << "got " << DescribeRect(desktop.currentWindowRect(mail)) << "\n"
        << log();
}

// A USB hub or a webcam that comes and goes every 300 ms for 20 s: its notifications change no
// monitor, so they neither put the return off nor write a line each.
TEST_F(ReturnScene, ADeviceFlappingAllAlongNeitherPostponesTheReturnNorFillsTheLog) {
    startWithOption(1);
    press(kIdCaptureButton);
    std::uint64_t back = 0;
    std::uint64_t homeAt = 0;
    for (std::uint64_t t = 0; t < 20000; t += 300) {
        if (t == 600) leftShrinks();
        if (t == 6000) {
            leftReturns();
            back = desktop.clock.now();
        }
        dlg->OnDeviceChange(0x0007);
        runFor(300);
        if (homeAt == 0 && back != 0 && leftWindowsHome()) homeAt = desktop.clock.now();
    }

    ASSERT_NE(homeAt, 0u) << "never home while the device flapped\n" << log();
    EXPECT_LE(homeAt - back, kReadMs + kSettleMs + kConfirmMs + 300);
    EXPECT_EQ(countInLog("ディスプレー構成変化通知\r\n"), 2u) << "one line per real change\n"
                                                              << log();
    EXPECT_EQ(restoresAt.size(), 1u);
}

// 2,000 signals before a click: none is read on its own, and the click is handled next.
TEST_F(ReturnScene, TwoThousandSignalsCostOneReadingAndNoLine) {
    startWithOption(1);
    press(kIdCaptureButton);
    const std::string logBefore = log();
    desktop.resetCallCounts();
    for (int i = 0; i < 2000; ++i) dlg->OnDisplayChange();
    EXPECT_EQ(desktop.callsOf(PlatformCall::kEnumerateMonitors), 0);
    EXPECT_EQ(desktop.callsOf(PlatformCall::kStartTimer), 1) << "one timer for the whole burst";

    desktop.moveWindow(mail, Rect{100, 100, 500, 400});
    press(kIdRestoreButton);  // the click behind them
    EXPECT_EQ(desktop.currentWindowRect(mail), kMailHome);

    desktop.resetCallCounts();
    runFor(kReadMs);
    EXPECT_EQ(desktop.callsOf(PlatformCall::kEnumerateMonitors), 1) << "one reading";
    EXPECT_EQ(log().find("ディスプレー構成変化通知"), std::string::npos) << log();
    runFor(10000);
    EXPECT_FALSE(desktop.clock.isRunning(kDisplayReturnTimerId));
}

// A monitor that flaps faster than the settle time for good: the return reads the layout no
// later than the settle time plus 10 s after the first change, and decides on what it reads.
TEST_F(ReturnScene, ChangesThatNeverStopAreWaitedForAtMostTenSecondsBeyondTheSettleTime) {
    startWithOption(1);
    press(kIdCaptureButton);
    leftShrinks();
    runFor(kReadMs);
    const std::uint64_t firstChange = desktop.clock.now();
    std::uint64_t firstReadAt = 0;
    for (int flap = 0; flap < 40 && firstReadAt == 0; ++flap) {
        if (flap % 2 == 0) {
            leftReturns();
        } else {
            leftShrinks();
        }
        for (int i = 0; i < 10 && firstReadAt == 0; ++i) {
            runFor(100);
            if (log().find("ディスプレー構成復帰確認(1回目)") != std::string::npos) {
                firstReadAt = desktop.clock.now();
            }
        }
    }
    ASSERT_NE(firstReadAt, 0u) << "the return never read the layout\n" << log();
    EXPECT_LE(firstReadAt - firstChange, kSettleMs + CDisplayReturn::kLongestExtraWaitMs + 100);
}

// With a walk limit of 20, a capture keeps the 20 topmost windows; the monitors' reset reorders
// the Z order, and the button's restore reaches only those still within the limit, but the return
// asks each kept window itself and brings every one back.
TEST_F(ReturnScene, TheReturnBringsBackEveryKeptWindowBeyondTheWalksLimit) {
    std::vector<WndHandle> many;
    for (int i = 0; i < 40; ++i) {
        many.push_back(desktop.addWindow(u"L" + DecimalText(i), u"Plain",
                                         Rect{-1200 + 10 * i, 50, -800 + 10 * i, 350}));
    }
    desktop.registry.setDword(kOptionKey, u"MaxHWNDCount", 20);
    startWithOption(1);
    press(kIdCaptureButton);
    std::vector<WndHandle> kept;
    for (const WindowEntry& e : dlg->Snapshot().Windows()) kept.push_back(e.hWnd);
    ASSERT_GE(kept.size(), 18u);
    std::vector<Rect> homes;
    for (WndHandle h : kept) homes.push_back(desktop.currentWindowRect(h));

    leftShrinks();
    for (WndHandle h : kept) desktop.moveWindow(h, Rect{200, 200, 600, 500});
    // The reset raises the windows the walk did not reach above those it did.
    for (auto it = many.rbegin(); it != many.rend(); ++it) {
        if (std::find(kept.begin(), kept.end(), *it) == kept.end()) desktop.bringToTop(*it);
    }
    runFor(500);
    leftReturns();
    runFor(kReadMs + kSettleMs + kConfirmMs + 100);

    size_t home = 0;
    for (size_t i = 0; i < kept.size(); ++i) home += desktop.currentWindowRect(kept[i]) == homes[i];
    EXPECT_EQ(home, kept.size()) << log();
}

// The memory holds a few layouts; one more forgets the one kept longest ago.
TEST(LayoutMemory, KeepsTheLastWindowsOfEachLayoutUpToItsBound) {
    CLayoutMemory memory;
    const auto layoutOf = [](std::int32_t width) {
        LayoutReading reading;
        reading.displays.push_back(DisplayEntry{true, Rect{0, 0, width, 1080}});
        reading.workAreas.push_back(Rect{0, 0, width, 1040});
        return reading;
    };
    const auto windowsNamed = [](const WString& title) {
        WindowEntry e;
        e.title = title;
        return WindowList{e};
    };
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(CLayoutMemory::kMaxLayouts); ++i) {
        memory.Keep(layoutOf(1000 + i), windowsNamed(u"first on " + DecimalText(i)));
    }
    memory.Keep(layoutOf(1001), windowsNamed(u"second on 1"));

    EXPECT_EQ(memory.Size(), CLayoutMemory::kMaxLayouts);
    EXPECT_EQ(memory.Find(layoutOf(1000)), nullptr) << "the oldest is forgotten";
    ASSERT_NE(memory.Find(layoutOf(1001)), nullptr);
    EXPECT_EQ(U8(memory.Find(layoutOf(1001))->windows.front().title), "second on 1");
    EXPECT_FALSE(memory.Find(layoutOf(1001))->leftSince) << "kept just now, on the screen";
    EXPECT_TRUE(memory.Find(layoutOf(1002))->leftSince) << "another layout is on the screen";
}

}  // namespace
}  // namespace orv::test
