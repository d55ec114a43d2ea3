// The log's trace of a capture over windows with any titles and class names: nulls, unpaired
// surrogates, format characters, texts longer than the read buffers. With the log on, every
// taken window's line holds its title and class exactly, cut to what one read gives (998 code
// units); with the log off, the capture leaves the pane as it was.
#include "common/control_ids.h"
#include "shell/orvandel_dlg.h"
#include "support/fuzz_support.h"

namespace {

using namespace orv;

// One read of a title or class name gives at most this many code units.
constexpr size_t kReadUnits = 998;

struct Planted {
    WString title;
    WString className;
    bool visible = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    FakeDesktop desktop;
    desktop.addMonitor(Rect{0, 0, 1920, 1080});
    const bool logOn = input.ConsumeIntegralInRange<int>(0, 3) != 0;
    desktop.registry.setDword(u"Software\\Pelmark\\Orvandel\\Checkbox", u"EnableDebugLog",
                              logOn ? 1 : 0);
    std::vector<Planted> planted;
    const int count = input.ConsumeIntegralInRange<int>(0, 12);
    for (int i = 0; i < count; ++i) {
        Planted w;
        w.visible = input.ConsumeIntegralInRange<int>(0, 7) != 0;
        w.title = fuzz::ConsumeWide(input, input.ConsumeBool() ? 1200 : 40);
        w.className = fuzz::ConsumeWide(input, input.ConsumeBool() ? 1200 : 40);
        FakeWindowOptions options;
        options.visible = w.visible;
        const std::int32_t x = input.ConsumeIntegral<std::int16_t>();
        const std::int32_t y = input.ConsumeIntegral<std::int16_t>();
        desktop.addWindow(w.title, w.className, Rect{x, y, x + 300, y + 200}, options);
        planted.push_back(std::move(w));
    }

    std::unique_ptr<COrvandelDlg> dialog = fuzz::StartProgramOnFake(desktop);
    const WString before = desktop.logText();
    fuzz::PressButton(*dialog, kIdCaptureButton);
    const WString log = desktop.logText();

    if (!logOn) {
        ORV_FUZZ_CHECK(log == before);
        return 0;
    }
    ORV_FUZZ_CHECK(log.size() >= before.size() && log.compare(0, before.size(), before) == 0);
    for (const Planted& w : planted) {
        const WString title = w.title.substr(0, kReadUnits);
        if (!w.visible || title.empty()) continue;
        const WString line = u"テキスト=" + title + u"   クラス=" +
                             w.className.substr(0, kReadUnits) + u" \r\n          ";
        ORV_FUZZ_CHECK(log.find(line, before.size()) != WString::npos);
    }
    return 0;
}
