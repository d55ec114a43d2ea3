// The slot popup (template 129) as a modal dialog of our own dialog layer: it shows the captions
// it is given and ends with the first command it receives. What a command means is the portable
// code's business.
#include <windows.h>

#include "platform/win32/convert.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/window_helpers.h"
#include "resource_ids.h"

namespace orv::win32 {

namespace {

struct PopupRun {
    const std::vector<ControlText>* captions = nullptr;
    HWND* running = nullptr;  // the platform's note of the open popup
};

INT_PTR CALLBACK SlotPopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* run = reinterpret_cast<PopupRun*>(lParam);
            *run->running = window;
            for (const ControlText& caption : *run->captions) {
                HWND control = ::GetDlgItem(window, caption.id);
                if (control != nullptr) ::SetWindowTextW(control, WidePtr(caption.text));
            }
            HwndCentreOverOwner(window);
            return TRUE;  // the focus goes to the first button
        }
        case WM_COMMAND:
            // Clicks, Enter (IDOK) and Esc or the close command (IDCANCEL) all arrive here.
            if (HIWORD(wParam) != BN_CLICKED) return FALSE;
            ::EndDialog(window, static_cast<INT_PTR>(LOWORD(wParam)));
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

int Win32Platform::RunSlotPopup(const std::vector<ControlText>& captions) {
    if (m_dialog == nullptr) return 0;
    PopupRun run;
    run.captions = &captions;
    run.running = &m_slotPopup;
    const INT_PTR result = ::DialogBoxParamW(m_instance, MAKEINTRESOURCEW(IDD_SLOT_POPUP), m_dialog,
                                             SlotPopupProc, reinterpret_cast<LPARAM>(&run));
    m_slotPopup = nullptr;
    return result > 0 ? static_cast<int>(result) : 0;
}

void Win32Platform::EndSlotPopup() {
    if (m_slotPopup != nullptr) ::EndDialog(m_slotPopup, IDCANCEL);
}

}  // namespace orv::win32
