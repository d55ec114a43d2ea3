// The platform seam: every service of the window system, the registry, the process list and the
// shell that the program uses, as a few cohesive interfaces. The portable logic talks only to
// these; the Win32 layer (platform/win32/) implements them with the real calls, the tests' fake
// desktop (tests/fake/) in memory, each as one class behind this aggregate. Method names avoid
// the window system's own names, many of which are macros there.
//
// A subsystem takes the interfaces it needs, not the aggregate. Unless a comment says otherwise:
// coordinates are signed screen pixels of the virtual screen, rectangles have exclusive right and
// bottom edges, and every call is made on the dialog's thread.
#pragma once

#include "platform/dialog_services.h"
#include "platform/failure_trace.h"
#include "platform/paint_services.h"
#include "platform/pointer_services.h"
#include "platform/process_services.h"
#include "platform/registry_services.h"
#include "platform/session_services.h"
#include "platform/window_services.h"

namespace orv {

class Platform : public DialogServices,
                 public WindowServices,
                 public SessionServices,
                 public ProcessServices,
                 public RegistryServices,
                 public PointerServices,
                 public PaintServices,
                 public TraceServices {
  public:
    ~Platform() override = default;
};

}  // namespace orv
