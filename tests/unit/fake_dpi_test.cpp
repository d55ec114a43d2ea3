// The fake desktop's mixed DPI follows the documented behaviour (fake_dpi.h): one placement onto
// a monitor of another DPI rescales the window by the ratio of the two DPIs, the way its
// awareness and its answer to WM_DPICHANGED say. Expected rectangles are worked out here from
// the scene: a 400x300 window placed from a 96-DPI monitor onto a 144-DPI one.
#include <functional>
#include <ostream>

#include "unit/scene.h"

namespace orv::test {
namespace {

const Rect kLeft{0, 0, 1920, 1080};
const Rect kRight{1920, 0, 3840, 1080};
const Rect kOnLeft{300, 200, 700, 500};       // 400x300 at 96 DPI
const Rect kSet{2100, 120, 2500, 420};        // the placement's rectangle on the right monitor
const Rect kSetAt150{2100, 120, 2700, 570};   // its size times 144 / 96, the top-left kept
const Rect kOwnAnswer{2100, 120, 2620, 520};  // what a v2 window answers: 520x400

class FakeDpi : public ::testing::Test {
  protected:
    void SetUp() override {
        desktop.addMonitor(kLeft);
        const MonitorHandle right = desktop.addMonitor(kRight);
        desktop.setMonitorDpi(right, 144);
    }

    WndHandle windowWith(FakeDpiBehaviour behaviour) {
        const WndHandle h = desktop.addWindow(u"W", u"C", kOnLeft);
        desktop.setDpiBehaviour(h, std::move(behaviour));
        return h;
    }

    WindowPlacement placementAt(WndHandle h, const Rect& r) const {
        WindowPlacement p = desktop.currentPlacement(h);
        p.rcNormalPosition = r;
        return p;
    }

    FakeDesktop desktop;
};

TEST_F(FakeDpi, OnePlacementOfAPerMonitorWindowOntoA150PercentMonitorLeavesItAtTheWrongSize) {
    FakeDpiBehaviour perMonitor;
    perMonitor.awareness = FakeDpiAwareness::PerMonitor;
    const WndHandle h = windowWith(perMonitor);
    ASSERT_EQ(desktop.windowDpi(h), 96u);

    ASSERT_EQ(desktop.ApplyPlacement(h, placementAt(h, kSet)), PlacementAnswer::kPlaced);

    EXPECT_EQ(desktop.currentWindowRect(h), kSetAt150)
        << "got " << DescribeRect(desktop.currentWindowRect(h));
    EXPECT_NE(desktop.currentWindowRect(h), kSet) << "the model is not live";
    EXPECT_EQ(desktop.windowDpi(h), 144u);
    ASSERT_EQ(desktop.dpiChanges().size(), 1u);
    EXPECT_EQ(desktop.dpiChanges()[0].suggested, kSetAt150);

    // Placed again at its new DPI, nothing is scaled: the second placement lands.
    ASSERT_EQ(desktop.ApplyPlacement(h, placementAt(h, kSet)), PlacementAnswer::kPlaced);
    EXPECT_EQ(desktop.currentWindowRect(h), kSet);
    EXPECT_EQ(desktop.dpiChanges().size(), 1u);
}

struct ModelCase {
    const char* name;
    std::function<FakeDpiBehaviour()> make;
    Rect afterPlacement;  // at once
    Rect afterPump;       // once the window's thread has handled its later messages
    Size ownSize;         // what the window's program sees of its size in the end
};

void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.name;
}

class ModelTable : public FakeDpi, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ModelTable, EachAwarenessAndAnswerScalesAsDocumented) {
    const ModelCase& c = GetParam();
    const WndHandle h = windowWith(c.make());

    ASSERT_EQ(desktop.ApplyPlacement(h, placementAt(h, kSet)), PlacementAnswer::kPlaced);
    EXPECT_EQ(desktop.currentWindowRect(h), c.afterPlacement)
        << "got " << DescribeRect(desktop.currentWindowRect(h));
    desktop.pumpThreads();
    EXPECT_EQ(desktop.currentWindowRect(h), c.afterPump)
        << "got " << DescribeRect(desktop.currentWindowRect(h));
    EXPECT_EQ(desktop.ownSize(h).cx, c.ownSize.cx);
    EXPECT_EQ(desktop.ownSize(h).cy, c.ownSize.cy);
    EXPECT_EQ(desktop.windowDpi(h), 144u);
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, ModelTable,
    ::testing::Values(
        // Stretched by the system from 96 DPI: 1.5 times as large on the screen, the same to
        // itself.
        ModelCase{"Unaware", [] { return FakeDpiBehaviour{}; }, kSetAt150, kSetAt150,
                  Size{400, 300}},
        ModelCase{"SystemAwareAt96", [] { return SystemAware(96); }, kSetAt150, kSetAt150,
                  Size{400, 300}},
        // Read 144 at its start: drawn for 144, it is not stretched there, and sees 600x450.
        ModelCase{"SystemAwareAt144", [] { return SystemAware(144); }, kSetAt150, kSetAt150,
                  Size{600, 450}},
        ModelCase{
            "PerMonitorTakes",
            [] { return Aware(FakeDpiAwareness::PerMonitor, FakeDpiReaction::TakeSuggested); },
            kSetAt150, kSetAt150, Size{600, 450}},
        ModelCase{"PerMonitorIgnores",
                  [] { return Aware(FakeDpiAwareness::PerMonitor, FakeDpiReaction::Ignore); }, kSet,
                  kSet, Size{400, 300}},
        ModelCase{
            "PerMonitorV2Takes",
            [] { return Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested); },
            kSetAt150, kSetAt150, Size{600, 450}},
        ModelCase{"PerMonitorV2AnswersItsOwnSize",
                  [] {
                      FakeDpiBehaviour b =
                          Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested);
                      b.scaledSize = [](unsigned, Size) { return std::optional<Size>({520, 400}); };
                      return b;
                  },
                  kOwnAnswer, kOwnAnswer, Size{520, 400}},
        // WM_GETDPISCALEDSIZE goes to v2 windows only.
        ModelCase{"PerMonitorV1IsNotAskedItsSize",
                  [] {
                      FakeDpiBehaviour b =
                          Aware(FakeDpiAwareness::PerMonitor, FakeDpiReaction::TakeSuggested);
                      b.scaledSize = [](unsigned, Size) { return std::optional<Size>({520, 400}); };
                      return b;
                  },
                  kSetAt150, kSetAt150, Size{600, 450}},
        ModelCase{"PerMonitorV2TakesItLater",
                  [] {
                      return Aware(FakeDpiAwareness::PerMonitorV2,
                                   FakeDpiReaction::TakeSuggestedLater);
                  },
                  kSet, kSetAt150, Size{600, 450}},
        ModelCase{"HookShiftsTheSuggestedRectangle",
                  [] {
                      FakeDpiBehaviour b =
                          Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::Hook);
                      b.hook = [](const Rect& s, const Rect&, unsigned, unsigned) {
                          return Rect{s.left + 12, s.top + 12, s.right + 12, s.bottom + 12};
                      };
                      return b;
                  },
                  Rect{2112, 132, 2712, 582}, Rect{2112, 132, 2712, 582}, Size{600, 450}},
        // A dialog of 400x300 at 96 DPI is 600x450 at 144, whatever it is given.
        ModelCase{"FixedSizeDialog",
                  [] {
                      FakeDpiBehaviour b =
                          Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested);
                      b.fixedSize96 = Size{400, 300};
                      return b;
                  },
                  kSetAt150, kSetAt150, Size{600, 450}}),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return info.param.name; });

TEST_F(FakeDpi, AQueuedPlacementToABusyThreadRescalesAtItsPumpAndTwoRequestsRunInOrder) {
    const WndHandle h =
        windowWith(Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested));
    desktop.setQueueRunsOnPump(h, true);

    ASSERT_EQ(desktop.QueuePlacement(h, placementAt(h, kSet)), PlacementAnswer::kPlaced);
    ASSERT_EQ(desktop.QueuePlacement(h, placementAt(h, kSet)), PlacementAnswer::kPlaced);
    EXPECT_EQ(desktop.currentWindowRect(h), kOnLeft) << "carried out before the pump";
    EXPECT_TRUE(desktop.dpiChanges().empty());

    desktop.pumpThreads();

    // The first request changed the DPI and the window took the suggestion; the second found
    // it at 144 DPI.
    ASSERT_EQ(desktop.dpiChanges().size(), 1u);
    EXPECT_EQ(desktop.currentWindowRect(h), kSet)
        << "got " << DescribeRect(desktop.currentWindowRect(h));
}

TEST_F(FakeDpi, AMaximisedPlacementKeepsTheRestoreRectangleAtTheWindowsOwnSize) {
    const WndHandle h = windowWith(Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::Ignore));
    WindowPlacement p = placementAt(h, kSet);
    p.showCmd = kSwShowMaximized;

    ASSERT_EQ(desktop.ApplyPlacement(h, p), PlacementAnswer::kPlaced);

    EXPECT_EQ(desktop.currentWindowRect(h), kRight) << "maximised on its new monitor";
    EXPECT_EQ(desktop.currentPlacement(h).rcNormalPosition, kSetAt150);
    EXPECT_EQ(desktop.windowDpi(h), 144u);
}

TEST_F(FakeDpi, AMinimisedPlacementIsShownOnNoMonitorAndKeepsItsDpi) {
    const WndHandle h =
        windowWith(Aware(FakeDpiAwareness::PerMonitorV2, FakeDpiReaction::TakeSuggested));
    WindowPlacement p = placementAt(h, kSet);
    p.showCmd = kSwShowMinimized;

    ASSERT_EQ(desktop.ApplyPlacement(h, p), PlacementAnswer::kPlaced);

    EXPECT_EQ(desktop.currentPlacement(h).rcNormalPosition, kSet);
    EXPECT_EQ(desktop.windowDpi(h), 96u);
    EXPECT_TRUE(desktop.dpiChanges().empty());
}

TEST_F(FakeDpi, MonitorsOfOneDpiChangeNothing) {
    FakeDesktop plain;
    plain.addMonitor(kLeft);
    plain.addMonitor(kRight);
    const WndHandle h = plain.addWindow(u"W", u"C", kOnLeft);
    WindowPlacement p = plain.currentPlacement(h);
    p.rcNormalPosition = kSet;

    ASSERT_EQ(plain.ApplyPlacement(h, p), PlacementAnswer::kPlaced);

    EXPECT_EQ(plain.currentWindowRect(h), kSet);
    EXPECT_TRUE(plain.dpiChanges().empty());
}

}  // namespace
}  // namespace orv::test
