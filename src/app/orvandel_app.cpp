#include "app/orvandel_app.h"

#include <commctrl.h>

#include "app/dialog_host.h"
#include "common/control_ids.h"
#include "platform/win32/win32_platform.h"
#include "shell/app_name.h"
#include "shell/orvandel_dlg.h"

namespace orv {

namespace {

// The size the common-controls registration is given: the two fields of INITCOMMONCONTROLSEX.
constexpr DWORD kInitCommonControlsSize = 8;
static_assert(sizeof(INITCOMMONCONTROLSEX) == kInitCommonControlsSize, "two 32-bit fields");

}  // namespace

bool COrvandelApp::InitInstance(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = kInitCommonControlsSize;
    controls.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);

    win32::Win32Platform platform(instance);
    const WString applicationName = ApplicationNameFromPath(platform.ProgramPath());

    COrvandelDlg dialog(platform, applicationName, kProfileCompanyName);
    MainDialogHost host(platform, dialog);
    host.RunModal(instance, kIddMain);
    return false;
}

}  // namespace orv
