// The trace a capture leaves in the log pane, with the debug log on and off.
#include "unit/scene.h"

namespace orv::test {
namespace {

class CaptureLogScene : public Scene {
  protected:
    // One monitor; under the dialog a minimised calculator, a hidden and an untitled window,
    // and an editor whose title holds format characters.
    void SetUp() override {
        monitor = desktop.addMonitor(kFullHd, Rect{0, 0, 1920, 1040});
        desktop.minimize(desktop.addWindow(u"電卓", u"CalcFrame", Rect{400, 300, 720, 800}));
        FakeWindowOptions hidden;
        hidden.visible = false;
        desktop.addWindow(u"Hidden", u"Plain", Rect{0, 0, 10, 10}, hidden);
        desktop.addWindow(u"", u"Untitled", Rect{0, 0, 10, 10});
        desktop.addWindow(u"100% %s %d", u"Notepad", Rect{-5, 50, 700, 550});
    }

    void startAndPlaceDialog() {
        startProgram();
        desktop.moveWindow(dialog, Rect{1200, 100, 1655, 879});
    }

    MonitorHandle monitor = 0;
};

TEST_F(CaptureLogScene, WithTheLogOnEveryMonitorAndTakenWindowIsTraced) {
    startAndPlaceDialog();

    press(kIdCaptureButton);

    EXPECT_EQ(log(),
              "Orvandel V1.04a(64bit) Windows V6.1.7601\r\n"
              "プライマリーディスプレーハンドル＝" +
                  std::to_string(monitor) +
                  "\r\n"
                  "モニター(1) 座標 左右上下、0,1920,0,1080 \r\n"
                  "プライマリーディスプレー = 1 \r\n"
                  "\r\n"
                  "デスクトップウインドハンドル＝" +
                  std::to_string(desktop.DesktopWindow()) +
                  " \r\n"
                  "テキスト=Orvandel V1.04a   クラス=#32770 \r\n"
                  "          座標 1200,1655,100,879 \r\n"
                  "テキスト=100% %s %d   クラス=Notepad \r\n"
                  "          座標 -5,700,50,550 \r\n"
                  "テキスト=電卓   クラス=CalcFrame \r\n"
                  "          アイコン状態\r\n");
    // The lines are added to the pane, not written over it line by line.
    EXPECT_LE(desktop.control(kIdLogEdit)->setTextCount, 2)
        << "whole-text writes of the pane: one header at start, one now";
}

TEST_F(CaptureLogScene, WithTheLogOffOnlyTheHeaderRemains) {
    desktop.registry.setDword(kCheckboxKey, u"EnableDebugLog", 0);
    startAndPlaceDialog();
    desktop.control(kIdLogEdit)->text = u"left over from before";

    press(kIdCaptureButton);

    EXPECT_EQ(log(), "Orvandel V1.04a(64bit) Windows V6.1.7601\r\n");
    EXPECT_EQ(dlg->Snapshot().Windows().size(), 3u);
    EXPECT_EQ(dlg->Snapshot().Displays().size(), 1u);
}

TEST_F(CaptureLogScene, WithTheLogOffAPaneHoldingTheHeaderIsNotWrittenAgain) {
    desktop.registry.setDword(kCheckboxKey, u"EnableDebugLog", 0);
    startAndPlaceDialog();
    press(kIdCaptureButton);
    const int writes = desktop.control(kIdLogEdit)->setTextCount;

    press(kIdCaptureButton);
    press(kIdCaptureButton);

    EXPECT_EQ(log(), "Orvandel V1.04a(64bit) Windows V6.1.7601\r\n");
    EXPECT_EQ(desktop.control(kIdLogEdit)->setTextCount, writes);
    desktop.SetTextOf(dialog, u"3 9");  // the count-down changes the header
    press(kIdCaptureButton);
    EXPECT_EQ(log(), "3 9(64bit) Windows V6.1.7601\r\n");
}

struct HeaderCase {
    const char* name;
    WString caption;
    OsVersion version;
    const char* header;
};

class LogHeaderTable : public Scene, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(LogHeaderTable, StartsFromTheCaptionShownAtThatMoment) {
    const HeaderCase& c = GetParam();
    desktop.addMonitor(kFullHd);
    desktop.version = c.version;
    startProgram();
    desktop.SetTextOf(dialog, c.caption);

    press(kIdCaptureButton);

    const std::string all = log();
    EXPECT_EQ(all.substr(0, all.find("\r\n") + 2), c.header);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, LogHeaderTable,
    ::testing::Values(
        HeaderCase{"Program",
                   u"Orvandel V1.04a",
                   {6, 1, 7601},
                   "Orvandel V1.04a(64bit) Windows V6.1.7601\r\n"},
        HeaderCase{"Countdown", u"2 0", {10, 0, 19045}, "2 0(64bit) Windows V10.0.19045\r\n"},
        HeaderCase{"EmptyCaption", u"", {6, 2, 9200}, "(64bit) Windows V6.2.9200\r\n"}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

TEST_F(Scene, HeaderIsWrittenWhenTheDialogStarts) {
    desktop.addMonitor(kFullHd);
    startProgram();
    EXPECT_EQ(log(), "Orvandel V1.04a(64bit) Windows V6.1.7601\r\n");
}

TEST_F(Scene, AppendingBeforeTheLogIsBoundChangesNothing) {
    desktop.addMonitor(kFullHd);
    desktop.openDialog();
    CDiagnosticLog fresh(desktop, desktop);
    fresh.SetEnabled(true);

    fresh.AppendLog(u"too early\r\n");

    EXPECT_EQ(log(), "");
}

TEST_F(CaptureLogScene, LinesOfOneOperationReachThePaneInOneAppend) {
    for (int i = 0; i < 200; ++i) {
        desktop.addWindow(u"Window " + DecimalText(i), u"Plain", Rect{0, 0, 100, 100});
    }
    startAndPlaceDialog();
    desktop.resetCallCounts();

    press(kIdCaptureButton);
    const std::string afterCapture = log();
    press(kIdRestoreButton);

    // Everything after the header arrives in one append per operation, a long trace in parts of
    // at most kFlushPartChars (cut at line ends), never one append per line; the capture found
    // the pane holding exactly the header of the start and left it.
    const size_t traced = log().size();
    EXPECT_LE(desktop.callsOf(PlatformCall::kAppendEditText),
              static_cast<long>(2 + 2 * traced / CDiagnosticLog::kFlushPartChars))
        << traced << " characters";
    EXPECT_LT(desktop.callsOf(PlatformCall::kAppendEditText), 10) << "400 lines were traced";
    EXPECT_EQ(desktop.control(kIdLogEdit)->setTextCount, 1) << "the header of the start";
    EXPECT_NE(afterCapture.find("テキスト=Window 199   クラス=Plain \r\n          "),
              std::string::npos);
    EXPECT_EQ(log().substr(0, afterCapture.size()), afterCapture);
    EXPECT_NE(log().find("\r\n復活\r\n", afterCapture.size()), std::string::npos);
}

TEST_F(CaptureLogScene, LinesBeforeAMessageBoxAreInThePaneWhileItIsOpen) {
    startAndPlaceDialog();
    press(kIdCaptureButton);
    desktop.setMonitorRect(monitor, Rect{0, 0, 1280, 1024});
    std::string logWhileOpen;
    desktop.onMessageBox = [&](const FakeMessageBox&) { logWhileOpen = log(); };

    press(kIdRestoreButton);

    ASSERT_EQ(messageTexts(), std::vector<std::string>({"ディスプレー構成が一致しません"}));
    EXPECT_NE(logWhileOpen.find("モニター(1) 座標 左右上下、0,1280,0,1024 \r\n"), std::string::npos)
        << logWhileOpen;
}

}  // namespace
}  // namespace orv::test
