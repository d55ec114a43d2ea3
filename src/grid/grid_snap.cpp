#include "grid/grid_snap.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "grid/grid_geometry.h"

namespace orv {

namespace {

constexpr std::uint32_t kMenuTextLengthLimit = static_cast<std::uint32_t>(kMenuTextUnits);

// The first line of display d within reach of a left (top) edge. nullptr when none.
template <typename Reach>
const GridLine* FirstLineReaching(const GridLineList& lines, std::int32_t d, std::int32_t edge,
                                  bool orClosing, Reach reachOf) {
    for (const GridLine& line : lines) {
        if (line.nDisplay != d) continue;
        if (reachOf(line) >= edge || (orClosing && line.bClosing)) return &line;
    }
    return nullptr;
}

// A left (top) edge snaps to the first line that reaches it and stays when none does. A right
// (bottom) edge also takes the closing line, so past the last regular line it lands on the
// display's last pixel column (row).
void SnapAxis(const GridLineList& lines, std::int32_t d, bool vertical, std::int32_t& low,
              std::int32_t& high) {
    auto reachOf = [vertical](const GridLine& l) { return vertical ? l.nReachX : l.nReachY; };
    auto posOf = [vertical](const GridLine* l) { return vertical ? l->nX : l->nY; };
    if (const GridLine* line = FirstLineReaching(lines, d, low, false, reachOf)) low = posOf(line);
    if (const GridLine* line = FirstLineReaching(lines, d, high, true, reachOf)) {
        high = posOf(line);
    }
}

std::int64_t Distance(std::int32_t a, std::int32_t b) {
    const std::int64_t d = static_cast<std::int64_t>(a) - b;
    return d < 0 ? -d : d;
}

// A window that cannot be resized keeps its size and follows the edge that moved less; on a tie
// the low (left, top) edge keeps its snap.
void KeepSize(std::int32_t oldLow, std::int32_t oldHigh, std::int32_t& low, std::int32_t& high) {
    const std::int64_t size = static_cast<std::int64_t>(oldHigh) - oldLow;
    if (Distance(oldLow, low) > Distance(oldHigh, high)) {
        low = SaturateToInt32(high - size);
    } else {
        high = SaturateToInt32(low + size);
    }
}

bool IsSizeItemText(const MenuTextBuffer& text) {
    static const char16_t kSizeItem[] = u"サイズ変更";  // five units and the terminating zero
    return std::equal(std::begin(kSizeItem), std::end(kSizeItem), text.begin());
}

}  // namespace

bool SnapWindowRect(const CScreenGrid& grid, const Rect& rect, bool resizable, Rect& snapped) {
    const std::int32_t d = LastDisplayContaining(grid.Displays(), RectCentre(rect));
    if (d < 0) return false;

    Rect r = rect;
    SnapAxis(grid.VertLines(), d, true, r.left, r.right);
    SnapAxis(grid.HorzLines(), d, false, r.top, r.bottom);
    if (!resizable) {
        KeepSize(rect.left, rect.right, r.left, r.right);
        KeepSize(rect.top, rect.bottom, r.top, r.bottom);
    }
    snapped = r;
    return true;
}

bool ShowsMinimizedOrMaximized(std::uint32_t showCmd) {
    switch (showCmd) {
        case kSwShowMinimized:
        case kSwShowMaximized:
        case kSwMinimize:
        case kSwShowMinNoActive:
            return true;
        default:
            return false;
    }
}

bool IsResizableBySystemMenu(SystemMenuItems* menu) {
    if (menu == nullptr) return false;
    MenuTextBuffer text{};
    std::uint32_t length = kFirstMenuTextLength;
    bool resizable = false;
    for (std::uint32_t position = 0; position < kSystemMenuPositions; ++position) {
        // The length carried over can be the full length of an item the previous query could not
        // copy; the buffer never lets the system write past it.
        length = std::min(length, kMenuTextLengthLimit);
        std::uint32_t state = 0;
        if (!menu->QueryMenuItem(position, text, length, state)) break;
        if (state == 0 && IsSizeItemText(text)) resizable = true;
    }
    return resizable;
}

bool RButtonTicks::OnGridTick(bool rightButtonDown) {
    if (!rightButtonDown) {
        m_nRButtonTicks = 0;
        return false;
    }
    const std::int32_t n = m_nRButtonTicks;
    // A button held for years stops counting instead of overflowing; only "at least two" matters.
    if (n < std::numeric_limits<std::int32_t>::max()) m_nRButtonTicks = n + 1;
    return n >= 2;
}

WndHandle TopOfParentChain(WndHandle window, const std::function<WndHandle(WndHandle)>& getParent) {
    if (window == 0) return 0;
    WndHandle current = window;
    for (int call = 0; call < kMaxParentCalls; ++call) {
        const WndHandle parent = getParent(current);
        if (parent == 0) return current;
        current = parent;
    }
    return 0;
}

}  // namespace orv
