// The fake desktop keeps the window system's placement and registry rules, which every scene
// relies on, counts the calls of the seam under their own names and prints its values.
#include <set>
#include <string>

#include "unit/scene.h"

namespace orv::test {
namespace {

class FakeRules : public ::testing::Test {
  protected:
    void SetUp() override { desktop.addMonitor(kFullHd, Rect{60, 0, 1920, 1080}); }
    FakeDesktop desktop;
};

TEST_F(FakeRules, MinimisedWindowReportsTheIconPlaceAndKeepsItsRestoreRectangle) {
    const WndHandle h = desktop.addWindow(u"W", u"C", Rect{300, 200, 800, 600});
    desktop.minimize(h);
    desktop.moveWindow(h, Rect{0, 0, 50, 50});

    Rect r;
    WindowPlacement p;
    ASSERT_TRUE(desktop.WindowRect(h, r));
    ASSERT_TRUE(desktop.ReadPlacement(h, p));
    EXPECT_EQ(r, (Rect{-32000, -32000, -31840, -31972}));
    EXPECT_EQ(p.ptMinPosition, (Point{-32000, -32000}));
    EXPECT_EQ(p.showCmd, static_cast<std::uint32_t>(kSwShowMinimized));
    // Work-area coordinates: the taskbar on the left is 60 pixels wide.
    EXPECT_EQ(p.rcNormalPosition, (Rect{240, 200, 740, 600}));
}

TEST_F(FakeRules, MaximiseThenMinimiseRestoresToMaximised) {
    const WndHandle h = desktop.addWindow(u"W", u"C", Rect{300, 200, 800, 600});
    desktop.maximize(h);
    EXPECT_EQ(desktop.currentWindowRect(h), (Rect{60, 0, 1920, 1080}));
    desktop.minimize(h);
    EXPECT_EQ(desktop.currentPlacement(h).flags,
              static_cast<std::uint32_t>(kWpfRestoreToMaximized));
    desktop.restore(h);
    EXPECT_EQ(desktop.currentPlacement(h).showCmd, static_cast<std::uint32_t>(kSwShowMaximized));
}

TEST_F(FakeRules, AppliedMinimiseReadsBackAsShowMinimisedAtTheGivenRestoreRectangle) {
    const WndHandle h = desktop.addWindow(u"W", u"C", Rect{300, 200, 800, 600});
    WindowPlacement p = desktop.currentPlacement(h);
    p.showCmd = kSwMinimize;
    p.rcNormalPosition = Rect{0, 0, 100, 100};

    ASSERT_EQ(desktop.ApplyPlacement(h, p), PlacementAnswer::kPlaced);

    EXPECT_EQ(desktop.currentPlacement(h).showCmd, static_cast<std::uint32_t>(kSwShowMinimized));
    desktop.restore(h);
    EXPECT_EQ(desktop.currentWindowRect(h), (Rect{60, 0, 160, 100}));
    ASSERT_EQ(desktop.appliedPlacements().size(), 1u);
    EXPECT_EQ(desktop.appliedPlacements()[0].placement, p);
}

// The invisible borders belong to the non-client area: at 144 DPI they are 1.5 times as wide,
// except for a per-monitor (v1) window, whose frame the system does not scale.
TEST(FakeDesktopFeatureRules, TheVisibleFrameLiesInsideTheBordersAtTheWindowsDpi) {
    struct Case {
        const char* what;
        FakeDpiAwareness awareness;
        unsigned dpi;
        Rect frame;
    };
    const Case cases[] = {
        {"96 DPI", FakeDpiAwareness::PerMonitorV2, 96, Rect{107, 100, 493, 393}},
        {"per-monitor v2 at 144", FakeDpiAwareness::PerMonitorV2, 144, Rect{111, 100, 489, 389}},
        {"unaware at 144", FakeDpiAwareness::Unaware, 144, Rect{111, 100, 489, 389}},
        {"system-aware at 144", FakeDpiAwareness::SystemAware, 144, Rect{111, 100, 489, 389}},
        {"per-monitor v1 at 144", FakeDpiAwareness::PerMonitor, 144, Rect{107, 100, 493, 393}},
    };
    for (const Case& c : cases) {
        FakeDesktop desktop;
        desktop.setMonitorDpi(desktop.addMonitor(kFullHd), c.dpi);
        const WndHandle h = desktop.addWindow(u"W", u"C", Rect{100, 100, 500, 400});
        desktop.setDpiBehaviour(h, Aware(c.awareness, FakeDpiReaction::TakeSuggested));
        desktop.setInvisibleBorders(h, Rect{7, 0, 7, 7});
        Rect frame;
        ASSERT_TRUE(desktop.VisibleFrameRect(h, frame)) << c.what;
        EXPECT_EQ(frame, c.frame) << c.what;
        desktop.maximize(h);
        ASSERT_TRUE(desktop.VisibleFrameRect(h, frame)) << c.what;
        EXPECT_EQ(frame, kFullHd) << c.what << ": a maximised window's frame is its work area";
        desktop.hasDesktopFeatures = false;
        EXPECT_FALSE(desktop.VisibleFrameRect(h, frame)) << c.what;
    }
}

TEST(FakeDesktopFeatureRules, AnElevatedProcessThatCannotBeOpenedIsStillDenied) {
    FakeDesktop desktop;
    desktop.addMonitor(kFullHd);
    const WndHandle h = desktop.addWindow(u"W", u"C", Rect{100, 100, 500, 400});
    const std::uint32_t processId = desktop.window(h)->processId;
    desktop.setProcessElevated(processId, true);
    EXPECT_TRUE(desktop.ProcessRunsElevated(processId));
    desktop.setProcessTokenReadable(processId, false);
    EXPECT_FALSE(desktop.ProcessRunsElevated(processId));
    EXPECT_EQ(desktop.ApplyPlacement(h, desktop.currentPlacement(h)), PlacementAnswer::kDenied);
    desktop.selfElevated = true;
    EXPECT_EQ(desktop.ApplyPlacement(h, desktop.currentPlacement(h)), PlacementAnswer::kPlaced);
}

TEST(FakeRegistryRules, NamesMatchIgnoringCaseProtectionDeniesAndHandlesAreCounted) {
    FakeRegistry reg;
    reg.setDword(u"Software\\Pelmark\\App", u"Value", 7);
    reg.protect(u"Software\\Pelmark\\App\\Locked");

    KeyHandle k = 0;
    ASSERT_EQ(reg.Open(kKeyCurrentUser, u"SOFTWARE\\pelmark\\app", k), kErrorSuccess);
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    EXPECT_EQ(reg.Read(k, u"VALUE", type, data), kErrorSuccess);
    EXPECT_EQ(data.size(), 4u);
    KeyHandle locked = 0;
    EXPECT_EQ(reg.Open(k, u"Locked", locked), kErrorAccessDenied);
    EXPECT_EQ(reg.Delete(k), kErrorAccessDenied) << "opened to read, not to delete";
    KeyHandle app = 0;
    ASSERT_EQ(reg.OpenAsIs(kKeyCurrentUser, u"Software\\Pelmark\\App", RegistryAccess::Delete, app),
              kErrorSuccess);
    EXPECT_EQ(reg.Delete(app), kErrorAccessDenied) << "a key with subkeys stays";
    reg.Close(app);
    EXPECT_EQ(reg.openHandleCount(), 1);
    reg.Close(k);
    reg.Close(k);
    EXPECT_EQ(reg.openHandleCount(), 0);
    EXPECT_EQ(reg.badCloseCount(), 1);
    EXPECT_EQ(reg.subkeyNames(u"software\\PELMARK"), std::vector<WString>{u"App"});
}

TEST(FakeClockRules, TicksComeOncePerPeriodAndMergeDuringAWait) {
    FakeClock clock;
    const TimerHandle one = clock.start(1, 1000);
    clock.start(3, 100);

    const std::vector<unsigned> fired = clock.advance(250);
    EXPECT_EQ(fired, (std::vector<unsigned>{3, 3}));
    clock.stop(one);
    clock.wait(800);
    const std::vector<unsigned> later = clock.advance(100);
    // One merged tick for the wait (due from 300 to 1000), then 1100 while idle; timer 1 stopped.
    EXPECT_EQ(later, (std::vector<unsigned>{3, 3}));
}

// Every call of the seam has a name of its own, and the counts are reported under it.
TEST(FakeCallCounts, EachCallIsCountedAndReportedUnderItsOwnName) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < kPlatformCallCount; ++i) {
        const std::string name = PlatformCallName(static_cast<PlatformCall>(i));
        EXPECT_FALSE(name.empty()) << "call " << i;
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
    }
    FakeDesktop desktop;
    desktop.addMonitor(kFullHd);
    const WndHandle h = desktop.addWindow(u"W", u"C", Rect{0, 0, 100, 100});
    WindowPlacement placement;
    desktop.ReadPlacement(h, placement);
    desktop.ReadPlacement(h, placement);
    desktop.IsWindowVisible(h);
    EXPECT_EQ(desktop.callsOf(PlatformCall::kReadPlacement), 2);
    EXPECT_EQ(desktop.callsOf(PlatformCall::kApplyPlacement), 0);
    EXPECT_EQ(desktop.totalCalls(), 3);
    std::string reported;
    for (const auto& [call, count] : desktop.callCounts()) {
        reported += std::string(PlatformCallName(call)) + "=" + std::to_string(count) + " ";
    }
    EXPECT_EQ(reported, "IsWindowVisible=1 ReadPlacement=2 ");
    desktop.resetCallCounts();
    EXPECT_EQ(desktop.totalCalls(), 0);
    EXPECT_TRUE(desktop.callCounts().empty());
}

// A failed comparison shows the values: GoogleTest finds the printers of fake_print.h.
TEST(FakePrint, ValuesPrintAsTheirFieldsNotTheirBytes) {
    GridLine line;
    line.nX = 80;
    line.nReachX = 120;
    line.bClosing = true;
    const struct {
        std::string printed;
        const char* expected;
    } cases[] = {
        {::testing::PrintToString(Rect{-10, 20, 110, 220}), "(-10,20)-(110,220)"},
        {::testing::PrintToString(Point{-32000, 7}), "(-32000,7)"},
        {::testing::PrintToString(DisplayList{DisplayEntry{true, Rect{0, 0, 1920, 1080}},
                                              DisplayEntry{false, Rect{1920, 0, 3200, 1024}}}),
         "{ primary (0,0)-(1920,1080), (1920,0)-(3200,1024) }"},
        {::testing::PrintToString(line), "x 80 reach 120, y 0 reach 0, display 0, closing"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.printed, c.expected);
}

}  // namespace
}  // namespace orv::test
