// The program's boxes with its dialog on a secondary monitor: the slot popup and the about box
// open centred over the dialog and inside that monitor's work area, message boxes belong to the
// dialog and stand on its monitor, and nothing opens on the primary monitor or off every one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "monitors_support.h"

namespace {

using e2e::Describe;

constexpr WPARAM kAboutCommand = 0x0010;  // the about item of the dialog's system menu
constexpr wchar_t kAboutCaption[] = L"バージョン情報 Orvandel";
constexpr LONG kCentreTolerance = 2;  // halves of odd sizes round either way

class BoxesMonitorsTest : public e2e::MonitorsTest {
  protected:
    HWND FindAbout() const {
        for (HWND w :
             e2e::TopLevelWindows(e2e::ProcessOf(m_app.Dialog()), L"#32770", kAboutCaption)) {
            if (::IsWindowVisible(w)) return w;
        }
        return nullptr;
    }
    bool Gone(HWND window) {
        return e2e::WaitUntil([&] { return !::IsWindow(window) || !::IsWindowVisible(window); },
                              e2e::kActionTimeoutMs) &&
               e2e::WaitUntil([&] { return ::IsWindowEnabled(m_app.Dialog()) != FALSE; },
                              e2e::kActionTimeoutMs);
    }
};

bool PlacedOver(HWND box, HWND dialog, const RECT& work, bool centred) {
    const RECT outer = e2e::RectOf(dialog);
    const RECT inner = e2e::RectOf(box);
    return e2e::RectInside(inner, work) && e2e::MonitorOf(box) == e2e::MonitorOf(dialog) &&
           (!centred || (std::labs((outer.left + outer.right) - (inner.left + inner.right)) <=
                             2 * kCentreTolerance &&
                         std::labs((outer.top + outer.bottom) - (inner.top + inner.bottom)) <=
                             2 * kCentreTolerance));
}

// Centred over the dialog as far as the work area allows: where the dialog stands away from
// the work area's edges, exactly. The box is looked at once it stands where it belongs, or at a
// deadline: a box can be seen for a moment before its program has placed it.
void ExpectPlacedOver(const char* what, const char* where, HWND box, HWND dialog, const RECT& work,
                      bool centred) {
    e2e::WaitUntil([&] { return PlacedOver(box, dialog, work, centred); }, e2e::kAnswerTimeoutMs);
    const RECT outer = e2e::RectOf(dialog);
    const RECT inner = e2e::RectOf(box);
    EXPECT_TRUE(e2e::RectInside(inner, work)) << what << " " << where << ": " << Describe(inner)
                                              << " is not inside the work area " << Describe(work);
    EXPECT_EQ(e2e::MonitorOf(box), e2e::MonitorOf(dialog))
        << what << " " << where << ": not on the dialog's monitor, " << Describe(inner);
    if (centred) {
        EXPECT_LE(std::labs((outer.left + outer.right) - (inner.left + inner.right)),
                  2 * kCentreTolerance)
            << what << " " << where << ": dialog " << Describe(outer) << ", box "
            << Describe(inner);
        EXPECT_LE(std::labs((outer.top + outer.bottom) - (inner.top + inner.bottom)),
                  2 * kCentreTolerance)
            << what << " " << where << ": dialog " << Describe(outer) << ", box "
            << Describe(inner);
    }
}

TEST_F(BoxesMonitorsTest, PopupAboutBoxAndMessagesOpenOnTheDialogsMonitor) {
    HWND dialog = StartOrvandel();
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* where;
        POINT corner;
        RECT work;
        bool centred;
    } places[] = {
        {"in the middle of the left monitor", POINT{-900, 300}, e2e::kLeftWork, true},
        {"in the left monitor's top-left corner", POINT{-1280, 24}, e2e::kLeftWork, false},
        {"in the top monitor's top-right corner", POINT{1472 - 200, -768}, e2e::kTopWork, false},
    };
    for (const auto& place : places) {
        RECT rect = e2e::RectOf(dialog);
        ::OffsetRect(&rect, place.corner.x - rect.left, place.corner.y - rect.top);
        if (rect.right > place.work.right) ::OffsetRect(&rect, place.work.right - rect.right, 0);
        ASSERT_TRUE(e2e::MoveWindowTo(dialog, rect))
            << "the dialog did not move " << place.where << ": " << Describe(e2e::RectOf(dialog));

        // The slot popup, from the keyboard's context-menu key on the apply button.
        ASSERT_TRUE(::PostMessageW(dialog, WM_CONTEXTMENU,
                                   reinterpret_cast<WPARAM>(m_app.Control(IDC_APPLY_ARRANGEMENT)),
                                   MAKELPARAM(0xFFFF, 0xFFFF)));
        HWND popup = nullptr;
        ASSERT_TRUE(e2e::WaitUntil([&] { return (popup = FindSlotPopup()) != nullptr; },
                                   e2e::kActionTimeoutMs))
            << "no slot popup " << place.where;
        ExpectPlacedOver("the slot popup", place.where, popup, dialog, place.work, place.centred);
        ::PostMessageW(popup, WM_COMMAND, MAKEWPARAM(IDC_POPUP_CANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(popup, IDC_POPUP_CANCEL)));
        ASSERT_TRUE(Gone(popup)) << "the popup did not close " << place.where;

        // The about box, from the system menu.
        ASSERT_TRUE(::PostMessageW(dialog, WM_SYSCOMMAND, kAboutCommand, 0));
        HWND about = nullptr;
        ASSERT_TRUE(
            e2e::WaitUntil([&] { return (about = FindAbout()) != nullptr; }, e2e::kActionTimeoutMs))
            << "no about box " << place.where;
        EXPECT_EQ(::GetWindow(about, GW_OWNER), dialog);
        ExpectPlacedOver("the about box", place.where, about, dialog, place.work, place.centred);
        ::PostMessageW(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        ASSERT_TRUE(Gone(about)) << "the about box did not close " << place.where;

        // A message box: the restore before any capture.
        ASSERT_TRUE(m_app.PostCommand(IDC_RESTORE));
        HWND box = e2e::WaitForMessageBox(dialog, e2e::kActionTimeoutMs);
        ASSERT_NE(box, nullptr) << "no message box owned by the dialog " << place.where;
        EXPECT_EQ(e2e::Utf8(e2e::MessageBoxText(box)), e2e::Utf8(L"位置が登録されていません"));
        e2e::WaitUntil([&] { return PlacedOver(box, dialog, place.work, false); },
                       e2e::kAnswerTimeoutMs);
        EXPECT_EQ(e2e::MonitorOf(box), e2e::MonitorOf(dialog))
            << "the message box " << place.where << " stands at " << Describe(e2e::RectOf(box))
            << ", the dialog at " << Describe(e2e::RectOf(dialog));
        EXPECT_TRUE(e2e::RectInside(e2e::RectOf(box), place.work))
            << "the message box " << place.where << ": " << Describe(e2e::RectOf(box));
        ASSERT_TRUE(e2e::CloseMessageBox(box));
    }
}

}  // namespace
