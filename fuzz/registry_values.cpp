// The profile's value readers on a value of any type and any bytes: the integer is the default
// for more than 4 bytes and the zero-extended little-endian number otherwise; the string is the
// whole code units up to the first null; nothing is read past the data, every key is closed.
#include "common/registry_profile.h"
#include "support/fuzz_support.h"

namespace {

using namespace orv;

const WString kSection = u"OptionParams";
const WString kSectionPath = u"Software\\Pelmark\\Orvandel\\OptionParams";

std::int32_t ExpectedInt(const std::vector<std::uint8_t>& bytes, std::int32_t def) {
    if (bytes.size() > 4) return def;
    std::uint32_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

WString ExpectedString(const std::vector<std::uint8_t>& bytes) {
    WString text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::uint32_t type = input.ConsumeIntegral<std::uint32_t>();
    const std::int32_t def = input.ConsumeIntegral<std::int32_t>();
    const WString defText = fuzz::ConsumeWide(input, 8);
    const std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();

    FakeDesktop desktop;
    desktop.registry.setValue(kSectionPath, u"Value", type, bytes);
    const RegistryProfile profile(desktop, kProfileCompanyName, u"Orvandel");
    {
        const RegistryReadKey section = profile.OpenSectionToRead(kSection);
        const RegistryWriteKey written = profile.OpenSection(kSection);
        ORV_FUZZ_CHECK(section);
        ORV_FUZZ_CHECK(written);
        ORV_FUZZ_CHECK(profile.ReadIntIn(section, u"Value", def) == ExpectedInt(bytes, def));
        ORV_FUZZ_CHECK(profile.ReadStringIn(section, u"Value", defText) == ExpectedString(bytes));
        ORV_FUZZ_CHECK(profile.ReadIntIn(section, u"Missing", def) == def);
        ORV_FUZZ_CHECK(profile.ReadStringIn(section, u"Missing", defText) == defText);

        // What a read gives back, written and read again, stays the same.
        const WString text = profile.ReadStringIn(section, u"Value", defText);
        ORV_FUZZ_CHECK(profile.WriteStringIn(written, u"Copy", text));
        ORV_FUZZ_CHECK(profile.ReadStringIn(section, u"Copy", defText) == text);
        ORV_FUZZ_CHECK(profile.WriteIntIn(written, u"Number", def));
        ORV_FUZZ_CHECK(profile.ReadIntIn(section, u"Number", 0) == def);
    }
    // The same through the operations that open the section themselves.
    ORV_FUZZ_CHECK(profile.ReadInt(kSection, u"Value", def) == ExpectedInt(bytes, def));
    ORV_FUZZ_CHECK(profile.ReadString(kSection, u"Value", defText) == ExpectedString(bytes));
    ORV_FUZZ_CHECK(desktop.registry.openHandleCount() == 0);
    ORV_FUZZ_CHECK(desktop.registry.badCloseCount() == 0);
    return 0;
}
