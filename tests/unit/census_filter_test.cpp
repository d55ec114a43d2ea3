// Which censused windows take part in arrangements.
#include "unit/scene.h"

namespace orv::test {
namespace {

struct FilterCase {
    const char* what;
    const char16_t* exeName;
    const char16_t* title;
    const char16_t* className;
    unsigned includeOwnBox;  // 1019
    bool expected;
};

class FilterScene : public Scene {
  protected:
    void SetUp() override {
        desktop.addMonitor(kFullHd);
        startProgram();
    }
};

class CensusFilter : public FilterScene, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CensusFilter, MarksTheRecord) {
    const FilterCase c = GetParam();
    WindowList list(1);
    list[0].exeName = c.exeName;
    list[0].title = c.title;
    list[0].className = c.className;
    list[0].isValid = !c.expected;  // the mark is always written

    DesktopReporter reporter(desktop);
    CWindowCensus::CheckRelocationInfoPC(list, c.includeOwnBox != 0, reporter);

    EXPECT_EQ(list[0].isValid, c.expected) << c.what;
    EXPECT_TRUE(desktop.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Records, CensusFilter,
    ::testing::Values(
        FilterCase{"own dialog, box ticked", u"Orvandel.exe", u"Orvandel V1.04a", u"#32770", 1,
                   true},
        FilterCase{"own dialog, box clear", u"Orvandel.exe", u"Orvandel V1.04a", u"#32770", 0,
                   false},
        FilterCase{"own exe in capitals, box clear", u"ORVANDEL.EXE", u"x", u"y", 0, false},
        FilterCase{"start button", u"explorer.exe", u"スタート", u"Button", 1, false},
        FilterCase{"desktop", u"EXPLORER.EXE", u"Program Manager", u"Progman", 1, false},
        FilterCase{"folder window", u"explorer.exe", u"Work", u"CabinetWClass", 1, true},
        FilterCase{"start button of another language", u"explorer.exe", u"Start", u"Button", 1,
                   true},
        FilterCase{"start title, other class", u"explorer.exe", u"スタート", u"button", 1, true},
        FilterCase{"start button of another exe", u"shell.exe", u"スタート", u"Button", 1, true},
        FilterCase{"desktop title of another exe", u"notepad.exe", u"Program Manager", u"Progman",
                   0, true},
        FilterCase{"no process data", u"", u"Program Manager", u"Progman", 0, true}));

TEST_F(FilterScene, EmptyListReports) {
    WindowList empty;
    DesktopReporter reporter(desktop);
    CWindowCensus::CheckRelocationInfoPC(empty, true, reporter);
    ASSERT_EQ(messageTexts(), std::vector<std::string>(
                                  {"COrvandelDlg::CheckRelocationInfoPC配列要素がありません"}));
    EXPECT_EQ(desktop.messageBoxes.front().caption, u"Orvandel");
}

}  // namespace
}  // namespace orv::test
