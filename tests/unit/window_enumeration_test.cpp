// The window walk: which top-level windows are taken, the count limit, and what is read of each.
#include "unit/scene.h"

namespace orv::test {
namespace {

const char kOver[] = "ウインド数オーバー";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::vector<WndHandle> Handles(const WindowList& list) {
    std::vector<WndHandle> out;
    for (const WindowEntry& e : list) out.push_back(e.hWnd);
    return out;
}

class WalkScene : public Scene {
  protected:
    void SetUp() override { desktop.addMonitor(kFullHd); }

    // The program with the given limit; the dialog is the bottom window, below those added later.
    void startWithLimit(int limit, bool logEnabled = true) {
        startSnapshotParts(logEnabled);
        parts->walk.SetMaxHWNDCount(limit);
    }

    WindowList walk() {
        WindowList list;
        parts->walk.EnumerateWindows(list);
        return list;
    }
};

struct LimitCase {
    const char* name;
    int limit;
    int windows;  // top-level windows in all, the dialog included
    int taken;
    bool overLogged;
};

class WindowLimitTable : public WalkScene, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(WindowLimitTable, ExaminesAtMostOneWindowMoreThanTheLimit) {
    const LimitCase& c = GetParam();
    startWithLimit(c.limit);
    for (int i = 1; i < c.windows; ++i) {
        desktop.addWindow(u"Window " + DecimalText(i), u"Plain", Rect{10 * i, 10, 300, 200});
    }

    const WindowList list = walk();

    const std::vector<WndHandle>& z = desktop.zOrder();
    const std::vector<WndHandle> expected(z.begin(), z.begin() + c.taken);
    EXPECT_EQ(Handles(list), expected) << "limit " << c.limit << ", windows " << c.windows;
    EXPECT_EQ(Contains(log(), kOver), c.overLogged) << log();
    if (c.overLogged) {
        // The note ends the trace, without a line break.
        const std::string all = log();
        EXPECT_EQ(all.substr(all.size() - std::string(kOver).size()), kOver);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, WindowLimitTable,
                         ::testing::Values(LimitCase{"FewerThanTheLimit", 5, 3, 3, false},
                                           LimitCase{"ExactlyTheLimit", 4, 4, 4, false},
                                           LimitCase{"OneMoreIsTheLast", 4, 5, 5, true},
                                           LimitCase{"ManyMore", 4, 9, 5, true},
                                           LimitCase{"LimitZero", 0, 3, 1, true},
                                           LimitCase{"LimitZeroSingleWindow", 0, 1, 1, true},
                                           LimitCase{"NegativeLimit", -7, 3, 1, true},
                                           LimitCase{"LimitOne", 1, 3, 2, true}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) {
                             return info.param.name;
                         });

TEST_F(WalkScene, HiddenAndUntitledWindowsAreLeftOutButCountTowardsTheLimit) {
    startWithLimit(3);
    desktop.addWindow(u"C", u"Plain", Rect{0, 0, 100, 100});
    const WndHandle b = desktop.addWindow(u"B", u"Plain", Rect{0, 0, 100, 100});
    const WndHandle a = desktop.addWindow(u"A", u"Plain", Rect{0, 0, 100, 100});
    desktop.addWindow(u"", u"Untitled", Rect{0, 0, 100, 100});
    FakeWindowOptions hidden;
    hidden.visible = false;
    desktop.addWindow(u"Hidden", u"Plain", Rect{0, 0, 100, 100}, hidden);

    const WindowList list = walk();

    // Examined: Hidden, untitled, A, B; the limit ends the walk before C and the dialog.
    EXPECT_EQ(Handles(list), (std::vector<WndHandle>{a, b}));
    EXPECT_TRUE(Contains(log(), kOver)) << log();
    EXPECT_FALSE(Contains(log(), "Hidden")) << log();
    EXPECT_FALSE(Contains(log(), "Untitled")) << log();
}

TEST_F(WalkScene, TakesEveryVisibleTitledWindowInZOrderWithItsFields) {
    desktop.addMonitor(Rect{1920, 0, 3840, 1080});
    startWithLimit(1000);
    const WndHandle tool = desktop.addWindow(u"Palette", u"ToolWindow", Rect{2000, 50, 2200, 450});
    const WndHandle editor = desktop.addWindow(u"メモ帳", u"Notepad", Rect{100, 80, 900, 680});

    const WindowList list = walk();

    ASSERT_EQ(Handles(list), (std::vector<WndHandle>{editor, tool, dialog}));
    const WindowEntry& e = list[0];
    EXPECT_EQ(U8(e.title), "メモ帳");
    EXPECT_EQ(U8(e.className), "Notepad");
    EXPECT_FALSE(e.isIconic);
    EXPECT_FALSE(e.isValid);
    EXPECT_FALSE(e.isArranged);
    EXPECT_TRUE(e.exeName.empty() && e.fullPathName.empty() && e.addressURLName.empty());
    EXPECT_EQ(e.windowRect, (Rect{100, 80, 900, 680}));
    EXPECT_EQ(e.placement, desktop.currentPlacement(editor));
    EXPECT_EQ(e.placement.length, 44u);
    // The program's own dialog is taken like any other window.
    EXPECT_EQ(U8(list[2].title), "Orvandel V1.04a");
    EXPECT_EQ(U8(list[2].className), "#32770");
}

TEST_F(WalkScene, MinimisedWindowKeepsItsRestoreRectangle) {
    startWithLimit(1000);
    const WndHandle calc = desktop.addWindow(u"電卓", u"CalcFrame", Rect{300, 200, 620, 700});
    desktop.minimize(calc);

    const WindowList list = walk();

    ASSERT_FALSE(list.empty());
    const WindowEntry& e = list[0];
    ASSERT_EQ(e.hWnd, calc);
    EXPECT_TRUE(e.isIconic);
    EXPECT_EQ(e.windowRect, (Rect{-32000, -32000, -31840, -31972}));
    EXPECT_EQ(e.placement.showCmd, static_cast<std::uint32_t>(kSwShowMinimized));
    EXPECT_EQ(e.placement.rcNormalPosition, (Rect{300, 200, 620, 700}));
    EXPECT_EQ(e.placement.ptMinPosition, (Point{-32000, -32000}));
    EXPECT_TRUE(Contains(logAfterHeader(),
                         "テキスト=電卓   クラス=CalcFrame \r\n          アイコン状態\r\n"))
        << log();
    EXPECT_FALSE(Contains(logAfterHeader(), "座標 -32000")) << log();
}

struct LengthCase {
    size_t length;
    size_t kept;
};

class LongTextTable : public WalkScene, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(LongTextTable, TitleAndClassAreCutTo998Characters) {
    const LengthCase& c = GetParam();
    startWithLimit(1000);
    WString title(c.length, u'題');
    title[0] = u'A';
    WString cls(c.length, u'c');
    const WndHandle h = desktop.addWindow(title, cls, Rect{0, 0, 10, 10});

    const WindowList list = walk();

    ASSERT_FALSE(list.empty());
    ASSERT_EQ(list[0].hWnd, h);
    EXPECT_EQ(list[0].title.size(), c.kept);
    EXPECT_EQ(list[0].title, title.substr(0, c.kept));
    EXPECT_EQ(list[0].className.size(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongTextTable,
                         ::testing::Values(LengthCase{997, 997}, LengthCase{998, 998},
                                           LengthCase{999, 998}, LengthCase{5000, 998}));

TEST_F(WalkScene, WithTheLogOffTheListIsTheSameAndNothingIsLogged) {
    startWithLimit(1000, false);
    desktop.addWindow(u"100% %s %n", u"Fmt", Rect{5, 6, 70, 80});
    desktop.minimize(desktop.addWindow(u"Icon", u"Ico", Rect{50, 60, 700, 800}));
    const std::string header = log();

    const WindowList quiet = walk();
    EXPECT_EQ(log(), header);

    parts->log.SetEnabled(true);
    const WindowList logged = walk();
    ASSERT_EQ(Handles(quiet), Handles(logged));
    for (size_t i = 0; i < quiet.size(); ++i) {
        EXPECT_EQ(quiet[i].title, logged[i].title);
        EXPECT_EQ(quiet[i].className, logged[i].className);
        EXPECT_EQ(quiet[i].isIconic, logged[i].isIconic);
        EXPECT_EQ(quiet[i].windowRect, logged[i].windowRect);
        EXPECT_EQ(quiet[i].placement, logged[i].placement);
    }
    // Format characters in a title are data.
    EXPECT_TRUE(Contains(log(), "テキスト=100% %s %n   クラス=Fmt \r\n")) << log();
}

TEST_F(WalkScene, WindowClosedDuringTheWalkEndsItWithoutFault) {
    startWithLimit(1000);
    desktop.addWindow(u"Last", u"Plain", Rect{0, 0, 10, 10});
    const WndHandle closing = desktop.addWindow(u"Closing", u"Plain", Rect{0, 0, 10, 10});
    const WndHandle first = desktop.addWindow(u"First", u"Plain", Rect{0, 0, 10, 10});
    desktop.onWindowExamined = [&](WndHandle h) {
        if (h == first) desktop.removeWindow(closing);
    };

    const WindowList list = walk();

    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].hWnd, first);
    for (const WindowEntry& e : list) EXPECT_NE(e.hWnd, closing);
}

TEST_F(WalkScene, WindowsMovingInTheZOrderDuringTheWalkAreEachSeenOnce) {
    startWithLimit(1000);
    std::vector<WndHandle> windows;
    for (int i = 0; i < 50; ++i) {
        windows.push_back(desktop.addWindow(u"W" + DecimalText(i), u"Plain", Rect{0, 0, 10, 10}));
    }
    const std::vector<WndHandle> before = desktop.zOrder();
    // Each window examined sends another one to the top, and a new window appears: a walk that
    // followed the live Z order would see windows twice and miss others.
    size_t next = 0;
    desktop.onWindowExamined = [&](WndHandle) {
        desktop.bringToTop(windows[next++ % windows.size()]);
    };

    const WindowList list = walk();

    std::vector<WndHandle> expected;
    for (WndHandle h : before) {
        if (desktop.window(h)->visible) expected.push_back(h);
    }
    EXPECT_EQ(Handles(list), expected) << "the Z order as it was when the walk began";
}

}  // namespace
}  // namespace orv::test
