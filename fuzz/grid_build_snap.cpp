// The grid model and the snap on random displays, windows, work area and pitch, the borders
// between a window's rectangle and a visible frame the system may answer, and the resize test on
// random system menus: no overflow or out-of-range access anywhere, the lines grouped by display
// in display order with positions that never go back, a pitch of at least 1, a snap that keeps
// the size of a window it may not resize, and borders that take a rectangle to its frame and
// back.
#include <vector>

#include "grid/grid_geometry.h"
#include "grid/grid_snap.h"
#include "grid/screen_grid.h"
#include "support/fuzz_support.h"

namespace {

using namespace orv;

// Sizes stay moderate so that a pitch of 1 gives lines in the thousands, not billions; the
// positions may lie anywhere, up to the ends of the 32-bit range.
Rect ConsumeRect(FuzzedDataProvider& input) {
    Rect r;
    r.left = input.ConsumeIntegral<std::int32_t>();
    r.top = input.ConsumeIntegral<std::int32_t>();
    r.right = SaturateToInt32(std::int64_t{r.left} + input.ConsumeIntegralInRange<int>(0, 5000));
    r.bottom = SaturateToInt32(std::int64_t{r.top} + input.ConsumeIntegralInRange<int>(0, 5000));
    // An inverted rectangle now and then; the system never reports a display as one, so the
    // line order is checked only on real displays.
    if (input.ConsumeBool()) std::swap(r.left, r.right);
    return r;
}

void CheckLines(const GridLineList& lines, size_t displays, bool vertical, bool upright) {
    std::int32_t lastDisplay = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const GridLine& line = lines[i];
        ORV_FUZZ_CHECK(line.nDisplay >= 0 && static_cast<size_t>(line.nDisplay) < displays);
        ORV_FUZZ_CHECK(line.nDisplay >= lastDisplay);
        if (upright && i > 0 && lines[i - 1].nDisplay == line.nDisplay) {
            ORV_FUZZ_CHECK(vertical ? lines[i - 1].nX <= line.nX : lines[i - 1].nY <= line.nY);
        }
        lastDisplay = line.nDisplay;
    }
}

// A system menu of random items that answers as the system does: a length n > 0 gets n - 1
// units and the zero, and the length copied (or the text's own length when it fitted) comes
// back; a length of 0 gets nothing copied and the text's length back.
class RandomMenu : public SystemMenuItems {
  public:
    struct Item {
        WString text;
        std::uint32_t state = 0;
    };
    std::vector<Item> items;
    bool QueryMenuItem(std::uint32_t position, MenuTextBuffer& text, std::uint32_t& length,
                       std::uint32_t& state) override {
        ORV_FUZZ_CHECK(length <= kMenuTextUnits);
        if (position >= items.size()) return false;
        const Item& item = items[position];
        state = item.state;
        const std::uint32_t size = static_cast<std::uint32_t>(item.text.size());
        if (length == 0) {
            length = size;
            return true;
        }
        const std::uint32_t copied = size < length ? size : length - 1;
        for (std::uint32_t i = 0; i < copied; ++i) text[i] = item.text[i];
        text[copied] = u'\0';
        length = copied;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::int32_t pitchSetting = input.ConsumeIntegral<std::int32_t>();
    const bool byAppli = input.ConsumeBool();
    const Rect workArea = ConsumeRect(input);
    DisplayList displays(input.ConsumeIntegralInRange<size_t>(0, 4));
    for (DisplayEntry& d : displays) {
        d.isPrimary = input.ConsumeBool();
        d.rcMonitor = ConsumeRect(input);
    }
    // An empty display has its closing line before its first; no monitor is ever empty.
    const auto real = [](const Rect& r) { return r.left < r.right && r.top < r.bottom; };
    bool upright = real(workArea);
    for (const DisplayEntry& d : displays) upright = upright && real(d.rcMonitor);
    WindowList windows(input.ConsumeIntegralInRange<size_t>(0, 24));
    for (WindowEntry& w : windows) {
        w.windowRect = ConsumeRect(input);
        w.isIconic = input.ConsumeBool();
    }

    CScreenGrid grid;
    const std::int32_t pitch = GridPitchFor(pitchSetting, byAppli);
    ORV_FUZZ_CHECK(pitch >= 1);
    grid.BuildGrid(displays, windows, GridParams{pitch, byAppli}, workArea);
    if (!displays.empty() && !windows.empty()) ORV_FUZZ_CHECK(grid.Pitch() >= 1);
    CheckLines(grid.VertLines(), displays.size(), true, upright);
    CheckLines(grid.HorzLines(), displays.size(), false, upright);

    for (int i = 0; i < 4 && input.remaining_bytes() > 0; ++i) {
        const Rect rect = ConsumeRect(input);
        const bool resizable = input.ConsumeBool();
        Rect snapped;
        if (!SnapWindowRect(grid, rect, resizable, snapped) || resizable) continue;
        const std::int64_t width = std::int64_t{rect.right} - rect.left;
        const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
        // An edge at either end of the 32-bit range may have been saturated, also the right or
        // bottom edge of an inverted rectangle at the low end.
        const auto inside = [](std::int32_t v) { return v > INT32_MIN && v < INT32_MAX; };
        const bool fits = inside(snapped.left) && inside(snapped.right) && inside(snapped.top) &&
                          inside(snapped.bottom);
        if (fits) {
            ORV_FUZZ_CHECK(std::int64_t{snapped.right} - snapped.left == width);
            ORV_FUZZ_CHECK(std::int64_t{snapped.bottom} - snapped.top == height);
        }
    }

    // A visible frame as the system might answer it, inside the rectangle or anywhere: borders
    // only when it lies within, and then the way there and back is exact.
    for (int i = 0; i < 4 && input.remaining_bytes() > 0; ++i) {
        const Rect rect = ConsumeRect(input);
        const Rect frame =
            input.ConsumeBool()
                ? ConsumeRect(input)
                : WithoutBorders(rect, FrameBorders{input.ConsumeIntegralInRange<int>(0, 20),
                                                    input.ConsumeIntegralInRange<int>(0, 20),
                                                    input.ConsumeIntegralInRange<int>(0, 20),
                                                    input.ConsumeIntegralInRange<int>(0, 20)});
        FrameBorders borders;
        if (!BordersBetween(rect, frame, borders)) continue;
        ORV_FUZZ_CHECK(borders.left >= 0 && borders.top >= 0 && borders.right >= 0 &&
                       borders.bottom >= 0);
        ORV_FUZZ_CHECK(WithoutBorders(rect, borders) == frame);
        ORV_FUZZ_CHECK(WithBorders(frame, borders) == rect);
        Rect snapped;
        if (SnapWindowRect(grid, frame, input.ConsumeBool(), snapped)) {
            // The borders go around the snapped frame, saturating at the limits.
            const Rect placed = WithBorders(snapped, borders);
            ORV_FUZZ_CHECK(placed.left <= snapped.left && placed.top <= snapped.top &&
                           placed.right >= snapped.right && placed.bottom >= snapped.bottom);
        }
    }

    RandomMenu menu;
    menu.items.resize(input.ConsumeIntegralInRange<size_t>(0, 24));
    for (RandomMenu::Item& item : menu.items) {
        item.state = input.ConsumeBool() ? 0 : input.ConsumeIntegral<std::uint32_t>();
        item.text =
            input.ConsumeBool() ? WString(u"サイズ変更(&S)") : fuzz::ConsumeWide(input, 160);
    }
    if (IsResizableBySystemMenu(&menu)) {
        // Only an enabled item that begins with the size command's text can say yes.
        bool found = false;
        for (size_t i = 0; i < menu.items.size() && i < kSystemMenuPositions; ++i) {
            found = found || (menu.items[i].state == 0 &&
                              menu.items[i].text.compare(0, 5, u"サイズ変更") == 0);
        }
        ORV_FUZZ_CHECK(found);
    }
    ORV_FUZZ_CHECK(!IsResizableBySystemMenu(nullptr));
    return 0;
}
