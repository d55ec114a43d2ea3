// The command-line parser on a command line of any length and any code units, and the start-up
// count-down it sets going: the values stay in their ranges, the options count as present exactly
// when a slash is followed by a capital E, R or W, the slot is applied at most once and on the
// first tick past the wait, and the caption is two decimal numbers.
#include "shell/startup_options.h"
#include "support/fuzz_support.h"

namespace {

using namespace orv;

bool HasOption(const WString& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'/' && (text[i + 1] == u'E' || text[i + 1] == u'R' || text[i + 1] == u'W'))
            return true;
    }
    return false;
}

bool IsTwoNumbers(const WString& caption) {
    const size_t space = caption.find(u' ');
    if (space == WString::npos || space == 0 || space + 1 >= caption.size()) return false;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (i != space && (caption[i] < u'0' || caption[i] > u'9')) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int ticks = input.ConsumeIntegralInRange<int>(0, 64);
    const WString commandLine = fuzz::ConsumeWide(input, 4096);

    const StartupOptions options = ParseStartupCommandLine(commandLine);
    ORV_FUZZ_CHECK(options.bStartupOptions == HasOption(commandLine));
    ORV_FUZZ_CHECK(options.nExitSeconds >= 0 && options.nWaitSeconds >= 0);
    ORV_FUZZ_CHECK(options.nStartupSlot == 0 ||
                   (options.nStartupSlot >= 1 && options.nStartupSlot <= 8));
    if (!options.bStartupOptions) {
        ORV_FUZZ_CHECK(options.nExitSeconds == 0 && options.nWaitSeconds == 0 &&
                       options.nStartupSlot == 0);
    }

    CStartupCountdown countdown(options);
    int applied = 0;
    for (int tick = 1; tick <= ticks; ++tick) {
        const StartupTick due = countdown.Tick();
        ORV_FUZZ_CHECK(countdown.ElapsedSeconds() == tick);
        if (due.applySlot != 0) {
            ++applied;
            ORV_FUZZ_CHECK(due.applySlot == options.nStartupSlot);
            ORV_FUZZ_CHECK(tick == static_cast<std::int64_t>(options.nWaitSeconds) + 1);
        }
        ORV_FUZZ_CHECK(due.endDialog == (options.nExitSeconds != 0 && tick > options.nExitSeconds));
        ORV_FUZZ_CHECK(IsTwoNumbers(countdown.CaptionText()));
    }
    ORV_FUZZ_CHECK(applied <= 1);
    return 0;
}
