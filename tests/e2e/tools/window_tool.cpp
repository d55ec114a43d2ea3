// A small helper for the scripts, run under Wine next to Orvandel.exe:
//   orvandel_window_tool.exe wait [timeout_ms]   waits until the dialog is shown (exit 0)
//   orvandel_window_tool.exe close               asks the dialog to close (exit 0 if found)
//   orvandel_window_tool.exe command <id>        runs a control's command, as a click does
//   orvandel_window_tool.exe contextmenu <id>    asks for a control's context menu, as the
//                                                keyboard does (posted: it may open a popup)
// The dialog lives inside Wine's virtual desktop, where X tools cannot see it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

HWND FindDialog() {
    return ::FindWindowW(L"#32770", L"Orvandel V1.04a");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: orvandel_window_tool wait [timeout_ms] | close | command <id> | "
                     "contextmenu <id>\n");
        return 2;
    }
    if (std::wcscmp(argv[1], L"wait") == 0) {
        const ULONGLONG timeout = argc > 2 ? std::wcstoul(argv[2], nullptr, 10) : 30000;
        const ULONGLONG end = ::GetTickCount64() + timeout;
        for (;;) {
            HWND dialog = FindDialog();
            if (dialog != nullptr && ::IsWindowVisible(dialog)) {
                DWORD_PTR result = 0;
                // Answering means the initialisation is over and the dialog pumps messages.
                if (::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result)) {
                    RECT r{};
                    ::GetWindowRect(dialog, &r);
                    std::printf("dialog shown at (%ld,%ld)-(%ld,%ld)\n", r.left, r.top, r.right,
                                r.bottom);
                    return 0;
                }
            }
            if (::GetTickCount64() >= end) return 1;
            ::Sleep(50);
        }
    }
    if (std::wcscmp(argv[1], L"close") == 0) {
        HWND dialog = FindDialog();
        if (dialog == nullptr) return 1;
        ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    if (std::wcscmp(argv[1], L"command") == 0 && argc > 2) {
        HWND dialog = FindDialog();
        if (dialog == nullptr) return 1;
        const int id = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
        DWORD_PTR result = 0;
        const LRESULT sent = ::SendMessageTimeoutW(
            dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
            reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)), SMTO_ABORTIFHUNG, 10000, &result);
        return sent != 0 ? 0 : 1;
    }
    if (std::wcscmp(argv[1], L"contextmenu") == 0 && argc > 2) {
        HWND dialog = FindDialog();
        if (dialog == nullptr) return 1;
        const int id = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
        const BOOL posted = ::PostMessageW(dialog, WM_CONTEXTMENU,
                                           reinterpret_cast<WPARAM>(::GetDlgItem(dialog, id)),
                                           MAKELPARAM(0xFFFF, 0xFFFF));
        return posted ? 0 : 1;
    }
    return 2;
}
