// What the fuzz targets share: a check that ends the run with a report the fuzzer records as a
// finding, the input read as wide strings, and the few dialog operations the targets use, kept in
// one place so that a change of the dialog's interface touches only fuzz_support.cpp.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "fake/fake_desktop.h"

namespace orv {
class COrvandelDlg;
}

namespace orv::fuzz {

// A broken property is a finding: the report, then abort, which the fuzzer records as a crash.
#define ORV_FUZZ_CHECK(condition)                                                              \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

// Up to maxUnits UTF-16 code units of the input, any values (nulls, unpaired surrogates).
WString ConsumeWide(FuzzedDataProvider& input, size_t maxUnits);
// The bytes of a wide string as the registry holds it: little-endian code units.
std::vector<std::uint8_t> BytesOf(const WString& text);

// The program started on the fake desktop, as the program's start does it: the dialog window on
// top of the desktop, then the dialog's initialisation. Destroying it ends the run without the
// end-of-run saving.
std::unique_ptr<COrvandelDlg> StartProgramOnFake(FakeDesktop& desktop);
// A push button pressed: its command handled as the dialog host forwards it.
void PressButton(COrvandelDlg& dialog, int controlId);

}  // namespace orv::fuzz
