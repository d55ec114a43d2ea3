// Shared set-up for the dialog scenes: a fake desktop, the program started on it, and a few
// helpers that read what the user would see.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/control_ids.h"
#include "common/message_reporter.h"
#include "common/text.h"
#include "common/timer_ids.h"
#include "fake/fake_desktop.h"
#include "shell/orvandel_dlg.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/display_list.h"
#include "snapshot/snapshot.h"
#include "snapshot/window_census.h"
#include "snapshot/window_enumeration.h"
#include "snapshot/window_placer.h"

namespace orv::test {

inline const WString kProfileKey = u"Software\\Pelmark\\Orvandel";
inline const WString kCheckboxKey = kProfileKey + u"\\Checkbox";
inline const WString kOptionKey = kProfileKey + u"\\OptionParams";
inline const WString kCompanyKey = u"Software\\Pelmark";
inline const Rect kFullHd{0, 0, 1920, 1080};
// A record key of the planted profile, nested below its slot.
inline const WString kPlantedSecondSlotRecord = kProfileKey + u"\\location#2\\app#0";

// Runs an assertion helper with the caller's file and line in every failure it reports.
#define ORV_FROM_HERE(call)                \
    do {                                   \
        SCOPED_TRACE("checked from here"); \
        call;                              \
    } while (0)

inline std::string U8(const WString& text) {
    return Utf8FromWide(text);
}

// Reports as the dialog does: a message box of the fake desktop with the program's caption.
class DesktopReporter : public MessageReporter {
  public:
    explicit DesktopReporter(FakeDesktop& desktop) : m_desktop(desktop) {}
    void ReportMessage(const WString& text) override {
        m_desktop.ShowMessageBox(text, u"Orvandel");
    }

  private:
    FakeDesktop& m_desktop;
};

// The snapshot subsystem on its own, wired as the dialog wires it, for the algorithm tests.
struct SnapshotParts {
    explicit SnapshotParts(FakeDesktop& desktop)
        : log(desktop, desktop),
          displays(desktop, log),
          walk(desktop, log),
          placer(desktop, desktop, desktop),
          snapshot(placer, log, displays, walk),
          census(desktop, log),
          reporter(desktop) {
        walk.SetMaxHWNDCount(1000);
    }
    CDiagnosticLog log;
    CDisplayList displays;
    CWindowWalk walk;
    CWindowPlacer placer;
    CSnapshot snapshot;
    CWindowCensus census;
    DesktopReporter reporter;
};

class Scene : public ::testing::Test {
  protected:
    // Opens the dialog window on top of the desktop and runs its initialisation, as the
    // program start does, and its first idle moment, at which it joins COM's apartment.
    void startProgram(const WString& applicationName = u"Orvandel") {
        dialog = desktop.openDialog();
        dlg = std::make_unique<COrvandelDlg>(desktop, applicationName);
        dlg->OnInitDialog();
        if (desktop.clock.isRunning(kComJoinTimerId)) dlg->OnTimer(kComJoinTimerId);
    }

    void press(int id) { dlg->OnCommand(id); }

    // The snapshot subsystem alone, without the dialog's logic: the dialog window is open so the
    // log has its pane, and the log starts from its header.
    void startSnapshotParts(bool logEnabled = true) {
        dialog = desktop.openDialog();
        parts = std::make_unique<SnapshotParts>(desktop);
        parts->log.SetEnabled(logEnabled);
        parts->log.ResetLog();
    }

    // A profile as earlier runs leave it: settings, two slots nested three deep, and a value of
    // the profile key itself, next to another program's profile of the same company.
    void plantEarlierProfile() {
        desktop.registry.setDword(kOptionKey, u"RegVersionNumber", 102);
        desktop.registry.setDword(kCheckboxKey, u"LOCKWS", 0);
        desktop.registry.setDword(kOptionKey, u"GridPitch", 40);
        desktop.registry.setString(kProfileKey + u"\\location#1", u"comment", u"朝");
        desktop.registry.setDword(kProfileKey + u"\\location#1\\app#0\\detail", u"x", 1);
        desktop.registry.setString(kPlantedSecondSlotRecord, u"exeName", u"mspaint.exe");
        desktop.registry.setDword(kProfileKey, u"atTop", 1);
        desktop.registry.setDword(kCompanyKey + u"\\OtherTool", u"Keep", 1);
    }

    // Every registry key the program opened is closed again, exactly once.
    void expectEveryKeyClosed() const {
        std::string open;
        for (const WString& p : desktop.registry.openHandlePaths()) open += " " + U8(p);
        EXPECT_EQ(desktop.registry.openHandleCount(), 0) << "still open:" << open;
        EXPECT_EQ(desktop.registry.badCloseCount(), 0);
    }

    std::string log() const { return U8(desktop.logText()); }

    // The log without its first line (the header).
    std::string logAfterHeader() const {
        const std::string all = log();
        const size_t end = all.find("\r\n");
        return end == std::string::npos ? std::string() : all.substr(end + 2);
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const FakeMessageBox& box : desktop.messageBoxes) texts.push_back(U8(box.text));
        return texts;
    }

    // Handles of the windows that got a placement, in order.
    std::vector<WndHandle> placedWindows() const {
        std::vector<WndHandle> handles;
        for (const FakeAppliedPlacement& p : desktop.appliedPlacements()) handles.push_back(p.hWnd);
        return handles;
    }

    FakeDesktop desktop;
    std::unique_ptr<COrvandelDlg> dlg;
    std::unique_ptr<SnapshotParts> parts;
    WndHandle dialog = 0;
};

}  // namespace orv::test
