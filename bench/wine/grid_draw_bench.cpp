// The grid's drawing timed on the real window system (under Wine here, on its 1920x1080
// desktop, or on three monitors with scripts/bench-wine.sh --monitors): the program's own DrawGrid
// through its Win32 services, once per way of painting, next to a bare loop of the plain steps of
// one drawing (the desktop's image copied into a bitmap, the dotted lines drawn, the copy ORed
// back, everything made and released each time). Prints milliseconds per drawing, the ratio to the
// bare loop and the window-system calls of one drawing; asserts nothing.
//   orvandel_wine_grid_bench.exe [--repeat=50] [--pitch=80]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "bench_timing.h"
#include "grid/grid_drawing.h"
#include "grid/screen_grid.h"
#include "platform/win32/win32_platform.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/display_list.h"
#include "snapshot/window_enumeration.h"

namespace {

// The plain steps of one drawing, written out by hand with the same blocks and lines: what the
// drawing costs without the program around it. On one display at the origin that is one full
// blit in and one back; on several, one per display, into a bitmap of their bounding box.
void BareDrawing(const orv::DesktopDrawing& plan) {
    HWND desktop = ::GetDesktopWindow();
    HDC screen = ::GetWindowDC(desktop);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, plan.bitmapSize.cx, plan.bitmapSize.cy);
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    for (const orv::ScreenBlock& block : plan.copiesIn) {
        const orv::Rect& r = block.screen;
        ::BitBlt(memory, block.inBitmap.x, block.inBitmap.y, r.right - r.left, r.bottom - r.top,
                 screen, r.left, r.top, SRCCOPY);
    }
    HPEN pen = ::CreatePen(PS_DOT, 1, RGB(32, 240, 32));
    HGDIOBJ oldPen = ::SelectObject(memory, pen);
    for (const orv::BitmapLine& line : plan.lines) {
        ::MoveToEx(memory, line.from.x, line.from.y, nullptr);
        ::LineTo(memory, line.to.x, line.to.y);
    }
    for (const orv::ScreenBlock& block : plan.orBack) {
        const orv::Rect& r = block.screen;
        ::BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, memory,
                 block.inBitmap.x, block.inBitmap.y, SRCPAINT);
    }
    ::SelectObject(memory, oldPen);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(pen);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(desktop, screen);
}

// The window-system calls one drawing makes, from its plan.
long CallsOf(const orv::DesktopDrawing& d) {
    // GetDesktopWindow, GetWindowDC, CreateCompatibleDC, CreateCompatibleBitmap, 2 SelectObject,
    // CreatePen, 2 SelectObject back, 2 DeleteObject, DeleteDC, ReleaseDC.
    long calls = 13;
    if (d.startBlack) ++calls;  // PatBlt
    calls += static_cast<long>(d.copiesIn.size() + d.orBack.size() + 2 * d.lines.size());
    return calls;
}

template <class Draw>
double TimePerDrawing(int repeat, Draw draw) {
    draw();  // warm-up
    ::GdiFlush();
    const double start = bench::NowMs();
    for (int i = 0; i < repeat; ++i) draw();
    ::GdiFlush();
    return (bench::NowMs() - start) / repeat;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int repeat = std::max(1, bench::IntOption(argc, argv, L"--repeat=", 50));
    const int pitch = std::max(1, bench::IntOption(argc, argv, L"--pitch=", 80));

    orv::win32::Win32Platform platform(::GetModuleHandleW(nullptr));
    orv::CDiagnosticLog log(platform, platform);
    orv::CDisplayList displayList(platform, log);
    orv::CWindowWalk walk(platform, log);
    walk.SetMaxHWNDCount(1000);
    orv::DisplayList displays;
    orv::WindowList windows;
    displayList.BuildDisplayList(displays);
    walk.EnumerateWindows(windows);
    // The desktop may hold no window of its own: one stands in, without edges of its own.
    if (windows.empty()) windows.resize(1);
    orv::CScreenGrid grid;
    grid.BuildGrid(displays, windows, orv::GridParams{pitch, false}, platform.PrimaryWorkArea());
    const int width = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);

    const orv::DesktopDrawing copyPlan =
        orv::PlanGridDrawing(grid, orv::GridDrawMethod::kCopyAndOr);
    const orv::DesktopDrawing stripPlan =
        orv::PlanGridDrawing(grid, orv::GridDrawMethod::kLineStrips);
    std::printf(
        "virtual screen %dx%d, %zu display(s), pitch %d: %zu vertical and %zu horizontal lines\n",
        width, height, displays.size(), pitch, grid.VertLines().size(), grid.HorzLines().size());

    const double bare = TimePerDrawing(repeat, [&] { BareDrawing(copyPlan); });
    const double copy = TimePerDrawing(
        repeat, [&] { orv::DrawGrid(platform, grid, orv::GridDrawMethod::kCopyAndOr); });
    const double strips = TimePerDrawing(
        repeat, [&] { orv::DrawGrid(platform, grid, orv::GridDrawMethod::kLineStrips); });
    ::InvalidateRect(::GetDesktopWindow(), nullptr, TRUE);

    std::printf("  bare loop (displays blitted in and out)   %7.2f ms per drawing\n", bare);
    std::printf(
        "  DrawGrid, copy and OR                     %7.2f ms per drawing (%.2f x bare), "
        "%ld window-system calls\n",
        copy, copy / bare, CallsOf(copyPlan));
    std::printf(
        "  DrawGrid, line strips (the program's)     %7.2f ms per drawing (%.2f x bare), "
        "%ld window-system calls, %zu strips\n",
        strips, strips / bare, CallsOf(stripPlan), stripPlan.orBack.size());
    // Ten drawings a second: each millisecond per drawing is one per cent of the thread's time.
    std::printf("  at ten drawings a second: %.0f%% and %.0f%% of the dialog's thread\n", copy,
                strips);
    return 0;
}
