// The application name comes from the program file's base name.
#include "shell/app_name.h"

#include <gtest/gtest.h>

#include "common/text.h"

namespace orv {
namespace {

struct NameCase {
    const char16_t* path;
    const char* expected;
};

class AppName : public ::testing::TestWithParam<NameCase> {};

TEST_P(AppName, IsTheBaseNameWithoutExtension) {
    EXPECT_EQ(Utf8FromWide(ApplicationNameFromPath(GetParam().path)), GetParam().expected)
        << Utf8FromWide(GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AppName,
    ::testing::Values(NameCase{u"C:\\Tools\\Orvandel.exe", "Orvandel"},
                      NameCase{u"Orvandel.exe", "Orvandel"},
                      NameCase{u"C:\\ツール\\整列.EXE", "整列"},
                      NameCase{u"Z:/work/main/build/win64/Orvandel.exe", "Orvandel"},
                      NameCase{u"C:\\my.tools\\Orvandel", "Orvandel"},
                      NameCase{u"C:\\Tools\\Orvandel.backup.exe", "Orvandel.backup"},
                      NameCase{u"C:Orvandel.exe", "Orvandel"}));

}  // namespace
}  // namespace orv
