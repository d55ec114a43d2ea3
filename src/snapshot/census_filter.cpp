// Which censused windows take part in arrangements: the program's own dialog only on request,
// never the start button or the desktop of the file manager.
#include "common/text.h"
#include "shell/control_ids.h"
#include "shell/orvandel_dlg.h"

namespace orv {

void COrvandelDlg::CheckRelocationInfoPC(WindowList& list) {
    if (list.empty()) {
        ShowMessage(u"COrvandelDlg::CheckRelocationInfoPC配列要素がありません");
        return;
    }
    // The box is read at every call, so ticking it between a store and an apply counts.
    const bool includeOwnWindow = IsChecked(kIdIncludeOwnWindow);
    for (WindowEntry& entry : list) {
        if (EqualsIgnoringAsciiCase(entry.exeName, u"Orvandel.exe")) {
            entry.isValid = includeOwnWindow;
        } else if (EqualsIgnoringAsciiCase(entry.exeName, u"explorer.exe") &&
                   ((entry.title == u"スタート" && entry.className == u"Button") ||
                    (entry.title == u"Program Manager" && entry.className == u"Progman"))) {
            entry.isValid = false;
        } else {
            entry.isValid = true;
        }
    }
}

}  // namespace orv
