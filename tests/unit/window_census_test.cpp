// The census: executable, module path and address of every captured window.
#include "unit/scene.h"

namespace orv::test {
namespace {

const WString kExplorerPath = u"C:\\Windows\\explorer.exe";

class CensusScene : public Scene {
  protected:
    void SetUp() override {
        desktop.addMonitor(kFullHd);
        notepadPid = desktop.addProcess(u"notepad.exe", u"C:\\Windows\\System32\\notepad.exe");
        explorerPid = desktop.addProcess(u"explorer.exe", kExplorerPath);
        notepad = addWindowOf(notepadPid, u"無題 - メモ帳", u"Notepad");
        folder = addWindowOf(explorerPid, u"Work", u"CabinetWClass");
        startSnapshotParts();
    }

    WndHandle addWindowOf(std::uint32_t pid, const WString& title, const WString& cls) {
        FakeWindowOptions options;
        options.processId = pid;
        return desktop.addWindow(title, cls, Rect{10, 10, 400, 300}, options);
    }

    void showFocusedItem(WndHandle window, const WString& path) {
        ShellWindow shell;
        shell.hWnd = window;
        shell.isWebBrowserApp = true;
        shell.isWebBrowser2 = true;
        shell.hasFocusedItem = !path.empty();
        shell.focusedItemPath = path;
        desktop.shellWindows.push_back(shell);
    }

    // Captures the windows and runs the census on them, as a store does.
    void census() {
        windows.clear();
        parts->walk.EnumerateWindows(windows);
        parts->census.GetRelocationInfoPC(windows, parts->reporter);
    }

    const WindowEntry& entryOf(WndHandle h) const {
        for (const WindowEntry& e : windows) {
            if (e.hWnd == h) return e;
        }
        static const WindowEntry none;
        ADD_FAILURE() << "window " << h << " was not captured";
        return none;
    }

    WindowList windows;
    std::uint32_t notepadPid = 0;
    std::uint32_t explorerPid = 0;
    WndHandle notepad = 0;
    WndHandle folder = 0;
};

TEST_F(CensusScene, FillsExecutablePathAndAddress) {
    showFocusedItem(folder, u"C:\\Work\\plan.txt");
    census();

    const WindowEntry& n = entryOf(notepad);
    EXPECT_EQ(U8(n.exeName), "notepad.exe");
    EXPECT_EQ(U8(n.fullPathName), "C:\\Windows\\System32\\notepad.exe");
    EXPECT_EQ(U8(n.addressURLName), "*");
    const WindowEntry& f = entryOf(folder);
    EXPECT_EQ(U8(f.exeName), "explorer.exe");
    EXPECT_EQ(U8(f.addressURLName), "C:\\Work\\plan.txt");
    EXPECT_TRUE(desktop.messageBoxes.empty());
}

TEST_F(CensusScene, FileManagerWithoutFocusedItemGetsTheWildcard) {
    showFocusedItem(folder, u"");
    census();
    EXPECT_EQ(U8(entryOf(folder).addressURLName), "*");
}

TEST_F(CensusScene, ShellListThatCannotBeCreatedGivesTheWildcard) {
    showFocusedItem(folder, u"C:\\Work\\plan.txt");
    desktop.shellWindowsFail = true;
    census();
    EXPECT_EQ(U8(entryOf(folder).addressURLName), "*");
}

TEST_F(CensusScene, DisabledAddressLookupGivesTheWildcardEverywhere) {
    showFocusedItem(folder, u"C:\\Work\\plan.txt");
    parts->census.SetDisableAddressGet(true);
    census();
    for (const WindowEntry& e : windows) {
        if (!e.exeName.empty()) {
            EXPECT_EQ(U8(e.addressURLName), "*") << U8(e.title);
        }
    }
    EXPECT_EQ(desktop.callsOf(PlatformCall::kListShellWindows), 0);
}

struct ExeNameCase {
    const char16_t* exeName;
    bool isFileManager;
};

class FileManagerName : public CensusScene, public ::testing::WithParamInterface<ExeNameCase> {};

// Only the ASCII letters are compared without case.
TEST_P(FileManagerName, DecidesWhetherTheFocusedItemIsLookedUp) {
    const std::uint32_t pid = desktop.addProcess(GetParam().exeName, kExplorerPath);
    const WndHandle window = addWindowOf(pid, u"Other", u"CabinetWClass");
    showFocusedItem(window, u"C:\\Work\\a.txt");
    census();
    EXPECT_EQ(U8(entryOf(window).addressURLName),
              GetParam().isFileManager ? "C:\\Work\\a.txt" : "*")
        << U8(GetParam().exeName);
}

INSTANTIATE_TEST_SUITE_P(Names, FileManagerName,
                         ::testing::Values(ExeNameCase{u"EXPLORER.EXE", true},
                                           ExeNameCase{u"Explorer.Exe", true},
                                           ExeNameCase{u"explorer.ex", false},
                                           ExeNameCase{u"explorer.exe ", false},
                                           // U+0130 and the Kelvin sign fold to i and k only
                                           // outside ASCII: they must not count.
                                           ExeNameCase{u"expl\u00d6rer.exe", false},
                                           ExeNameCase{u"explorer.\u0130xe", false}));

TEST_F(CensusScene, BrowserGetsThePageAddressOfItsWindowTheLastMatchWinning) {
    const std::uint32_t pid = desktop.addProcess(u"IEXPLORE.EXE", u"C:\\IE\\iexplore.exe");
    const WndHandle browser = addWindowOf(pid, u"Example", u"IEFrame");
    ShellWindow first;
    first.hWnd = browser;
    first.isWebBrowser2 = true;
    first.locationURL = u"http://example.test/one";
    ShellWindow second = first;
    second.locationURL = u"http://example.test/two";
    desktop.shellWindows = {first, second};
    census();
    EXPECT_EQ(U8(entryOf(browser).addressURLName), "http://example.test/two");
}

TEST_F(CensusScene, ClosedWindowAndEndedProcessKeepEmptyFields) {
    const std::uint32_t gonePid = desktop.addProcess(u"gone.exe", u"C:\\gone.exe");
    const WndHandle doomed = addWindowOf(notepadPid, u"閉じる", u"Notepad");
    const WndHandle orphan = addWindowOf(gonePid, u"Orphan", u"Static");
    windows.clear();
    parts->walk.EnumerateWindows(windows);
    desktop.removeWindow(doomed);
    desktop.processes.erase(gonePid);

    parts->census.GetRelocationInfoPC(windows, parts->reporter);

    for (WndHandle h : {doomed, orphan}) {
        const WindowEntry& e = entryOf(h);
        EXPECT_TRUE(e.exeName.empty() && e.fullPathName.empty() && e.addressURLName.empty())
            << U8(e.title) << ": " << U8(e.exeName) << " " << U8(e.fullPathName) << " "
            << U8(e.addressURLName);
    }
    // Nothing later in the list was skipped because of them.
    EXPECT_EQ(U8(entryOf(notepad).exeName), "notepad.exe");
    EXPECT_EQ(U8(entryOf(folder).exeName), "explorer.exe");
}

TEST(CensusLog, ExactLinesWithAnUnreadableModuleList) {
    // A desktop of two windows, so that the lines are known in full.
    FakeDesktop scene;
    scene.addMonitor(kFullHd);
    const std::uint32_t elevated = scene.addProcess(u"admin.exe", u"", false);
    const std::uint32_t tool = scene.addProcess(u"tool.exe", u"D:\\tool.exe");
    FakeWindowOptions a;
    a.processId = elevated;
    const WndHandle adminWindow = scene.addWindow(u"管理", u"AdminClass", Rect{0, 0, 10, 10}, a);
    FakeWindowOptions b;
    b.processId = tool;
    const WndHandle toolWindow = scene.addWindow(u"Tool %s", u"ToolClass", Rect{0, 0, 10, 10}, b);
    scene.openDialog();
    SnapshotParts parts(scene);
    parts.log.SetEnabled(true);
    parts.log.ResetLog();
    WindowList list(2);
    list[0].hWnd = toolWindow;
    list[0].title = u"Tool %s";
    list[0].className = u"ToolClass";
    list[1].hWnd = adminWindow;
    list[1].title = u"管理";
    list[1].className = u"AdminClass";

    parts.census.GetRelocationInfoPC(list, parts.reporter);

    const std::string expected =
        "Orvandel V1.04a(64bit) Windows V6.1.7601\r\n"
        "[0] hWnd , PID , ThID  " +
        std::to_string(HandleForLog(toolWindow)) + ", " + std::to_string(tool) +
        " : szExeFile=tool.exe \r\n    title=Tool %s :  class=ToolClass : " + " D:\\tool.exe \r\n" +
        "[1] hWnd , PID , ThID  " + std::to_string(HandleForLog(adminWindow)) + ", " +
        std::to_string(elevated) +
        " : szExeFile=admin.exe \r\n    title=管理 :  class=AdminClass : \r\n";
    EXPECT_EQ(U8(scene.logText()), expected);
    EXPECT_EQ(U8(list[1].exeName), "admin.exe");
    EXPECT_TRUE(list[1].fullPathName.empty());
    EXPECT_EQ(U8(list[1].addressURLName), "*");
}

TEST_F(CensusScene, AddressLineIsLoggedForAFoundLocation) {
    showFocusedItem(folder, u"C:\\Work\\plan.txt");
    census();
    EXPECT_NE(log().find(" C:\\Windows\\explorer.exe \r\n    addr=C:\\Work\\plan.txt \r\n"),
              std::string::npos)
        << log();
}

TEST_F(CensusScene, EmptyListAndFailedSnapshotReportAndLeaveTheLog) {
    const std::string before = log();
    WindowList empty;
    parts->census.GetRelocationInfoPC(empty, parts->reporter);
    desktop.processSnapshotFails = true;
    census();
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>({"COrvandelDlg::GetRelocationInfoPC配列要素がありません",
                                        "CreateToolhelp32Snapshot()に失敗しました"}));
    EXPECT_EQ(desktop.messageBoxes.back().caption, u"Orvandel");
    for (const WindowEntry& e : windows) EXPECT_TRUE(e.exeName.empty());
}

TEST_F(CensusScene, ReadsEachModuleListOnceAndTheShellListOnce) {
    for (int i = 0; i < 5; ++i)
        addWindowOf(explorerPid, u"Folder " + DecimalText(i), u"CabinetWClass");
    for (int i = 0; i < 5; ++i) addWindowOf(notepadPid, u"Note " + DecimalText(i), u"Notepad");
    desktop.resetCallCounts();
    census();
    EXPECT_EQ(desktop.callsOf(PlatformCall::kReadFirstModulePath), 3)
        << "notepad, explorer and the dialog's own";
    EXPECT_EQ(desktop.callsOf(PlatformCall::kListShellWindows), 1);
    EXPECT_EQ(desktop.callsOf(PlatformCall::kSnapshotProcesses), 1);
}

}  // namespace
}  // namespace orv::test
