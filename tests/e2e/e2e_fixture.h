// The fixture of the scenes that run the real Orvandel.exe: a clean registry profile before and
// after each scene, the program stopped at its end whatever happened, and the steps on its
// dialog that scenes of both suites take (the slot popup, the check boxes, the grid mode).
#pragma once

#include <gtest/gtest.h>

#include "e2e_support.h"
// The control ids, exactly as the resource script has them.
#include "resource_ids.h"

namespace e2e {

class OrvandelTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(DeleteProfile()) << "could not clear the profile"; }
    void TearDown() override {
        m_app.Process().Stop();
        DeleteProfile();
    }

    // Starts the program and waits until its dialog is shown; null (and a failure) otherwise.
    HWND StartOrvandel() {
        HWND dialog = m_app.Start();
        EXPECT_NE(dialog, nullptr) << m_app.Error();
        return dialog;
    }

    // The slot popup: a "#32770" window of the program owned by its dialog, with button 1027.
    HWND FindSlotPopup() const {
        HWND dialog = m_app.Dialog();
        for (HWND w : TopLevelWindows(ProcessOf(dialog), L"#32770", nullptr)) {
            if (::GetWindow(w, GW_OWNER) == dialog && ::GetDlgItem(w, IDC_POPUP_SLOT1) != nullptr &&
                ::IsWindowVisible(w)) {
                return w;
            }
        }
        return nullptr;
    }

    // Sets a check box of the dialog as a user does, by clicking it when it is not so yet.
    bool SetBox(int id, int state) {
        if (CheckState(m_app.Dialog(), id) == state) return true;
        return m_app.ClickCheckBox(id, state) && Answers(m_app.Dialog());
    }

    // The grid mode on with the regular lines only (1040 clear), drawing them or not.
    bool SwitchGridOn(bool drawLines) {
        return SetBox(IDC_GRID_BY_APPLI, 0) && SetBox(IDC_DRAW_GRID_LINES, drawLines ? 1 : 0) &&
               SetBox(IDC_GRID_MODE, 1);
    }

    Orvandel m_app;
};

// The same with a real notepad of Wine's, a program no one here wrote, stopped at the end.
class OrvandelWithNotepadTest : public OrvandelTest {
  protected:
    void TearDown() override {
        m_notepad.Process().Stop();
        OrvandelTest::TearDown();
    }

    // Starts notepad and moves its window to rect; null (and a failure) when it shows none.
    HWND StartNotepadAt(const RECT& rect) {
        HWND window = m_notepad.Start();
        EXPECT_NE(window, nullptr) << "notepad.exe showed no window";
        if (window == nullptr) return nullptr;
        EXPECT_TRUE(MoveWindowTo(window, rect))
            << "notepad did not move to " << Describe(rect) << ": got " << Describe(RectOf(window));
        return window;
    }

    Notepad m_notepad;
};

}  // namespace e2e
