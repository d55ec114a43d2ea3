// Shared set-up for the dialog scenes: a fake desktop, the program started on it, and a few
// helpers that read what the user would see.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/text.h"
#include "fake/fake_desktop.h"
#include "shell/control_ids.h"
#include "shell/orvandel_dlg.h"

namespace orv::test {

inline const WString kProfileKey = u"Software\\Pelmark\\Orvandel";
inline const WString kCheckboxKey = kProfileKey + u"\\Checkbox";
inline const WString kOptionKey = kProfileKey + u"\\OptionParams";
inline const Rect kFullHd{0, 0, 1920, 1080};

inline std::string U8(const WString& text) {
    return Utf8FromWide(text);
}

class Scene : public ::testing::Test {
  protected:
    // Opens the dialog window on top of the desktop and runs its initialisation, as the
    // program start does.
    void startProgram(const WString& applicationName = u"Orvandel") {
        dialog = desktop.openDialog();
        dlg = std::make_unique<COrvandelDlg>(desktop, applicationName);
        dlg->OnInitDialog();
    }

    void press(int id) { dlg->OnCommand(id); }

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
    WndHandle dialog = 0;
};

}  // namespace orv::test
