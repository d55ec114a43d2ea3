// The window timers of the main dialog, one id each; every owner starts and stops its own.
#pragma once

namespace orv {

// One tick a second after the monitor-off button: the power-off goes out once more.
constexpr unsigned kMonitorOffTimerId = 1;
// Every second while start-up options are pending: the count-down, the apply, the end.
constexpr unsigned kStartupTimerId = 2;
// Every 100 ms while the grid mode is on: the snap under the held right button, the lines.
constexpr unsigned kGridTimerId = 3;
// Every 500 ms, three times at most, after a restore or an apply: the placed windows are checked
// against their records and placed once more where they do not stand there.
constexpr unsigned kPlacementCheckTimerId = 4;
// Once the monitors have been quiet for the settle time after a change, and once more a second
// later: the check that the captured layout is back before the snapshot is restored by itself.
constexpr unsigned kDisplayReturnTimerId = 5;
// Once, a tenth of a second after the first display-change signal of a burst: the monitors are
// read then, however many signals came meanwhile.
constexpr unsigned kLayoutReadTimerId = 6;
// Once, as soon as the dialog is idle after start-up: the thread joins COM's apartment then. A
// process's first join is by far its slowest (up to a quarter of a second under Wine), and the
// census of the first store or apply would otherwise pay it in the middle of its work.
constexpr unsigned kComJoinTimerId = 7;
// The shortest period a window timer has (USER_TIMER_MINIMUM).
constexpr unsigned kComJoinDelayMs = 10;

}  // namespace orv
