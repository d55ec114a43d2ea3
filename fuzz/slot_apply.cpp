// The slot records as the registry may hold them, any types and bytes, any count and any record
// numbers, read and matched by the apply against running windows: no crash or hang, the registry
// unchanged by the apply, every key closed, and the count no reason to visit records that are
// not there.
#include <string>

#include "common/control_ids.h"
#include "common/text.h"
#include "shell/orvandel_dlg.h"
#include "support/fuzz_support.h"

namespace {

using namespace orv;

const WString kProfile = u"Software\\Pelmark\\Orvandel";

// Texts the running windows and the records share, so that matches happen.
const char16_t* const kExes[] = {u"notepad.exe", u"EXPLORER.EXE", u"Orvandel.exe", u"*"};
const char16_t* const kPaths[] = {u"C:\\Windows\\notepad.exe", u"C:\\Tools\\Orvandel.exe", u"*",
                                  u""};
const char16_t* const kTexts[] = {u"無題 - メモ帳", u"Notepad", u"*", u"%s%n", u""};

template <size_t N>
WString Pick(FuzzedDataProvider& input, const char16_t* const (&pool)[N]) {
    if (input.ConsumeBool()) return fuzz::ConsumeWide(input, 40);
    return pool[input.ConsumeIntegralInRange<size_t>(0, N - 1)];
}

// A value as the store writes it, or now and then anything at all.
void PlantValue(FuzzedDataProvider& input, FakeDesktop& desktop, const WString& key,
                const WString& name, bool isString, const WString& text) {
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:  // anything
            desktop.registry.setValue(
                key, name, input.ConsumeIntegral<std::uint32_t>(),
                input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 12)));
            return;
        case 1:  // missing
            return;
        default:
            if (isString) {
                desktop.registry.setString(key, name, text);
            } else {
                desktop.registry.setDword(key, name, input.ConsumeIntegral<std::int32_t>());
            }
    }
}

const char16_t* const kStringValues[] = {u"exeName", u"title", u"className", u"addressURLName",
                                         u"fullPathName"};
const char16_t* const kNumberValues[] = {u"showCmd",         u"rcNorma_top",     u"rcNorma_bottom",
                                         u"rcNorma_left",    u"rcNorma_right",   u"ptMaxPosition_x",
                                         u"ptMaxPosition_y", u"ptMinPosition_x", u"ptMinPosition_y",
                                         u"isValid"};

const int kSlotButtons[] = {kIdSlot1Button, kIdSlot2Button, kIdSlot3Button, kIdSlot4Button,
                            kIdSlot5Button, kIdSlot6Button, kIdSlot7Button, kIdSlot8Button};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    FakeDesktop desktop;
    desktop.addMonitor(Rect{0, 0, 1920, 1080});
    for (const char16_t* path : kPaths) desktop.shortPathNames[path] = path;

    const int windows = input.ConsumeIntegralInRange<int>(0, 12);
    for (int i = 0; i < windows; ++i) {
        const std::uint32_t pid = desktop.addProcess(Pick(input, kExes), Pick(input, kPaths));
        FakeWindowOptions options;
        options.processId = pid;
        const std::int32_t x = input.ConsumeIntegralInRange<std::int32_t>(-3000, 3000);
        desktop.addWindow(Pick(input, kTexts), Pick(input, kTexts), Rect{x, 10, x + 300, 300},
                          options);
    }

    const int slot = input.ConsumeIntegralInRange<int>(1, 8);
    const WString slotKey = kProfile + u"\\location#" + DecimalText(slot);
    PlantValue(input, desktop, slotKey, u"DisplayCount", false, WString());
    if (input.ConsumeBool()) desktop.registry.setDword(slotKey, u"DisplayCount", 1);
    PlantValue(input, desktop, slotKey, u"count", false, WString());
    PlantValue(input, desktop, slotKey, u"comment", true, Pick(input, kTexts));
    PlantValue(input, desktop, slotKey, u"DoMinimizeAnyApp", false, WString());
    const int records = input.ConsumeIntegralInRange<int>(0, 16);
    for (int r = 0; r < records; ++r) {
        // Record numbers may be any: far beyond the count, or written with leading zeros.
        const std::uint32_t j = input.ConsumeBool() ? static_cast<std::uint32_t>(r)
                                                    : input.ConsumeIntegral<std::uint32_t>();
        const WString recordKey = slotKey + (input.ConsumeBool() ? u"\\app#" : u"\\app#0") +
                                  WideFromUtf8(std::to_string(j));
        for (const char16_t* name : kStringValues) {
            const bool path = WString(name) == u"fullPathName";
            const bool exe = WString(name) == u"exeName";
            PlantValue(input, desktop, recordKey, name, true,
                       path  ? Pick(input, kPaths)
                       : exe ? Pick(input, kExes)
                             : Pick(input, kTexts));
        }
        for (const char16_t* name : kNumberValues) {
            PlantValue(input, desktop, recordKey, name, false, WString());
        }
    }
    const bool includeOwn = input.ConsumeBool();
    const bool minimizeOthers = input.ConsumeBool();

    std::unique_ptr<COrvandelDlg> dialog = fuzz::StartProgramOnFake(desktop);
    desktop.setCheck(kIdIncludeOwnWindow, includeOwn ? 1 : 0);
    fuzz::PressButton(*dialog, kSlotButtons[slot - 1]);
    desktop.setCheck(kIdMinimizeOthers, minimizeOthers ? 1 : 0);
    const std::string before = desktop.registry.describeTree(u"");
    desktop.resetCallCounts();

    fuzz::PressButton(*dialog, kIdApplyArrangementButton);

    ORV_FUZZ_CHECK(desktop.registry.describeTree(u"") == before);
    ORV_FUZZ_CHECK(desktop.registry.openHandleCount() == 0);
    ORV_FUZZ_CHECK(desktop.registry.badCloseCount() == 0);
    // A count of any size visits only the records that exist: a handful of calls per record.
    ORV_FUZZ_CHECK(desktop.totalCalls() < 2000 + 200 * (records + 1) * (windows + 1));
    dialog.reset();
    return 0;
}
