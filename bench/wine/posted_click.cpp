// The posted click and its marker.
#include "posted_click.h"

#include "e2e_support.h"

namespace bench {

namespace {

constexpr int kMarkerBox = 1039;  // "格子線描画有": read only when grid mode is switched on

int MarkerState(HWND dialog) {
    return e2e::CheckState(dialog, kMarkerBox);
}

}  // namespace

double PostedClick(HWND dialog, int id, DWORD timeoutMs, DWORD pollMs) {
    const int before = MarkerState(dialog);
    const double start = NowMs();
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    // BM_SETCHECK, not a click: it moves no focus and sends no command, so it costs nothing
    // that the command itself would not.
    ::PostMessageW(::GetDlgItem(dialog, kMarkerBox), BM_SETCHECK,
                   before == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    const bool flipped = e2e::WaitUntil(
        [&] {
            const int now = MarkerState(dialog);
            return now >= 0 && now != before;
        },
        timeoutMs, pollMs);
    const double took = NowMs() - start;
    return flipped ? took : -1.0;
}

}  // namespace bench
