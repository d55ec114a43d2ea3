// How the tests write the plain values of the seam and of the subsystems: the descriptions
// that failure messages use, and PrintTo for GoogleTest, so that a failed EXPECT_EQ shows the
// values and not their bytes. A test that compares these values includes this header (the fake
// desktop's header does), so that a value prints the same way in every test.
#pragma once

#include <ostream>
#include <string>

#include "grid/screen_grid.h"
#include "platform/types.h"
#include "snapshot/window_entry.h"

namespace orv {

std::string DescribeRect(const Rect& r);                  // "(10,20)-(110,220)"
std::string DescribePoint(const Point& p);                // "(10,20)"
std::string DescribePlacement(const WindowPlacement& p);  // every field
std::string DescribeDisplay(const DisplayEntry& d);       // "primary (0,0)-(1920,1080)"
std::string DescribeGridLine(const GridLine& l);  // "x 80 reach 120, y 0 reach 40, display 0"

void PrintTo(const Rect& r, std::ostream* os);
void PrintTo(const Point& p, std::ostream* os);
void PrintTo(const WindowPlacement& p, std::ostream* os);
void PrintTo(const DisplayEntry& d, std::ostream* os);
void PrintTo(const GridLine& l, std::ostream* os);

}  // namespace orv
