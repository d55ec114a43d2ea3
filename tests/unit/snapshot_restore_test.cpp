// Capture and restore as the user sees them: windows moved, minimised, maximised, closed,
// retitled or replaced between the two buttons, and the two refusals of the restore.
#include <functional>

#include "unit/scene.h"

namespace orv::test {
namespace {

const char kNoSnapshot[] = "位置が登録されていません";
const char kLayoutChanged[] = "ディスプレー構成が一致しません";

class RestoreScene : public Scene {
  protected:
    // One monitor with a taskbar on the left, an editor and a browser, then the program.
    void SetUp() override {
        monitor = desktop.addMonitor(kFullHd, Rect{60, 0, 1920, 1080});
        browser =
            desktop.addWindow(u"ニュース - Browser", u"BrowserFrame", Rect{500, 100, 1500, 900});
        editor = desktop.addWindow(u"メモ.txt - メモ帳", u"Notepad", Rect{200, 150, 800, 650});
        startProgram();
    }

    // The window was handed its captured placement, with the show command in the form that
    // activates no window (handed: that form), and now shows as it did then.
    void expectBackAt(WndHandle h, const WindowPlacement& captured, const Rect& screen,
                      std::uint32_t handed) {
        const FakeAppliedPlacement* last = nullptr;
        for (const FakeAppliedPlacement& p : desktop.appliedPlacements()) {
            if (p.hWnd == h) last = &p;
        }
        ASSERT_NE(last, nullptr) << "no placement was applied to the window";
        WindowPlacement expected = captured;
        expected.showCmd = handed;
        EXPECT_EQ(last->placement, expected);
        const WindowPlacement now = desktop.currentPlacement(h);
        EXPECT_EQ(now.showCmd, captured.showCmd);
        EXPECT_EQ(now.rcNormalPosition, captured.rcNormalPosition);
        EXPECT_EQ(desktop.currentWindowRect(h), screen);
    }

    MonitorHandle monitor = 0;
    WndHandle browser = 0;
    WndHandle editor = 0;
};

struct DisturbCase {
    const char* name;
    std::function<void(FakeDesktop&, WndHandle)> disturb;
};

class UndoneTable : public RestoreScene, public ::testing::WithParamInterface<DisturbCase> {};

TEST_P(UndoneTable, WindowGetsItsCapturedPlacementBack) {
    desktop.maximize(browser);
    press(kIdCaptureButton);
    const WindowPlacement editorThen = desktop.currentPlacement(editor);
    const WindowPlacement browserThen = desktop.currentPlacement(browser);
    const Rect maximised = desktop.currentWindowRect(browser);

    GetParam().disturb(desktop, editor);
    GetParam().disturb(desktop, browser);
    // Maximising activates, unless the window is maximised already and only keeps its state.
    const std::uint32_t browserHanded =
        desktop.currentPlacement(browser).showCmd == kSwShowMaximized ? kSwShowNa
                                                                      : kSwShowMaximized;
    press(kIdRestoreButton);

    ORV_FROM_HERE(expectBackAt(editor, editorThen, Rect{200, 150, 800, 650}, kSwShowNoActivate));
    ORV_FROM_HERE(expectBackAt(browser, browserThen, maximised, browserHanded));
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
}

INSTANTIATE_TEST_SUITE_P(
    Disturbances, UndoneTable,
    ::testing::Values(DisturbCase{"Moved",
                                  [](FakeDesktop& d, WndHandle h) {
                                      d.moveWindow(h, Rect{1000, 700, 1300, 900});
                                  }},
                      DisturbCase{"Minimised", [](FakeDesktop& d, WndHandle h) { d.minimize(h); }},
                      DisturbCase{"Maximised", [](FakeDesktop& d, WndHandle h) { d.maximize(h); }},
                      DisturbCase{"MovedThenMinimised",
                                  [](FakeDesktop& d, WndHandle h) {
                                      d.moveWindow(h, Rect{0, 0, 100, 100});
                                      d.minimize(h);
                                  }},
                      DisturbCase{"Untouched", [](FakeDesktop&, WndHandle) {}}),
    [](const ::testing::TestParamInfo<DisturbCase>& info) { return info.param.name; });

TEST_F(RestoreScene, WindowMinimisedAtCaptureIsMinimisedAgainWithItsRestoreRectangle) {
    desktop.maximize(browser);
    desktop.minimize(browser);  // restores to maximised
    desktop.minimize(editor);
    press(kIdCaptureButton);

    desktop.restore(editor);
    desktop.moveWindow(editor, Rect{900, 500, 1200, 800});
    desktop.restore(browser);
    desktop.moveWindow(browser, Rect{0, 0, 300, 300});
    press(kIdRestoreButton);

    ASSERT_TRUE(desktop.IsMinimized(editor));
    EXPECT_EQ(desktop.currentPlacement(editor).showCmd,
              static_cast<std::uint32_t>(kSwShowMinimized));
    desktop.restore(editor);
    EXPECT_EQ(desktop.currentWindowRect(editor), (Rect{200, 150, 800, 650}));
    ASSERT_TRUE(desktop.IsMinimized(browser));
    EXPECT_EQ(desktop.currentPlacement(browser).flags & kWpfRestoreToMaximized,
              static_cast<std::uint32_t>(kWpfRestoreToMaximized));
}

struct UnrecognisedCase {
    const char* name;
    // Changes the editor so that it is no longer the captured window; returns the window now
    // under the editor's old handle or elsewhere that must stay untouched.
    std::function<void(FakeDesktop&, WndHandle)> change;
};

class LeftAloneTable : public RestoreScene,
                       public ::testing::WithParamInterface<UnrecognisedCase> {};

TEST_P(LeftAloneTable, WindowThatIsNoLongerTheCapturedOneStaysWhereItIs) {
    press(kIdCaptureButton);
    desktop.moveWindow(browser, Rect{0, 0, 640, 480});
    desktop.moveWindow(editor, Rect{1000, 600, 1400, 900});

    GetParam().change(desktop, editor);
    const Rect editorNow = desktop.currentWindowRect(editor);
    const WndHandle newcomer = desktop.addWindow(u"新規", u"Notepad", Rect{30, 30, 330, 330});
    press(kIdRestoreButton);

    EXPECT_EQ(desktop.currentWindowRect(browser), (Rect{500, 100, 1500, 900}))
        << "the unchanged window is restored";
    EXPECT_EQ(desktop.currentWindowRect(editor), editorNow);
    EXPECT_EQ(desktop.currentWindowRect(newcomer), (Rect{30, 30, 330, 330}));
    for (WndHandle h : placedWindows()) {
        EXPECT_NE(h, editor);
        EXPECT_NE(h, newcomer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LeftAloneTable,
    ::testing::Values(
        UnrecognisedCase{"Retitled",
                         [](FakeDesktop& d, WndHandle h) { d.setTitle(h, u"別.txt - メモ帳"); }},
        UnrecognisedCase{"TitleCaseChanged",
                         [](FakeDesktop& d, WndHandle h) { d.setTitle(h, u"メモ.TXT - メモ帳"); }},
        UnrecognisedCase{"TitleLonger",
                         [](FakeDesktop& d, WndHandle h) { d.setTitle(h, u"メモ.txt - メモ帳 "); }},
        UnrecognisedCase{"Closed", [](FakeDesktop& d, WndHandle h) { d.removeWindow(h); }},
        UnrecognisedCase{"HandleReusedByAnotherClass",
                         [](FakeDesktop& d, WndHandle h) {
                             d.removeWindow(h);
                             d.addWindowWithHandle(h, u"メモ.txt - メモ帳", u"WordPadClass",
                                                   Rect{1000, 600, 1400, 900});
                         }},
        UnrecognisedCase{
            "HandleReusedByAnotherTitle",
            [](FakeDesktop& d, WndHandle h) {
                d.removeWindow(h);
                d.addWindowWithHandle(h, u"Paint", u"Notepad", Rect{1000, 600, 1400, 900});
            }},
        UnrecognisedCase{"Hidden", [](FakeDesktop& d, WndHandle h) { d.setVisible(h, false); }}),
    [](const ::testing::TestParamInfo<UnrecognisedCase>& info) { return info.param.name; });

TEST_F(RestoreScene, RestoringTwiceAppliesTheSameSnapshotAgain) {
    press(kIdCaptureButton);
    const WindowPlacement editorThen = desktop.currentPlacement(editor);

    desktop.moveWindow(editor, Rect{0, 0, 10, 10});
    press(kIdRestoreButton);
    ORV_FROM_HERE(expectBackAt(editor, editorThen, Rect{200, 150, 800, 650}, kSwShowNoActivate));

    desktop.maximize(editor);
    press(kIdRestoreButton);
    ORV_FROM_HERE(expectBackAt(editor, editorThen, Rect{200, 150, 800, 650}, kSwShowNoActivate));
}

TEST_F(RestoreScene, RestoreBeforeAnyCaptureSaysSoAndMovesNothing) {
    desktop.moveWindow(editor, Rect{0, 0, 10, 10});
    const std::string logBefore = log();

    press(kIdRestoreButton);

    ASSERT_EQ(desktop.messageBoxes.size(), 1u);
    EXPECT_EQ(U8(desktop.messageBoxes[0].text), kNoSnapshot);
    EXPECT_EQ(U8(desktop.messageBoxes[0].caption), "Orvandel");
    EXPECT_TRUE(desktop.appliedPlacements().empty());
    EXPECT_EQ(log(), logBefore);
}

TEST_F(RestoreScene, CaptureThatFindsNoMonitorLeavesNoSnapshot) {
    press(kIdCaptureButton);
    desktop.removeMonitor(monitor);
    press(kIdCaptureButton);
    desktop.addMonitor(kFullHd, Rect{60, 0, 1920, 1080});

    press(kIdRestoreButton);

    EXPECT_EQ(messageTexts(), std::vector<std::string>{kNoSnapshot});
    EXPECT_TRUE(desktop.appliedPlacements().empty());
}

TEST_F(RestoreScene, ChangedResolutionRefusesTheRestoreAndMovesNothing) {
    press(kIdCaptureButton);
    desktop.moveWindow(editor, Rect{0, 0, 10, 10});
    desktop.setMonitorRect(monitor, Rect{0, 0, 1280, 1024});

    press(kIdRestoreButton);

    ASSERT_EQ(desktop.messageBoxes.size(), 1u);
    EXPECT_EQ(U8(desktop.messageBoxes[0].text), kLayoutChanged);
    EXPECT_EQ(U8(desktop.messageBoxes[0].caption), "Orvandel");
    EXPECT_TRUE(desktop.appliedPlacements().empty());
    EXPECT_EQ(desktop.currentWindowRect(editor), (Rect{0, 0, 10, 10}));
}

TEST_F(RestoreScene, AddedMonitorRefusesTheRestore) {
    press(kIdCaptureButton);
    desktop.addMonitor(Rect{1920, 0, 3840, 1080});

    press(kIdRestoreButton);

    EXPECT_EQ(messageTexts(), std::vector<std::string>{kLayoutChanged});
    EXPECT_TRUE(desktop.appliedPlacements().empty());
}

TEST_F(RestoreScene, RestoreIsTracedInTheLog) {
    press(kIdCaptureButton);
    const std::string captured = log();

    press(kIdRestoreButton);

    ASSERT_EQ(log().substr(0, captured.size()), captured);
    const std::string added = log().substr(captured.size());
    EXPECT_EQ(added.substr(0, std::string("\r\n復活\r\n").size()), "\r\n復活\r\n") << added;
}

TEST_F(Scene, WithTheLogOffARestoreAddsNothingToTheLog) {
    desktop.addMonitor(kFullHd);
    desktop.registry.setDword(kCheckboxKey, u"EnableDebugLog", 0);
    const WndHandle w = desktop.addWindow(u"A", u"Plain", Rect{0, 0, 400, 300});
    startProgram();
    press(kIdCaptureButton);
    desktop.moveWindow(w, Rect{500, 500, 900, 800});

    press(kIdRestoreButton);

    EXPECT_EQ(log(), "Orvandel V1.04a(64bit) Windows V6.1.7601\r\n");
    EXPECT_EQ(desktop.currentWindowRect(w), (Rect{0, 0, 400, 300}));
}

TEST_F(Scene, RestoreBeforeTheDialogIsInitialisedFindsNoSnapshot) {
    desktop.addMonitor(kFullHd);
    desktop.openDialog();
    COrvandelDlg early(desktop, u"Orvandel");

    early.OnCommand(kIdRestoreButton);

    EXPECT_EQ(messageTexts(), std::vector<std::string>{kNoSnapshot});
    EXPECT_TRUE(desktop.appliedPlacements().empty());
}

TEST_F(Scene, UnpluggedSecondMonitorStillRestoresItsWindows) {
    desktop.addMonitor(kFullHd);
    const MonitorHandle second = desktop.addMonitor(Rect{1920, 0, 3840, 1080});
    const WndHandle onSecond =
        desktop.addWindow(u"Chart", u"ChartFrame", Rect{2000, 100, 2800, 700});
    startProgram();
    press(kIdCaptureButton);
    const WindowPlacement then = desktop.currentPlacement(onSecond);

    desktop.removeMonitor(second);
    desktop.moveWindow(onSecond, Rect{100, 100, 900, 700});  // the system gathers it in
    press(kIdRestoreButton);

    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    EXPECT_EQ(desktop.currentPlacement(onSecond), then);
    EXPECT_EQ(desktop.currentWindowRect(onSecond), (Rect{2000, 100, 2800, 700}));
}

TEST_F(Scene, WindowThatDoesNotAnswerComesBackWhenItsProgramRunsAgain) {
    desktop.addMonitor(kFullHd);
    const WndHandle a = desktop.addWindow(u"A", u"Plain", Rect{0, 0, 400, 300});
    const WndHandle hung = desktop.addWindow(u"Hung", u"Plain", Rect{100, 100, 500, 400});
    const WndHandle b = desktop.addWindow(u"B", u"Plain", Rect{200, 200, 600, 500});
    startProgram();
    press(kIdCaptureButton);
    desktop.moveWindow(a, Rect{1000, 0, 1400, 300});
    desktop.moveWindow(hung, Rect{1000, 100, 1400, 400});
    desktop.moveWindow(b, Rect{1000, 200, 1400, 500});
    desktop.setResponding(hung, false);

    press(kIdRestoreButton);

    EXPECT_EQ(desktop.currentWindowRect(a), (Rect{0, 0, 400, 300}));
    EXPECT_EQ(desktop.currentWindowRect(b), (Rect{200, 200, 600, 500}));
    for (const FakeAppliedPlacement& p : desktop.appliedPlacements()) {
        if (p.hWnd == hung) {
            EXPECT_TRUE(p.queued) << "the restore waited for a stopped program";
        }
    }
    EXPECT_EQ(desktop.currentWindowRect(hung), (Rect{1000, 100, 1400, 400}))
        << "a stopped program moved its window";
    desktop.setResponding(hung, true);
    EXPECT_EQ(desktop.currentWindowRect(hung), (Rect{100, 100, 500, 400}));
}

TEST_F(Scene, EachThreadIsAskedOnceAndAllAtOnce) {
    desktop.addMonitor(kFullHd);
    FakeWindowOptions sameThread;
    sameThread.processId = 7000;
    sameThread.threadId = 7004;
    std::vector<WndHandle> windows;
    for (int i = 0; i < 4; ++i) {
        windows.push_back(desktop.addWindow(u"Doc " + DecimalText(i), u"Editor",
                                            Rect{100 * i, 0, 100 * i + 300, 300}, sameThread));
    }
    startProgram();
    press(kIdCaptureButton);
    for (WndHandle h : windows) desktop.moveWindow(h, Rect{900, 500, 1200, 800});

    press(kIdRestoreButton);

    ASSERT_EQ(desktop.answerRounds().size(), 1u);
    EXPECT_EQ(desktop.answerRounds()[0].size(), 2u) << "the editor's thread and the dialog's";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(desktop.currentWindowRect(windows[i]), (Rect{100 * i, 0, 100 * i + 300, 300}));
    }
}

TEST_F(Scene, StoppedAndSlowProgramsHoldTheDialogOnlyForTheBound) {
    desktop.addMonitor(kFullHd);
    std::vector<WndHandle> stopped, slow;
    for (int i = 0; i < 20; ++i) {
        stopped.push_back(desktop.addWindow(u"Stopped " + DecimalText(i), u"Plain",
                                            Rect{10 * i, 0, 10 * i + 300, 200}));
    }
    for (int i = 0; i < 10; ++i) {
        slow.push_back(desktop.addWindow(u"Slow " + DecimalText(i), u"Plain",
                                         Rect{10 * i, 300, 10 * i + 300, 500}));
    }
    startProgram();
    press(kIdCaptureButton);
    for (WndHandle h : stopped) {
        desktop.moveWindow(h, Rect{1200, 0, 1500, 200});
        desktop.setResponding(h, false);
    }
    for (WndHandle h : slow) {
        desktop.moveWindow(h, Rect{1200, 600, 1500, 800});
        desktop.setAnswerDelay(h, 400);
    }
    const std::uint64_t before = desktop.clock.now();

    press(kIdRestoreButton);

    const std::uint64_t blocked = desktop.clock.now() - before;
    EXPECT_LE(blocked, CWindowPlacer::kAnswerBoundMs) << "the dialog was held " << blocked << " ms";
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(desktop.currentWindowRect(slow[i]), (Rect{10 * i, 300, 10 * i + 300, 500}));
    }
    for (WndHandle h : stopped) desktop.setResponding(h, true);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(desktop.currentWindowRect(stopped[i]), (Rect{10 * i, 0, 10 * i + 300, 200}));
    }
}

TEST_F(Scene, WindowBeyondTheLimitInTheCurrentZOrderIsNotRestored) {
    desktop.addMonitor(kFullHd);
    desktop.registry.setDword(kOptionKey, u"MaxHWNDCount", 2);
    const WndHandle low = desktop.addWindow(u"Low", u"Plain", Rect{0, 0, 400, 300});
    startProgram();  // the dialog is above Low: both are within the limit
    press(kIdCaptureButton);
    ASSERT_EQ(dlg->Snapshot().Windows().size(), 2u);
    desktop.moveWindow(low, Rect{800, 0, 1200, 300});

    // Two new windows on top push Low beyond the three windows examined.
    desktop.addWindow(u"New 1", u"Plain", Rect{0, 0, 10, 10});
    desktop.addWindow(u"New 2", u"Plain", Rect{0, 0, 10, 10});
    press(kIdRestoreButton);

    EXPECT_EQ(desktop.currentWindowRect(low), (Rect{800, 0, 1200, 300}));
    for (WndHandle h : placedWindows()) EXPECT_NE(h, low);
}

TEST_F(Scene, MessageBoxesCarryTheApplicationName) {
    desktop.addMonitor(kFullHd);
    startProgram(u"OrvandelPortable");

    press(kIdRestoreButton);

    ASSERT_EQ(desktop.messageBoxes.size(), 1u);
    EXPECT_EQ(U8(desktop.messageBoxes[0].caption), "OrvandelPortable");
}

TEST_F(Scene, OwnDialogIsRestoredLikeAnyOtherWindow) {
    desktop.addMonitor(kFullHd);
    startProgram();
    const Rect then = desktop.currentWindowRect(dialog);
    press(kIdCaptureButton);
    desktop.moveWindow(dialog, Rect{900, 50, 1355, 829});

    press(kIdRestoreButton);

    EXPECT_EQ(desktop.currentWindowRect(dialog), then);
}

}  // namespace
}  // namespace orv::test
