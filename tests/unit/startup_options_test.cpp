// The start-up options of the command line and the ticks of the start-up timer.
#include "shell/startup_options.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/text.h"

namespace orv {
namespace {

constexpr std::int32_t kMax = 2147483647;

struct ParseCase {
    const char16_t* commandLine;
    std::int32_t exitSeconds;
    std::int32_t startupSlot;
    std::int32_t waitSeconds;
    bool anyOption;
};

class StartupCommandLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StartupCommandLine, GivesTheOptions) {
    const ParseCase c = GetParam();
    const StartupOptions got = ParseStartupCommandLine(c.commandLine);
    EXPECT_EQ(got.nExitSeconds, c.exitSeconds) << Utf8FromWide(c.commandLine);
    EXPECT_EQ(got.nStartupSlot, c.startupSlot) << Utf8FromWide(c.commandLine);
    EXPECT_EQ(got.nWaitSeconds, c.waitSeconds) << Utf8FromWide(c.commandLine);
    EXPECT_EQ(got.bStartupOptions, c.anyOption) << Utf8FromWide(c.commandLine);
}

#define EXE u"\"C:\\Tools\\Orvandel.exe\""

INSTANTIATE_TEST_SUITE_P(
    Lines, StartupCommandLine,
    ::testing::Values(
        // exit, slot, wait, any
        ParseCase{EXE, 0, 0, 0, false}, ParseCase{u"", 0, 0, 0, false},
        ParseCase{EXE u" /R3", 0, 3, 0, true}, ParseCase{EXE u" /W10 /R2 /E30", 30, 2, 10, true},
        ParseCase{EXE u" /E5", 5, 0, 0, true}, ParseCase{EXE u" /E120", 120, 0, 0, true},
        ParseCase{EXE u" /R0", 0, 1, 0, true}, ParseCase{EXE u" /R9", 0, 1, 0, true},
        ParseCase{EXE u" /R-2", 0, 1, 0, true}, ParseCase{EXE u" /R", 0, 1, 0, true},
        ParseCase{EXE u" /R8", 0, 8, 0, true}, ParseCase{EXE u" /E-5", 0, 0, 0, true},
        ParseCase{EXE u" /W-5", 0, 0, 0, true}, ParseCase{EXE u" /r3 /e5 /w2", 0, 0, 0, false},
        ParseCase{EXE u" -R3", 0, 0, 0, false}, ParseCase{EXE u" /R2 /R5", 0, 5, 0, true},
        // No separator is needed; the number ends at the first other character.
        ParseCase{EXE u" /R3/E20", 20, 3, 0, true}, ParseCase{EXE u" /W7x3", 0, 0, 7, true},
        ParseCase{EXE u" /Rx/E5", 5, 1, 0, true}, ParseCase{EXE u" //R4", 0, 4, 0, true},
        ParseCase{EXE u" /W007", 0, 0, 7, true},
        // White space, then one sign, then digits.
        ParseCase{EXE u" /W  +7", 0, 0, 7, true}, ParseCase{EXE u" /W\t\r\n7", 0, 0, 7, true},
        ParseCase{EXE u" /W +-7", 0, 0, 0, true}, ParseCase{EXE u" /W- 7", 0, 0, 0, true},
        ParseCase{EXE u" /R +4", 0, 4, 0, true}, ParseCase{EXE u" / R3", 0, 0, 0, false},
        ParseCase{EXE u" /R\u30003", 0, 1, 0, true},  // an ideographic space is not white space
        ParseCase{EXE u" /R\uFF13", 0, 1, 0, true},   // nor is a full-width digit a digit
        // Values beyond 32 bits are clamped, then follow the option's rule.
        ParseCase{EXE u" /W2147483647", 0, 0, kMax, true},
        ParseCase{EXE u" /W2147483648", 0, 0, kMax, true},
        ParseCase{EXE u" /W99999999999999999999999999999999", 0, 0, kMax, true},
        ParseCase{EXE u" /E-2147483648 /W-99999999999999999999", 0, 0, 0, true},
        ParseCase{EXE u" /R4294967298", 0, 1, 0, true},
        ParseCase{EXE u" /R-4294967291", 0, 1, 0, true},
        ParseCase{EXE u" /W-2147483649", 0, 0, 0, true},
        ParseCase{EXE u" /R+000000000000000000000000000006", 0, 6, 0, true},
        // The program's own path is scanned too, and quotes mean nothing.
        ParseCase{u"\"C:/Tools/Restore/Orvandel.exe\"", 0, 1, 0, true},
        ParseCase{u"\"C:/Work/Orvandel.exe\" /R3", 0, 3, 0, true},
        ParseCase{u"\"C:/Tools/Orvandel.exe\" /R3", 0, 3, 0, true},
        ParseCase{EXE u" \"/E5\"", 5, 0, 0, true}, ParseCase{EXE u" /", 0, 0, 0, false}));

// A command line of any length is read in one pass: a million digits clamp, a million slashes
// are ignored.
TEST(StartupCommandLineLength, MillionsOfCharacters) {
    const WString digits = u"/W" + WString(1000000, u'9') + u"/R" + WString(1000000, u'/') + u"/E4";
    const StartupOptions got = ParseStartupCommandLine(digits);
    EXPECT_EQ(got.nWaitSeconds, kMax);
    EXPECT_EQ(got.nStartupSlot, 1);
    EXPECT_EQ(got.nExitSeconds, 4);
}

// Runs a count-down for a number of ticks as the dialog does, and records what it was told.
struct Trace {
    std::map<int, std::int32_t> appliedAt;  // tick -> slot
    int firstEndTick = 0;                   // 0: never within the run
    std::map<int, WString> captions;
};

Trace RunCountdown(const char16_t* commandLine, int ticks) {
    CStartupCountdown countdown(ParseStartupCommandLine(commandLine));
    Trace trace;
    for (int t = 1; t <= ticks; ++t) {
        const StartupTick tick = countdown.Tick();
        if (tick.applySlot != 0) trace.appliedAt[t] = tick.applySlot;
        if (tick.endDialog && trace.firstEndTick == 0) trace.firstEndTick = t;
        trace.captions[t] = countdown.CaptionText();
    }
    return trace;
}

struct CountdownCase {
    const char16_t* commandLine;
    int ticks;
    std::map<int, std::int32_t> appliedAt;
    int firstEndTick;
    std::map<int, const char*> captions;  // the ticks worth looking at
};

class StartupCountdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(StartupCountdown, AppliesOnceEndsAndCounts) {
    const CountdownCase& c = GetParam();
    const Trace got = RunCountdown(c.commandLine, c.ticks);
    EXPECT_EQ(got.appliedAt, c.appliedAt) << Utf8FromWide(c.commandLine);
    EXPECT_EQ(got.firstEndTick, c.firstEndTick) << Utf8FromWide(c.commandLine);
    for (const auto& [tick, caption] : c.captions) {
        EXPECT_EQ(Utf8FromWide(got.captions.at(tick)), caption)
            << Utf8FromWide(c.commandLine) << " at tick " << tick;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StartupCountdown,
    ::testing::Values(
        CountdownCase{u"/W10 /R2 /E30",
                      31,
                      {{11, 2}},
                      31,
                      {{1, "9 29"}, {10, "0 20"}, {11, "0 19"}, {30, "0 0"}, {31, "0 0"}}},
        CountdownCase{u"/W3 /R2", 6, {{4, 2}}, 0, {{1, "2 0"}, {2, "1 0"}, {3, "0 0"}, {6, "0 0"}}},
        CountdownCase{u"/R3", 5, {{1, 3}}, 0, {{1, "0 0"}, {5, "0 0"}}},
        CountdownCase{u"/E10", 12, {}, 11, {{1, "0 9"}, {10, "0 0"}}},
        CountdownCase{u"/E5", 6, {}, 6, {{5, "0 0"}}},
        CountdownCase{u"/E-5", 40, {}, 0, {{1, "0 0"}, {40, "0 0"}}},
        CountdownCase{u"/W-3 /R1", 2, {{1, 1}}, 0, {{1, "0 0"}}},
        CountdownCase{u"/R5 /E5 /W2147483647", 6, {}, 6, {{1, "2147483646 4"}}}));

// The pending slot is cleared before the tick reports it: a tick that arrives while the apply's
// message box is open (a nested tick) finds nothing to apply.
TEST(StartupCountdownNested, TickDuringTheApplyDoesNotApplyAgain) {
    CStartupCountdown countdown(ParseStartupCommandLine(u"/R4"));
    const StartupTick first = countdown.Tick();
    ASSERT_EQ(first.applySlot, 4);
    EXPECT_EQ(countdown.PendingSlot(), 0);
    const StartupTick nested = countdown.Tick();
    EXPECT_EQ(nested.applySlot, 0);
    EXPECT_EQ(countdown.ElapsedSeconds(), 2);
}

}  // namespace
}  // namespace orv
