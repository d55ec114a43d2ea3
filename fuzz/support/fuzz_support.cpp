/*
 * Turns fuzzer input into wide strings and wide strings into bytes, and drives the dialog by
 * calling its handlers directly, without a message loop.
 */
#include "support/fuzz_support.h"

#include "shell/orvandel_dlg.h"

namespace orv::fuzz {

WString ConsumeWide(FuzzedDataProvider& input, size_t maxUnits) {
    const size_t units = input.ConsumeIntegralInRange<size_t>(0, maxUnits);
    WString text;
    text.reserve(units);
    // Once the input runs out, further reads would only yield zeros, so the text ends early and
    // may be shorter than the length drawn.
    for (size_t i = 0; i < units && input.remaining_bytes() > 0; ++i) {
        text.push_back(static_cast<char16_t>(input.ConsumeIntegral<std::uint16_t>()));
    }
    return text;
}

std::vector<std::uint8_t> BytesOf(const WString& text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        // Low byte first: 0x3042 becomes 0x42, 0x30. No terminating null is added.
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

std::unique_ptr<COrvandelDlg> StartProgramOnFake(FakeDesktop& desktop) {
    desktop.openDialog();
    auto dialog = std::make_unique<COrvandelDlg>(desktop, u"Orvandel");
    dialog->OnInitDialog();
    return dialog;
}

void PressButton(COrvandelDlg& dialog, int controlId) {
    dialog.OnCommand(controlId);
}

}  // namespace orv::fuzz
