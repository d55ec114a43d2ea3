// The apply at scale (--apply-scale=N): slots of many records against N like windows of another
// process (one program, one title, one class). Each row times one posted click of the apply
// (1012) by the marker, as a user's click: slots of 1,000 records matching none of the windows,
// log on and off, of 100 and 1,000 records matching all of them, and a slot the program stored
// from them, next to a bare loop that places each window once. The dialog cannot answer anything
// else while it handles the click, so the time is also how long it froze; a click not handled by
// the deadline (--deadline, seconds) is reported as such and the program ended. --rows=1,2 runs
// only those rows (numbered from 1); the bare loop runs with row 4.
#pragma once

namespace bench {

// Prints every click and the medians of the rows; 1 when the window host did not start.
int MeasureApplyScale(int windows, int repeat);

}  // namespace bench
