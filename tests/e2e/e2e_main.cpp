// The end-to-end test program. Usage:
//   orvandel_e2e_tests.exe --orvandel=Z:\path\to\Orvandel.exe [GoogleTest flags]
// It fails when the product is not named, when no test ran, and when any test was skipped:
// a suite that checked nothing must not pass.
#include <gtest/gtest.h>
#include <windows.h>
// shellapi.h needs windows.h first
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "e2e_support.h"

namespace {

std::wstring FindOrvandelArgument() {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr) return {};
    const std::wstring prefix = L"--orvandel=";
    std::wstring path;
    for (int i = 1; i < count; ++i) {
        const std::wstring argument = arguments[i];
        if (argument.compare(0, prefix.size(), prefix) == 0) path = argument.substr(prefix.size());
    }
    ::LocalFree(arguments);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::wstring exe = FindOrvandelArgument();
    if (exe.empty()) {
        std::fprintf(stderr, "orvandel_e2e_tests: --orvandel=PATH\\Orvandel.exe is required\n");
        return 2;
    }
    e2e::SetOrvandelExePath(exe);

    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    if (unit.test_to_run_count() == 0) {
        std::fprintf(stderr, "orvandel_e2e_tests: no test ran\n");
        return 3;
    }
    if (unit.skipped_test_count() > 0) {
        std::fprintf(stderr, "orvandel_e2e_tests: %d test(s) skipped\n", unit.skipped_test_count());
        return 4;
    }
    return result;
}
