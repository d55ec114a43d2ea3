// The round trips of the dialog's two pairs of commands at each number of windows (--sizes):
// capture (button 1000) and restore (1001), store (1011) and apply (1012) of every window into
// slot 1, with the debug log on and off, next to the bare loops making the same Win32 calls.
// Between a record and its bringing back every host window is moved, so that the bringing back
// has work to do; after it, the time until every window stands where it was is measured too
// ("settled"), and the number of windows that came back is counted.
#pragma once

#include <vector>

#include "startup_bench.h"

namespace bench {

// The rounds of one pair, round 0 (the warm-up) left out.
struct PairFigures {
    std::vector<double> record;
    std::vector<double> bringBack;
    std::vector<double> settled;
    int back = 0;          // host windows at home after the last round
    bool skipped = false;  // not measured (kMaxLoggedApplyWindows, round_trip_bench.cpp)
};

struct Figures {
    PairFigures snapshot;  // capture and restore
    PairFigures slot;      // store and apply
};

// The figures of one size, for the summary at the end.
struct SizeResult {
    int windows = 0;
    Figures on, off, bare;
};

// Times the round trips with that many windows of a window host; prints them and their medians.
// False when the host did not start or Orvandel did not handle a command in time.
bool MeasureSize(int windows, int repeat, SizeResult& result);

// Whether Orvandel brought every window back, with the log on and off, after both pairs.
bool AllBack(const SizeResult& s);

// The ratios of every size to the bare loop, and of the start-up to its yardsticks.
void PrintSummary(const std::vector<SizeResult>& sizes, const StartupResult& startup);

}  // namespace bench
