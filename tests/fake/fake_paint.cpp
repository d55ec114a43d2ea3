// Drawing over the fake desktop: every drawing is recorded, and where the test asked for it the
// screen's pixels change as the window system changes them.
#include <algorithm>
#include <cstdint>

#include "fake/fake_desktop.h"

namespace orv {

namespace {

constexpr ColourRef kWhite = 0xFFFFFF;
// What a new bitmap holds before anything is copied into it: not black, so that a drawing that
// ORs back bitmap areas it never filled shows it.
constexpr ColourRef kUninitialised = 0xA5A5A5;
constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;

struct Bitmap {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<ColourRef> pixels;

    bool holds(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    ColourRef& at(std::int64_t x, std::int64_t y) {
        return pixels[static_cast<size_t>(y * width + x)];
    }
};

}  // namespace

void FakeDesktop::enableScreenPixels(const Rect& area, ColourRef background) {
    m_screenArea = area;
    const std::int64_t w = std::max<std::int64_t>(0, std::int64_t{area.right} - area.left);
    const std::int64_t h = std::max<std::int64_t>(0, std::int64_t{area.bottom} - area.top);
    m_screen.assign(static_cast<size_t>(w * h), background);
}

void FakeDesktop::fillScreenPixels(const Rect& r, ColourRef colour) {
    const std::int64_t w = std::int64_t{m_screenArea.right} - m_screenArea.left;
    for (std::int64_t y = std::max(r.top, m_screenArea.top);
         y < std::min(r.bottom, m_screenArea.bottom); ++y) {
        for (std::int64_t x = std::max(r.left, m_screenArea.left);
             x < std::min(r.right, m_screenArea.right); ++x) {
            m_screen[static_cast<size_t>((y - m_screenArea.top) * w + (x - m_screenArea.left))] =
                colour;
        }
    }
}

ColourRef FakeDesktop::screenPixel(Point p) const {
    if (p.x < m_screenArea.left || p.x >= m_screenArea.right || p.y < m_screenArea.top ||
        p.y >= m_screenArea.bottom) {
        return 0;
    }
    const std::int64_t w = std::int64_t{m_screenArea.right} - m_screenArea.left;
    return m_screen[static_cast<size_t>((std::int64_t{p.y} - m_screenArea.top) * w +
                                        (std::int64_t{p.x} - m_screenArea.left))];
}

bool FakeDesktop::DrawOverDesktop(const DesktopDrawing& drawing) {
    tally(PlatformCall::kDrawOverDesktop);
    if (desktopDcFails) return false;
    drawings.push_back(drawing);
    if (!m_screen.empty()) paintPixels(drawing);
    return true;
}

// The steps of a drawing on the modelled pixels. Only axis-parallel lines are rasterised: the
// grid draws no others.
void FakeDesktop::paintPixels(const DesktopDrawing& drawing) {
    Bitmap bitmap;
    bitmap.width = std::max(0, drawing.bitmapSize.cx);
    bitmap.height = std::max(0, drawing.bitmapSize.cy);
    bitmap.pixels.assign(static_cast<size_t>(bitmap.width * bitmap.height),
                         drawing.startBlack ? 0u : kUninitialised);
    const std::int64_t screenWidth = std::int64_t{m_screenArea.right} - m_screenArea.left;
    auto forEachPixel = [&](const ScreenBlock& block, auto&& visit) {
        for (std::int64_t y = block.screen.top; y < block.screen.bottom; ++y) {
            for (std::int64_t x = block.screen.left; x < block.screen.right; ++x) {
                const std::int64_t bx = block.inBitmap.x + (x - block.screen.left);
                const std::int64_t by = block.inBitmap.y + (y - block.screen.top);
                const bool onScreen = x >= m_screenArea.left && x < m_screenArea.right &&
                                      y >= m_screenArea.top && y < m_screenArea.bottom;
                if (!onScreen || !bitmap.holds(bx, by)) continue;
                ColourRef& screen = m_screen[static_cast<size_t>(
                    (y - m_screenArea.top) * screenWidth + (x - m_screenArea.left))];
                visit(screen, bitmap.at(bx, by));
            }
        }
    };
    for (const ScreenBlock& block : drawing.copiesIn) {
        forEachPixel(block, [](ColourRef& screen, ColourRef& pixel) { pixel = screen; });
    }
    for (const BitmapLine& line : drawing.lines) {
        const bool vertical = line.from.x == line.to.x;
        if (!vertical && line.from.y != line.to.y) continue;
        // Along the line: positions from `from` up to, not including, `to`, in either direction;
        // only those inside the bitmap are visited, with the pattern counted from `from`.
        const std::int64_t start = vertical ? line.from.y : line.from.x;
        const std::int64_t end = vertical ? line.to.y : line.to.x;
        const std::int64_t across = vertical ? line.from.x : line.from.y;
        const std::int64_t limit = vertical ? bitmap.height : bitmap.width;
        if (across < 0 || across >= (vertical ? bitmap.width : bitmap.height)) continue;
        const std::int64_t low = std::max<std::int64_t>(std::min(start, end + 1), 0);
        const std::int64_t high = std::min<std::int64_t>(std::max(start, end - 1), limit - 1);
        for (std::int64_t along = low; along <= high; ++along) {
            if (along == end) continue;
            const std::int64_t step = along > start ? along - start : start - along;
            const ColourRef value = step % kDotPeriod < kDotOn ? drawing.penColour : kWhite;
            if (vertical) {
                bitmap.at(across, along) = value;
            } else {
                bitmap.at(along, across) = value;
            }
        }
    }
    for (const ScreenBlock& block : drawing.orBack) {
        forEachPixel(block, [](ColourRef& screen, ColourRef& pixel) { screen |= pixel; });
    }
}

}  // namespace orv
