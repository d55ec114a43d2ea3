// The placement rule on its own: which windows get the waiting call, which the queued one, how
// long the dialog is held, and that every window of a running program ends where it was sent.
#include <functional>

#include "unit/scene.h"

namespace orv::test {
namespace {

class PlacerScene : public ::testing::Test {
  protected:
    void SetUp() override { desktop.addMonitor(kFullHd); }

    // A window in a thread of its own at a home rectangle, moved away; the request sends it
    // home.
    WndHandle addMovedWindow(int i) {
        const Rect home{20 * i, 10, 20 * i + 300, 210};
        const WndHandle h = desktop.addWindow(u"W" + DecimalText(i), u"Plain", home);
        homes[h] = home;
        requests.push_back(PlacementRequest{h, desktop.currentPlacement(h)});
        desktop.moveWindow(h, Rect{1500, 800, 1800, 1000});
        return h;
    }

    bool isHome(WndHandle h) const { return desktop.currentWindowRect(h) == homes.at(h); }

    const FakeAppliedPlacement* recordOf(WndHandle h) const {
        for (const FakeAppliedPlacement& p : desktop.appliedPlacements()) {
            if (p.hWnd == h) return &p;
        }
        return nullptr;
    }

    // Places the requests; how long the program's thread was held.
    std::uint64_t place() {
        const std::uint64_t before = desktop.clock.now();
        placer.PlaceWindows(requests, DisplayList{DisplayEntry{true, kFullHd}});
        return desktop.clock.now() - before;
    }

    FakeDesktop desktop;
    CWindowPlacer placer{desktop, desktop, desktop};
    std::vector<PlacementRequest> requests;
    std::map<WndHandle, Rect> homes;
};

enum class Path { Waiting, Queued, None };

struct ThreadCase {
    const char* name;
    std::function<void(FakeDesktop&, WndHandle)> make;
    Path path;
    bool homeAtOnce;  // else: home once the thread runs again
};

class ThreadTable : public PlacerScene, public ::testing::WithParamInterface<ThreadCase> {};

TEST_P(ThreadTable, EachKindOfThreadGetsItsPathAndItsWindowComesHome) {
    const ThreadCase& c = GetParam();
    const WndHandle answering = addMovedWindow(0);
    const WndHandle h = addMovedWindow(1);
    c.make(desktop, h);

    place();

    const FakeAppliedPlacement* record = recordOf(h);
    switch (c.path) {
        case Path::None:
            EXPECT_EQ(record, nullptr) << "a window that is gone was placed";
            break;
        case Path::Waiting:
            ASSERT_NE(record, nullptr);
            EXPECT_FALSE(record->queued) << "expected the waiting placement";
            break;
        case Path::Queued:
            ASSERT_NE(record, nullptr);
            EXPECT_TRUE(record->queued) << "expected the queued placement";
            break;
    }
    ASSERT_NE(recordOf(answering), nullptr);
    EXPECT_FALSE(recordOf(answering)->queued) << "the answering window was queued";
    EXPECT_TRUE(isHome(answering));
    if (c.path == Path::None) return;
    EXPECT_EQ(isHome(h), c.homeAtOnce) << "got " << DescribeRect(desktop.currentWindowRect(h));
    desktop.setResponding(h, true);
    EXPECT_TRUE(isHome(h)) << "got " << DescribeRect(desktop.currentWindowRect(h));
}

INSTANTIATE_TEST_SUITE_P(
    Threads, ThreadTable,
    ::testing::Values(ThreadCase{"Answering", [](FakeDesktop&, WndHandle) {}, Path::Waiting, true},
                      ThreadCase{"SlowButInTime",
                                 [](FakeDesktop& d, WndHandle h) { d.setAnswerDelay(h, 150); },
                                 Path::Waiting, true},
                      ThreadCase{"SlowerThanTheBound",
                                 [](FakeDesktop& d, WndHandle h) { d.setAnswerDelay(h, 400); },
                                 Path::Queued, true},
                      ThreadCase{"Stopped",
                                 [](FakeDesktop& d, WndHandle h) { d.setResponding(h, false); },
                                 Path::Queued, false},
                      ThreadCase{"Gone", [](FakeDesktop& d, WndHandle h) { d.removeWindow(h); },
                                 Path::None, false}),
    [](const ::testing::TestParamInfo<ThreadCase>& info) { return info.param.name; });

struct CrowdCase {
    const char* name;
    int stopped;
    int slow;  // 400 ms per message
};

class CrowdTable : public PlacerScene, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(CrowdTable, HowEverManyStopOrCrawlTheDialogIsHeldForTheBoundOnce) {
    const CrowdCase& c = GetParam();
    std::vector<WndHandle> stopped;
    int i = 0;
    for (; i < c.stopped; ++i) stopped.push_back(addMovedWindow(i));
    for (; i < c.stopped + c.slow; ++i) desktop.setAnswerDelay(addMovedWindow(i), 400);
    const WndHandle answering = addMovedWindow(i);
    for (WndHandle h : stopped) desktop.setResponding(h, false);

    const std::uint64_t held = place();

    EXPECT_LE(held, CWindowPlacer::kAnswerBoundMs) << c.name;
    ASSERT_EQ(desktop.answerRounds().size(), 1u) << "the threads were not asked all at once";
    EXPECT_EQ(desktop.answerRounds()[0].size(), requests.size());
    EXPECT_TRUE(isHome(answering));
    for (WndHandle h : stopped) desktop.setResponding(h, true);
    for (const PlacementRequest& r : requests) {
        EXPECT_TRUE(isHome(r.hWnd)) << "window " << HandleForLog(r.hWnd) << " at "
                                    << DescribeRect(desktop.currentWindowRect(r.hWnd));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, CrowdTable,
    ::testing::Values(CrowdCase{"OneStopped", 1, 0}, CrowdCase{"TwentyStopped", 20, 0},
                      CrowdCase{"ThirtySlow", 0, 30}, CrowdCase{"TwentyStoppedTenSlow", 20, 10}),
    [](const ::testing::TestParamInfo<CrowdCase>& info) { return info.param.name; });

TEST_F(PlacerScene, WaitingPlacementsStopAtTheBudgetAndTheRestAreQueued) {
    // Every thread answers in time but takes 150 ms for each message: waiting for all of them
    // would hold the dialog for seconds.
    for (int i = 0; i < 20; ++i) desktop.setAnswerDelay(addMovedWindow(i), 150);

    const std::uint64_t held = place();

    EXPECT_LE(held, CWindowPlacer::kWaitingBudgetMs + 150u);
    int waiting = 0;
    int queued = 0;
    for (const FakeAppliedPlacement& p : desktop.appliedPlacements())
        (p.queued ? queued : waiting)++;
    EXPECT_GE(waiting, 1);
    EXPECT_GE(queued, 1);
    EXPECT_EQ(waiting + queued, 20);
    for (const PlacementRequest& r : requests) EXPECT_TRUE(isHome(r.hWnd));
}

TEST_F(PlacerScene, WindowsArePlacedInListOrderWhicheverPathTheyTake) {
    for (int i = 0; i < 6; ++i) {
        const WndHandle h = addMovedWindow(i);
        if (i % 2 == 1) desktop.setResponding(h, false);
    }

    place();

    ASSERT_EQ(desktop.appliedPlacements().size(), requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(desktop.appliedPlacements()[i].hWnd, requests[i].hWnd) << "position " << i;
        EXPECT_EQ(desktop.appliedPlacements()[i].queued, i % 2 == 1) << "position " << i;
    }
}

TEST_F(PlacerScene, AllWindowsOfAThreadShareItsAnswer) {
    FakeWindowOptions thread;
    thread.processId = 7000;
    thread.threadId = 7004;
    for (int i = 0; i < 3; ++i) {
        const WndHandle h =
            desktop.addWindow(u"Doc " + DecimalText(i), u"Editor", Rect{0, 0, 300, 200}, thread);
        requests.push_back(PlacementRequest{h, desktop.currentPlacement(h)});
        desktop.setResponding(h, false);
    }

    place();

    ASSERT_EQ(desktop.answerRounds().size(), 1u);
    EXPECT_EQ(desktop.answerRounds()[0], std::vector<WndHandle>{requests[0].hWnd});
    for (const FakeAppliedPlacement& p : desktop.appliedPlacements()) EXPECT_TRUE(p.queued);
}

TEST_F(PlacerScene, NothingToPlaceAsksNobody) {
    place();
    EXPECT_TRUE(desktop.answerRounds().empty());
    EXPECT_TRUE(desktop.appliedPlacements().empty());
}

}  // namespace
}  // namespace orv::test
