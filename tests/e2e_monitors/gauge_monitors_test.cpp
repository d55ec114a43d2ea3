// Another program turns on Orvandel's hidden placement reference window: gives it the maximised
// style, makes it the child of a popup at (100,100), titles it and shows it, makes it a child
// window of a popup whose thread then stops answering. Each is one or two ordinary calls of a
// process without special rights. After each, on a layout that makes the program measure again
// (the left monitor, with its bar at the top, changes size), every window still comes back to
// the pixel after a restore and after an apply, and the reference window is made again and is
// neither listed by the capture nor stored by the slot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "monitors_support.h"

namespace {

using e2e::Describe;
using e2e::SameRect;
using e2e::Utf8;

constexpr wchar_t kGaugeClass[] = L"OrvandelPlacementReference";
constexpr wchar_t kGaugeTitle[] = L"Orvandel gauge titled by another program";

// Homes inside both layouts the scene uses: the left monitor at 1280x1024 and at 1024x768.
const RECT kLeftHome{-900, 200, -500, 500};
const RECT kTopHome{600, -600, 1000, -300};
const RECT kPrimaryHome{300, 300, 700, 600};
const RECT kAway{900, 400, 1300, 700};

struct HostileStep {
    const char* name;
    std::function<bool(HWND gauge, HWND popup)> act;
    // The popup's thread stops answering while the program measures and places.
    bool parentStopsAnswering = false;
};

// The reference window of the program's process, wherever it stands now.
HWND FindGauge(DWORD processId, HWND popup) {
    HWND child = ::FindWindowExW(popup, nullptr, kGaugeClass, nullptr);
    if (child != nullptr) return child;
    for (HWND w = ::FindWindowExW(nullptr, nullptr, kGaugeClass, nullptr); w != nullptr;
         w = ::FindWindowExW(nullptr, w, kGaugeClass, nullptr)) {
        if (e2e::ProcessOf(w) == processId) return w;
    }
    return nullptr;
}

class GaugeMonitorsTest : public e2e::MonitorsTest {
  protected:
    struct Witness {
        const char* name;
        HWND window;
        RECT home;
    };

    // Moves every witness away, runs the command and waits until each stands at home again.
    void ExpectBackAfter(int command, const std::vector<Witness>& witnesses, const char* step) {
        for (const Witness& w : witnesses) ASSERT_TRUE(e2e::MoveWindowTo(w.window, kAway));
        ASSERT_TRUE(m_app.PostCommand(command));
        const bool back = e2e::WaitUntil(
            [&] {
                for (const Witness& w : witnesses) {
                    if (!SameRect(e2e::RectOf(w.window), w.home)) return false;
                }
                return true;
            },
            e2e::kActionTimeoutMs);
        EXPECT_TRUE(back) << step;
        for (const Witness& w : witnesses) {
            EXPECT_TRUE(SameRect(e2e::RectOf(w.window), w.home))
                << step << ", command " << command << ", " << w.name << ": expected "
                << Describe(w.home) << ", got " << Describe(e2e::RectOf(w.window));
        }
    }

    // Neither the capture's trace nor the slot holds the title another program gave the
    // reference window.
    void ExpectGaugeNotCaptured(const char* step) {
        const std::wstring log = e2e::WindowText(m_app.Control(IDC_LOG));
        EXPECT_EQ(log.find(kGaugeTitle), std::wstring::npos) << step << ": the log lists it";
        EXPECT_EQ(log.find(kGaugeClass), std::wstring::npos) << step << ": the log lists it";
        DWORD count = 0;
        ASSERT_TRUE(e2e::ReadProfileDword(L"location#1", L"count", &count)) << step;
        for (DWORD j = 0; j < count && j < 2000; ++j) {
            const std::wstring key = L"location#1\\app#" + std::to_wstring(j);
            std::wstring title;
            std::wstring className;
            e2e::ReadProfileString(key.c_str(), L"title", &title);
            e2e::ReadProfileString(key.c_str(), L"className", &className);
            EXPECT_NE(title, kGaugeTitle) << step << ": stored as record " << j;
            EXPECT_NE(className, kGaugeClass) << step << ": stored as record " << j;
        }
    }
};

TEST_F(GaugeMonitorsTest, AnotherProgramsChangesToTheReferenceWindowMoveNoWindowOffItsPlace) {
    e2e::WitnessWindow left(L"Orvandel gauge left", kLeftHome);
    e2e::WitnessWindow top(L"Orvandel gauge top", kTopHome);
    e2e::WitnessWindow primary(L"Orvandel gauge primary", kPrimaryHome);
    // The hostile program's popup, on a thread of its own that stops answering once the reference
    // window is its child.
    e2e::WitnessWindow popup(L"", RECT{100, 100, 500, 400}, WS_POPUP);
    for (HWND w : {left.Handle(), top.Handle(), primary.Handle(), popup.Handle()}) {
        ASSERT_NE(w, nullptr);
    }
    const std::vector<Witness> witnesses = {{"left", left.Handle(), kLeftHome},
                                            {"top", top.Handle(), kTopHome},
                                            {"primary", primary.Handle(), kPrimaryHome}};
    ASSERT_NE(StartOrvandel(), nullptr);
    const DWORD orvandel = e2e::ProcessOf(m_app.Dialog());

    // A first restore of the left window makes the program measure: the reference window exists.
    ASSERT_TRUE(m_app.Command(IDC_CAPTURE));
    ASSERT_NO_FATAL_FAILURE(ExpectBackAfter(IDC_RESTORE, witnesses, "before any change"));
    ASSERT_NE(FindGauge(orvandel, popup.Handle()), nullptr) << "no reference window was made";

    const std::vector<HostileStep> steps = {
        {"the maximised style",
         [](HWND gauge, HWND) {
             ::SetLastError(0);
             ::SetWindowLongW(gauge, GWL_STYLE, static_cast<LONG>(0x85000000u));
             return ::GetLastError() == 0;
         }},
        {"a parent at (100,100)",
         [](HWND gauge, HWND popupWindow) { return ::SetParent(gauge, popupWindow) != nullptr; },
         true},
        {"a title and shown",
         [](HWND gauge, HWND) {
             DWORD_PTR ignored = 0;
             const bool titled =
                 ::SendMessageTimeoutW(gauge, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kGaugeTitle),
                                       SMTO_ABORTIFHUNG, e2e::kAnswerTimeoutMs, &ignored) != 0;
             ::ShowWindowAsync(gauge, SW_SHOWNA);
             return titled && e2e::WaitUntil([&] { return ::IsWindowVisible(gauge) != FALSE; },
                                             e2e::kAnswerTimeoutMs);
         }},
        // A child is destroyed with a message to its parent, unless it is told not to send one.
        {"the child style under a parent that stopped answering",
         [](HWND gauge, HWND popupWindow) {
             ::SetWindowLongW(gauge, GWL_STYLE, static_cast<LONG>(WS_CHILD));
             return ::SetParent(gauge, popupWindow) != nullptr;
         },
         true},
    };
    const RECT smallerLeft{-1024, 0, 0, 768};
    bool smaller = false;
    for (const HostileStep& step : steps) {
        SCOPED_TRACE(step.name);
        const HWND gauge = FindGauge(orvandel, popup.Handle());
        ASSERT_NE(gauge, nullptr) << "no reference window before " << step.name;
        ASSERT_TRUE(step.act(gauge, popup.Handle())) << "the change was refused";
        // The left monitor changes size: its gap is measured again on the changed window.
        smaller = !smaller;
        ASSERT_TRUE(smaller ? UseLayout(e2e::kLeftSmallerHeads,
                                        {e2e::kPrimaryMonitor, smallerLeft, e2e::kTopMonitor})
                            : UseLayout(e2e::kThreeHeads, e2e::ThreeMonitors()));
        if (step.parentStopsAnswering) {
            ASSERT_TRUE(popup.StopPumping());
        }
        ASSERT_TRUE(m_app.Command(IDC_CAPTURE));
        ASSERT_TRUE(m_app.Command(IDC_STORE_ARRANGEMENT));
        ASSERT_NO_FATAL_FAILURE(ExpectGaugeNotCaptured(step.name));
        ASSERT_NO_FATAL_FAILURE(ExpectBackAfter(IDC_RESTORE, witnesses, step.name));
        ASSERT_NO_FATAL_FAILURE(ExpectBackAfter(IDC_APPLY_ARRANGEMENT, witnesses, step.name));
        // The program measured on a reference window made again, not on the one changed.
        EXPECT_FALSE(::IsWindow(gauge)) << "the changed window was kept";
        const HWND remade = FindGauge(orvandel, popup.Handle());
        ASSERT_NE(remade, nullptr);
        EXPECT_EQ(::GetAncestor(remade, GA_PARENT), ::GetDesktopWindow());
        EXPECT_FALSE(::IsWindowVisible(remade));
        EXPECT_EQ(::GetWindowTextLengthW(remade), 0);
        EXPECT_EQ(::GetWindowLongW(remade, GWL_STYLE) & WS_MAXIMIZE, 0);
        if (step.parentStopsAnswering) popup.ResumePumping();
    }
}

}  // namespace
