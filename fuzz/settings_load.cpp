// The start of the program over settings of any type and size: values planted under "Checkbox"
// and "OptionParams", known names and others, then the dialog initialised on the fake desktop.
// The start must not crash, must close every key it opens, and shows the version warning exactly
// when "RegVersionNumber" reads as something other than 0 and 102.
#include "shell/orvandel_dlg.h"
#include "support/fuzz_support.h"

namespace {

using namespace orv;

const WString kProfilePath = u"Software\\Pelmark\\Orvandel";

const char16_t* const kCheckboxNames[] = {
    u"LOCKWS",         u"DisableAutoWindowGet",   u"DisableAutoRestore",
    u"UnlockWaitLong", u"ChangeRelocationButton", u"EnableMoveOrvandel",
    u"EnableDebugLog", u"m_bEnableDrawGridMesh",  u"m_bEnableGridByAppli",
};
const char16_t* const kOptionNames[] = {
    u"DisableAddressGet",    u"MaxHWNDCount", u"RegVersionNumber",
    u"DisableFullPathCheck", u"GridPitch",    u"DisableCompareByClassName",
};

// The version as the start reads it: 4 bytes or fewer, zero-extended; the default 0 otherwise.
std::int32_t VersionRead(const FakeRegistry& registry) {
    const std::optional<FakeRegValue> v =
        registry.value(kProfilePath + u"\\OptionParams", u"RegVersionNumber");
    if (!v || v->bytes.size() > 4) return 0;
    std::uint32_t value = 0;
    for (size_t i = 0; i < v->bytes.size(); ++i) {
        value |= static_cast<std::uint32_t>(v->bytes[i]) << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    FakeDesktop desktop;
    desktop.addMonitor(Rect{0, 0, 1920, 1080});
    for (int planted = 0; planted < 32 && input.remaining_bytes() > 0; ++planted) {
        const bool checkbox = input.ConsumeBool();
        WString name;
        if (input.ConsumeIntegralInRange<int>(0, 7) == 0) {
            name = fuzz::ConsumeWide(input, 24);
        } else if (checkbox) {
            name = input.PickValueInArray(kCheckboxNames);
        } else {
            name = input.PickValueInArray(kOptionNames);
        }
        const std::uint32_t type = input.ConsumeIntegral<std::uint32_t>();
        const size_t length = input.ConsumeIntegralInRange<size_t>(0, 12);
        std::vector<std::uint8_t> bytes = input.ConsumeBytes<std::uint8_t>(length);
        desktop.registry.setValue(kProfilePath + (checkbox ? u"\\Checkbox" : u"\\OptionParams"),
                                  name, type, std::move(bytes));
    }
    const std::int32_t version = VersionRead(desktop.registry);

    std::unique_ptr<COrvandelDlg> dialog = fuzz::StartProgramOnFake(desktop);

    const bool warned = !desktop.messageBoxes.empty();
    ORV_FUZZ_CHECK(warned == (version != 0 && version != 102));
    ORV_FUZZ_CHECK(desktop.messageBoxes.size() <= 1);
    ORV_FUZZ_CHECK(desktop.registry.openHandleCount() == 0);
    ORV_FUZZ_CHECK(desktop.registry.badCloseCount() == 0);
    return 0;
}
