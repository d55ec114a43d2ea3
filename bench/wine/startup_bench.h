// The start-up of Orvandel, from CreateProcess until its dialog waits for input, against two
// yardsticks built beside this program (startup_dialog.cpp): a minimal dialog from an in-memory
// template, and Orvandel's own template 102 without its logic.
#pragma once

namespace bench {

// The medians, in milliseconds.
struct StartupResult {
    double minimal = 0;
    double bare = 0;
    double orvandel = 0;
};

// runs interleaved rounds of the three after one warm-up round; prints the medians.
void MeasureStartup(int runs, StartupResult& result);

}  // namespace bench
