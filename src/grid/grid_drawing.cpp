#include "grid/grid_drawing.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "grid/grid_geometry.h"

namespace orv {

namespace {

// The displays' bounding box, started from the point (0, 0).
Rect BoundingBox(const DisplayList& displays) {
    Rect box;
    for (const DisplayEntry& display : displays) {
        const Rect& r = display.rcMonitor;
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

// Differences of screen coordinates are taken in 64 bits: a box across the whole coordinate
// range is wider than 32 bits can count, and the platform then simply fails to make the bitmap.
std::int32_t Difference(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(static_cast<std::int64_t>(a) - b);
}

Point InBitmap(const Rect& box, std::int32_t x, std::int32_t y) {
    return Point{Difference(x, box.left), Difference(y, box.top)};
}

ScreenBlock Block(const Rect& box, const Rect& screen) {
    return ScreenBlock{screen, InBitmap(box, screen.left, screen.top)};
}

bool Intersect(const Rect& a, const Rect& b, Rect& out) {
    out = Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    return out.left < out.right && out.top < out.bottom;
}

// The coordinate just past v; a line on the last coordinate has no pixel past it and its strip
// comes out empty.
std::int32_t Next(std::int32_t v) {
    return SaturateToInt32(static_cast<std::int64_t>(v) + 1);
}

// The parts of a strip that some display shows: the copy-back of the whole image reaches the
// screen only within the displays' rectangles.
void AddStripOnDisplays(const DisplayList& displays, const Rect& box, const Rect& strip,
                        std::vector<ScreenBlock>& out) {
    for (const DisplayEntry& display : displays) {
        Rect part;
        if (Intersect(strip, display.rcMonitor, part)) out.push_back(Block(box, part));
    }
}

// ORing a pixel twice gives what ORing it once gives: each strip is sent once.
void DropRepeatedStrips(std::vector<ScreenBlock>& blocks) {
    auto key = [](const ScreenBlock& b) {
        return std::make_tuple(b.screen.left, b.screen.top, b.screen.right, b.screen.bottom);
    };
    std::sort(blocks.begin(), blocks.end(),
              [&](const ScreenBlock& a, const ScreenBlock& b) { return key(a) < key(b); });
    blocks.erase(
        std::unique(blocks.begin(), blocks.end(),
                    [&](const ScreenBlock& a, const ScreenBlock& b) { return key(a) == key(b); }),
        blocks.end());
}

}  // namespace

DesktopDrawing PlanGridDrawing(const CScreenGrid& grid, GridDrawMethod method) {
    const DisplayList& displays = grid.Displays();
    const Rect box = BoundingBox(displays);

    DesktopDrawing drawing;
    drawing.bitmapSize = Size{Difference(box.right, box.left), Difference(box.bottom, box.top)};
    drawing.penColour = kGridPenColour;
    drawing.startBlack = method == GridDrawMethod::kLineStrips;
    if (method == GridDrawMethod::kCopyAndOr) {
        for (const DisplayEntry& display : displays) {
            drawing.copiesIn.push_back(Block(box, display.rcMonitor));
        }
    }

    for (size_t e = 0; e < displays.size(); ++e) {
        const Rect& r = displays[e].rcMonitor;
        const std::int32_t index = static_cast<std::int32_t>(e);
        for (const GridLine& line : grid.VertLines()) {
            if (line.nDisplay != index) continue;
            drawing.lines.push_back(
                BitmapLine{InBitmap(box, line.nX, r.top), InBitmap(box, line.nX, r.bottom)});
            if (method == GridDrawMethod::kLineStrips) {
                AddStripOnDisplays(displays, box, Rect{line.nX, r.top, Next(line.nX), r.bottom},
                                   drawing.orBack);
            }
        }
        for (const GridLine& line : grid.HorzLines()) {
            if (line.nDisplay != index) continue;
            drawing.lines.push_back(
                BitmapLine{InBitmap(box, r.left, line.nY), InBitmap(box, r.right, line.nY)});
            if (method == GridDrawMethod::kLineStrips) {
                AddStripOnDisplays(displays, box, Rect{r.left, line.nY, r.right, Next(line.nY)},
                                   drawing.orBack);
            }
        }
    }

    if (method == GridDrawMethod::kCopyAndOr) {
        for (const DisplayEntry& display : displays) {
            drawing.orBack.push_back(Block(box, display.rcMonitor));
        }
    } else {
        DropRepeatedStrips(drawing.orBack);
    }
    return drawing;
}

bool DrawGrid(PaintServices& paint, const CScreenGrid& grid, GridDrawMethod method) {
    return paint.DrawOverDesktop(PlanGridDrawing(grid, method));
}

}  // namespace orv
