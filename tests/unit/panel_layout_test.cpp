// The folding panel: compact, settings and full layouts, stepped by 1008 and chosen by 1037.
#include "unit/scene.h"

namespace orv::test {
namespace {

enum class Layout { Compact, Settings, Full };

// Used only as the suffix of failure messages, so that a failed edge check says which layout was
// expected; Full takes the default branch, so each path returns a string.
const char* Name(Layout layout) {
    switch (layout) {
        case Layout::Compact:
            return "compact";
        case Layout::Settings:
            return "settings";
        default:
            return "full";
    }
}

class PanelScene : public Scene {
  protected:
    // Only the monitor is set up here. Each test starts the program through startWithLog, which
    // leaves room to change the monitor or the registry first.
    void SetUp() override { desktop.addMonitor(kFullHd); }

    void startWithLog(bool enabled) {
        // Written before startProgram, so that the value is already there when the program starts.
        desktop.registry.setDword(kCheckboxKey, u"EnableDebugLog", enabled ? 1 : 0);
        startProgram();
        dlg->OnPaint();  // the first repaint folds the dialog
    }

    // Screen coordinates, so the result compares directly with dialogRect. The control must exist,
    // because the pointer is dereferenced unchecked.
    Rect controlRect(int id) { return desktop.control(id)->screenRect; }
    Rect dialogRect() const { return desktop.currentWindowRect(dialog); }

    // The layout as the window's edges show it, with the margins of the layout rules.
    void expectLayout(Layout layout, const char* caption) {
        const Rect window = dialogRect();
        switch (layout) {
            case Layout::Compact:
                EXPECT_EQ(window.bottom, controlRect(kIdPanelButton).bottom + 10) << Name(layout);
                EXPECT_EQ(window.right, controlRect(kIdMonitorOffButton).right + 10)
                    << Name(layout);
                break;
            case Layout::Settings:
                // The window ends one pixel above the clean-up button, which cuts off that button:
                // with its top at 300, the bottom edge must be 299. The width is already that of
                // the full layout.
                EXPECT_EQ(window.bottom, controlRect(kIdDeleteRegistryButton).top - 1)
                    << Name(layout);
                EXPECT_EQ(window.right, controlRect(kIdLogEdit).right + 10) << Name(layout);
                break;
            case Layout::Full:
                EXPECT_EQ(window.bottom, controlRect(kIdLogEdit).bottom + 10) << Name(layout);
                EXPECT_EQ(window.right, controlRect(kIdLogEdit).right + 10) << Name(layout);
                break;
        }
        // The arrow tells what the next press does: down while a larger layout follows, up when
        // the press folds back to compact. Settings can therefore show either, and the caller
        // passes the one it expects.
        EXPECT_EQ(U8(desktop.controlText(kIdPanelButton)), caption) << Name(layout);
        // The log and the clean-up button lie inside the window only in the full layout.
        const bool logInside = controlRect(kIdLogEdit).bottom <= window.bottom;
        EXPECT_EQ(logInside, layout == Layout::Full) << Name(layout);
    }
};

TEST_F(PanelScene, WithTheLogThePanelButtonCyclesThroughAllThree) {
    startWithLog(true);
    // Taken after the first fold, so the corner check at the end covers the three presses alone.
    const Rect start = dialogRect();
    ORV_FROM_HERE(expectLayout(Layout::Compact, "↓"));
    press(kIdPanelButton);
    ORV_FROM_HERE(expectLayout(Layout::Settings, "↓"));
    press(kIdPanelButton);
    ORV_FROM_HERE(expectLayout(Layout::Full, "↑"));
    press(kIdPanelButton);
    ORV_FROM_HERE(expectLayout(Layout::Compact, "↓"));
    // Folding resizes: the top-left corner stays.
    EXPECT_EQ(dialogRect().left, start.left);
    EXPECT_EQ(dialogRect().top, start.top);
}

TEST_F(PanelScene, WithoutTheLogTheFullLayoutIsSkipped) {
    startWithLog(false);
    ORV_FROM_HERE(expectLayout(Layout::Compact, "↓"));
    press(kIdPanelButton);
    // Up instead of down: with the log off, the next press goes back to compact.
    ORV_FROM_HERE(expectLayout(Layout::Settings, "↑"));
    press(kIdPanelButton);
    ORV_FROM_HERE(expectLayout(Layout::Compact, "↓"));
}

TEST_F(PanelScene, TickingTheLogBoxUnfoldsAndClearingItFolds) {
    startWithLog(false);
    // The box state is set before the press that makes the program act on it. From compact this
    // leads straight to full, without stopping at settings.
    desktop.setCheck(kIdEnableDebugLog, 1);
    press(kIdEnableDebugLog);
    EXPECT_TRUE(dlg->Log().IsEnabled());
    ORV_FROM_HERE(expectLayout(Layout::Full, "↑"));

    desktop.setCheck(kIdEnableDebugLog, 0);
    press(kIdEnableDebugLog);
    EXPECT_FALSE(dlg->Log().IsEnabled());
    // Clearing goes back one layout, not to the compact one the test began with.
    ORV_FROM_HERE(expectLayout(Layout::Settings, "↑"));
}

TEST_F(PanelScene, EveryRepaintPutsTheLayoutBack) {
    startWithLog(true);
    const Rect folded = dialogRect();
    // The same corner with a size of 900 by 900, so the repaint has only the right and bottom
    // edges to put back.
    desktop.moveWindow(dialog, Rect{folded.left, folded.top, folded.left + 900, folded.top + 900});
    dlg->OnPaint();
    ORV_FROM_HERE(expectLayout(Layout::Compact, "↓"));
    EXPECT_EQ(U8(desktop.controlText(kIdSlotNumberEdit)), "#1");
}

TEST_F(PanelScene, TaskbarOnTheLeftDoesNotShiftTheEdges) {
    // Replaces the monitor from SetUp before the program starts; the new work area begins at x 60.
    desktop.removeMonitor(desktop.monitors().front().handle);
    desktop.addMonitor(kFullHd, Rect{60, 0, 1920, 1080});
    startWithLog(true);
    ORV_FROM_HERE(expectLayout(Layout::Compact, "↓"));
    press(kIdPanelButton);
    press(kIdPanelButton);
    ORV_FROM_HERE(expectLayout(Layout::Full, "↑"));
}

TEST_F(PanelScene, MinimisedDialogPaintsItsIconAndKeepsItsSize) {
    startWithLog(true);
    desktop.minimize(dialog);
    // Cleared after minimising, so that a placement found below can only come from the repaint.
    desktop.clearAppliedPlacements();
    dlg->OnPaint();
    EXPECT_TRUE(desktop.appliedPlacements().empty()) << "no layout while minimised";
    // This list is not cleared, so the count also shows that the first, unminimised repaint
    // painted no icon.
    ASSERT_EQ(desktop.iconPaints.size(), 1u);
}

}  // namespace
}  // namespace orv::test
