#include "fake/fake_print.h"

#include <sstream>

namespace orv {

std::string DescribeRect(const Rect& r) {
    std::ostringstream os;
    os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return os.str();
}

std::string DescribePoint(const Point& p) {
    std::ostringstream os;
    os << "(" << p.x << "," << p.y << ")";
    return os.str();
}

std::string DescribePlacement(const WindowPlacement& p) {
    std::ostringstream os;
    os << "{length " << p.length << ", flags " << p.flags << ", showCmd " << p.showCmd << ", min "
       << DescribePoint(p.ptMinPosition) << ", max " << DescribePoint(p.ptMaxPosition)
       << ", normal " << DescribeRect(p.rcNormalPosition) << "}";
    return os.str();
}

std::string DescribeDisplay(const DisplayEntry& d) {
    return (d.isPrimary ? "primary " : "") + DescribeRect(d.rcMonitor);
}

std::string DescribeGridLine(const GridLine& l) {
    std::ostringstream os;
    os << "x " << l.nX << " reach " << l.nReachX << ", y " << l.nY << " reach " << l.nReachY
       << ", display " << l.nDisplay << (l.bClosing ? ", closing" : "");
    return os.str();
}

void PrintTo(const Rect& r, std::ostream* os) {
    *os << DescribeRect(r);
}
void PrintTo(const Point& p, std::ostream* os) {
    *os << DescribePoint(p);
}
void PrintTo(const WindowPlacement& p, std::ostream* os) {
    *os << DescribePlacement(p);
}
void PrintTo(const DisplayEntry& d, std::ostream* os) {
    *os << DescribeDisplay(d);
}
void PrintTo(const GridLine& l, std::ostream* os) {
    *os << DescribeGridLine(l);
}

}  // namespace orv
