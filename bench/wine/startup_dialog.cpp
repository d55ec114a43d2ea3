// The yardsticks of the start-up benchmark (bench/wine/wine_bench.cpp): a modal dialog from an
// in-memory template whose procedure does nothing, in a program that does nothing else.
//
// - orvandel_minimal_dialog.exe: a template with a caption only, no controls, the system font,
//   no manifest and no common controls.
// - orvandel_bare_dialog.exe (ORVANDEL_BARE_DIALOG): Orvandel's own template 102, copied into
//   memory from this program's resources (the same script, manifest included), after the same
//   common-controls registration, folded to the compact size before it is shown: what the user
//   sees of Orvandel at its start, without any of Orvandel's work.
//
// Both close on the close command (WM_SYSCOMMAND SC_CLOSE), as Orvandel does.
#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>

#include <cstring>
#include <vector>

namespace {

INT_PTR CALLBACK BaselineProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
#if defined(ORVANDEL_BARE_DIALOG)
        {
            // The compact layout: the left column down to the panel button.
            RECT window{}, panel{}, monitorOff{};
            ::GetWindowRect(dialog, &window);
            ::GetWindowRect(::GetDlgItem(dialog, 1008), &panel);
            ::GetWindowRect(::GetDlgItem(dialog, 1002), &monitorOff);
            ::SetWindowPos(dialog, nullptr, 0, 0, monitorOff.right + 10 - window.left,
                           panel.bottom + 10 - window.top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
#endif
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
                ::EndDialog(dialog, 0);
                return TRUE;
            }
            return FALSE;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                ::EndDialog(dialog, 0);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

#if defined(ORVANDEL_BARE_DIALOG)

// Template 102 of the resources, copied into memory.
bool CopyTemplate(HINSTANCE instance, std::vector<unsigned char>& out) {
    HRSRC found = ::FindResourceW(instance, MAKEINTRESOURCEW(102), MAKEINTRESOURCEW(5));
    if (found == nullptr) return false;
    HGLOBAL loaded = ::LoadResource(instance, found);
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    const DWORD size = ::SizeofResource(instance, found);
    if (data == nullptr || size == 0) return false;
    out.assign(static_cast<const unsigned char*>(data),
               static_cast<const unsigned char*>(data) + size);
    return true;
}

#else

// A DLGTEMPLATE with a caption and nothing else; WORD-aligned, as the format wants.
void BuildCaptionOnlyTemplate(std::vector<WORD>& out) {
    out.assign(64, 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(out.data());
    header->style =
        DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    header->dwExtendedStyle = WS_EX_APPWINDOW;
    header->cdit = 0;
    header->cx = 115;
    header->cy = 80;
    WORD* tail = reinterpret_cast<WORD*>(header + 1);
    *tail++ = 0;  // no menu
    *tail++ = 0;  // the standard dialog class
    const wchar_t caption[] = L"Minimal dialog";
    std::memcpy(tail, caption, sizeof(caption));
}

#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
#if defined(ORVANDEL_BARE_DIALOG)
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);
    std::vector<unsigned char> dialogTemplate;
    if (!CopyTemplate(instance, dialogTemplate)) return 1;
    ::DialogBoxIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()),
                              nullptr, BaselineProc, 0);
#else
    std::vector<WORD> dialogTemplate;
    BuildCaptionOnlyTemplate(dialogTemplate);
    ::DialogBoxIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()),
                              nullptr, BaselineProc, 0);
#endif
    return 0;
}
