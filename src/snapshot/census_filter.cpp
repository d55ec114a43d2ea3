// Which censused windows take part in arrangements: the program's own dialog only on request,
// never the start button or the desktop of the file manager.
#include "common/text.h"
#include "snapshot/window_census.h"

namespace orv {

bool CWindowCensus::CheckRelocationInfoPC(WindowList& list, bool includeOwnWindow,
                                          MessageReporter& reporter) {
    if (list.empty()) {
        reporter.ReportMessage(u"COrvandelDlg::CheckRelocationInfoPC配列要素がありません");
        return false;
    }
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
    return true;
}

}  // namespace orv
