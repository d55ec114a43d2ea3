// One drawing over the desktop through an off-screen bitmap, step by step as the program planned
// it; every object made here is released before the drawing returns.
#include <climits>
#include <cstdint>

#include "platform/win32/convert.h"
#include "platform/win32/raii.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

namespace {

// The width and height of a block, when both are positive and fit the transfer's arguments.
bool BlockSize(const ScreenBlock& block, int& width, int& height) {
    const std::int64_t w = std::int64_t{block.screen.right} - block.screen.left;
    const std::int64_t h = std::int64_t{block.screen.bottom} - block.screen.top;
    if (w <= 0 || h <= 0 || w > INT_MAX || h > INT_MAX) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool Win32Platform::DrawOverDesktop(const DesktopDrawing& drawing) {
    WindowDc screen(::GetDesktopWindow());
    if (!screen) return false;
    // A step that fails leaves less on the screen; what was made so far is released.
    UniqueMemoryDc memory(::CreateCompatibleDC(screen.get()));
    if (!memory) return true;
    UniqueGdiObject bitmap(
        ::CreateCompatibleBitmap(screen.get(), drawing.bitmapSize.cx, drawing.bitmapSize.cy));
    if (!bitmap) return true;
    SelectionGuard bitmapSelected(memory.get(), bitmap.get());

    if (drawing.startBlack) {
        ::PatBlt(memory.get(), 0, 0, drawing.bitmapSize.cx, drawing.bitmapSize.cy, BLACKNESS);
    }
    int width = 0;
    int height = 0;
    for (const ScreenBlock& block : drawing.copiesIn) {
        if (!BlockSize(block, width, height)) continue;
        ::BitBlt(memory.get(), block.inBitmap.x, block.inBitmap.y, width, height, screen.get(),
                 block.screen.left, block.screen.top, SRCCOPY);
    }

    UniqueGdiObject pen(::CreatePen(PS_DOT, 1, static_cast<COLORREF>(drawing.penColour)));
    SelectionGuard penSelected(memory.get(), pen.get());
    for (const BitmapLine& line : drawing.lines) {
        ::MoveToEx(memory.get(), line.from.x, line.from.y, nullptr);
        ::LineTo(memory.get(), line.to.x, line.to.y);
    }

    for (const ScreenBlock& block : drawing.orBack) {
        if (!BlockSize(block, width, height)) continue;
        ::BitBlt(screen.get(), block.screen.left, block.screen.top, width, height, memory.get(),
                 block.inBitmap.x, block.inBitmap.y, SRCPAINT);
    }
    return true;
}

}  // namespace orv::win32
