// The scene of the return of the monitors: three monitors, two windows on the left one and one
// on the primary, the program started with the option on or off, and helpers that shrink the
// left monitor (its windows moved onto the primary, as Windows moves them) and bring it back.
#pragma once

#include <string>
#include <vector>

#include "common/timer_ids.h"
#include "shell/layout_watch.h"
#include "unit/scene.h"

namespace orv::test {

inline constexpr Rect kPrimary{0, 0, 1920, 1080};
inline constexpr Rect kLeft{-1280, 0, 0, 1024};
inline constexpr Rect kLeftSmaller{-1024, 0, 0, 768};
inline constexpr Rect kLeftOtherSize{-1280, 0, 0, 960};
inline constexpr Rect kTop{448, -768, 1472, 0};
inline constexpr std::uint64_t kSettleMs = 3000;
inline constexpr std::uint64_t kConfirmMs = 1000;
// A signal is read at the watch's next tick; the settle time counts from that reading.
inline constexpr std::uint64_t kReadMs = CLayoutWatch::kReadDelayMs;

class ReturnScene : public Scene {
  protected:
    void SetUp() override {
        desktop.addMonitor(kPrimary);
        left = desktop.addMonitor(kLeft);
        desktop.addMonitor(kTop);
        mail = desktop.addWindow(u"受信トレイ - Mail", u"MailFrame", kMailHome);
        sheet = desktop.addWindow(u"売上.xlsx - Sheet", u"SheetFrame", kSheetHome);
        onPrimary = desktop.addWindow(u"メモ帳", u"Notepad", kPrimaryHome);
        // The time of every placement, to see when the restore ran. A restore places every
        // captured window, the two of the left monitor twice (they change monitor), and the one
        // on the primary, which never moves, exactly once: its placements count the restores.
        desktop.onPlacement = [this](WndHandle h) {
            placedAt.push_back(desktop.clock.now());
            if (h == onPrimary) restoresAt.push_back(desktop.clock.now());
        };
    }

    void startWithOption(int on) {
        desktop.registry.setDword(kOptionKey, u"AutoRestoreOnDisplayReturn", on);
        desktop.registry.setDword(kOptionKey, u"DisplayReturnSettleMs",
                                  static_cast<std::int32_t>(kSettleMs));
        startProgram();
    }

    // The left monitor shrinks; the system moves its windows onto the primary and tells.
    void leftShrinks() {
        desktop.setMonitorRect(left, kLeftSmaller);
        desktop.moveWindow(mail, Rect{100, 100, 500, 400});
        desktop.moveWindow(sheet, Rect{600, 200, 1100, 600});
        dlg->OnDisplayChange();
    }
    void leftReturns(const Rect& rect = kLeft) {
        desktop.setMonitorRect(left, rect);
        dlg->OnDisplayChange();
    }

    // Lets time pass in steps of 10 ms, handing every tick to the dialog as its thread would.
    void runFor(std::uint64_t ms) {
        for (std::uint64_t t = 0; t < ms; t += 10) {
            for (unsigned id : desktop.clock.advance(10)) dlg->OnTimer(id);
        }
    }

    bool leftWindowsHome() const {
        return desktop.currentWindowRect(mail) == kMailHome &&
               desktop.currentWindowRect(sheet) == kSheetHome;
    }
    bool logHas(const std::string& text) const { return log().find(text) != std::string::npos; }
    size_t countInLog(const std::string& text) const {
        size_t n = 0;
        for (size_t at = log().find(text); at != std::string::npos; at = log().find(text, at + 1)) {
            ++n;
        }
        return n;
    }

    static constexpr Rect kMailHome{-1200, 100, -700, 500};
    static constexpr Rect kSheetHome{-600, 300, -100, 900};
    static constexpr Rect kPrimaryHome{300, 300, 900, 700};
    MonitorHandle left = 0;
    WndHandle mail = 0;
    WndHandle sheet = 0;
    WndHandle onPrimary = 0;
    std::vector<std::uint64_t> placedAt;
    std::vector<std::uint64_t> restoresAt;
};

}  // namespace orv::test
