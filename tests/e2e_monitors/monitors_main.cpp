// The test program of the scenes on three monitors. Usage:
//   orvandel_e2e_monitor_tests.exe --orvandel=Z:\path\to\Orvandel.exe [GoogleTest flags]
//   orvandel_e2e_monitor_tests.exe --reset-displays   (run by the scenes that change the layout)
// It fails when the product is not named, when Wine does not show the three monitors of the
// set-up (scripts/monitors-env.sh), when no test ran, and when any test was skipped.
#include <gtest/gtest.h>
#include <windows.h>
// shellapi.h needs windows.h first
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "monitors_support.h"

namespace {

std::wstring Argument(const std::wstring& prefix, bool* present) {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr) return {};
    std::wstring value;
    for (int i = 1; i < count; ++i) {
        const std::wstring argument = arguments[i];
        if (argument.compare(0, prefix.size(), prefix) == 0) {
            value = argument.substr(prefix.size());
            *present = true;
        }
    }
    ::LocalFree(arguments);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    bool reset = false;
    Argument(L"--reset-displays", &reset);
    if (reset) return e2e::ResetDisplaysNow();

    ::testing::InitGoogleTest(&argc, argv);
    bool named = false;
    const std::wstring exe = Argument(L"--orvandel=", &named);
    if (exe.empty()) {
        std::fprintf(stderr,
                     "orvandel_e2e_monitor_tests: --orvandel=PATH\\Orvandel.exe is required\n");
        return 2;
    }
    e2e::SetOrvandelExePath(exe);
    if (!e2e::HasMonitors(e2e::ThreeMonitors()) &&
        !e2e::ChangeLayout(e2e::kThreeHeads, e2e::ThreeMonitors())) {
        std::fprintf(stderr,
                     "orvandel_e2e_monitor_tests: Wine does not show the three monitors; run "
                     "these scenes through scripts/test-monitors.sh\n");
        for (const e2e::MonitorSeen& m : e2e::Monitors()) {
            std::fprintf(stderr, "  monitor %s\n", e2e::Describe(m.monitor).c_str());
        }
        return 5;
    }

    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    if (unit.test_to_run_count() == 0) {
        std::fprintf(stderr, "orvandel_e2e_monitor_tests: no test ran\n");
        return 3;
    }
    if (unit.skipped_test_count() > 0) {
        std::fprintf(stderr, "orvandel_e2e_monitor_tests: %d test(s) skipped\n",
                     unit.skipped_test_count());
        return 4;
    }
    return result;
}
