// The fixture of the scenes that run the real Orvandel.exe: a clean registry profile before and
// after each scene, and the program stopped at its end whatever happened.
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
