// The program's entry: one application object for the whole run.
#include <windows.h>

#include "app/orvandel_app.h"

namespace {

orv::COrvandelApp theApp;

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    theApp.InitInstance(instance);
    return 0;
}
