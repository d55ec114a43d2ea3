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

}  // namespace e2e
