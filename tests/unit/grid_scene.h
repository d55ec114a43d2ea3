// The grid mode through the dialog on one Full HD monitor: the stored settings of the grid, the
// click on check box 1038, the grid timer's ticks and the held right button.
#pragma once

#include <cstdint>

#include "common/timer_ids.h"
#include "unit/scene.h"

namespace orv::test {

class GridScene : public Scene {
  protected:
    void SetUp() override { monitor = desktop.addMonitor(kFullHd); }

    // The stored settings of the grid, then the program's start.
    void start(bool drawLines, bool byAppli, std::int32_t pitch = 80) {
        desktop.registry.setDword(kCheckboxKey, u"m_bEnableDrawGridMesh", drawLines ? 1 : 0);
        desktop.registry.setDword(kCheckboxKey, u"m_bEnableGridByAppli", byAppli ? 1 : 0);
        desktop.registry.setDword(kOptionKey, u"GridPitch", static_cast<std::uint32_t>(pitch));
        startProgram();
    }

    // What the user does: the box toggles itself, then the dialog hears of the click.
    void clickGridMode(unsigned state) {
        desktop.setCheck(kIdGridMode, state);
        press(kIdGridMode);
    }
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) dlg->OnTimer(kGridTimerId);
    }

    int wholeDesktopRepaints() const {
        int count = 0;
        for (const FakeInvalidation& i : desktop.invalidations) {
            if (i.hWnd == 0 && !i.area && i.erase) ++count;
        }
        return count;
    }

    const CGridMode& mode() const { return dlg->GridMode(); }

    // The user holds the right button with the cursor at p.
    void holdRightButtonAt(Point p) {
        desktop.cursor = p;
        desktop.rightButtonDown = true;
    }

    MonitorHandle monitor = 0;
};

}  // namespace orv::test
