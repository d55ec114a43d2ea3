// The grid's drawing timed on the real window system (under Wine here, on its 1920x1080
// desktop): the program's own DrawGrid through its Win32 services, once per way of painting,
// next to a bare loop of the plain steps of one drawing (the desktop's image copied into a
// bitmap, the dotted lines drawn, the copy ORed back, everything made and released each time).
// Prints milliseconds per drawing, the ratio to the bare loop and the window-system calls of one
// drawing; asserts nothing.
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

// The plain steps of one drawing for one display at the origin, written out by hand with the
// same lines: what the drawing costs without the program around it.
void BareDrawing(int width, int height, const orv::DesktopDrawing& lines) {
    HWND desktop = ::GetDesktopWindow();
    HDC screen = ::GetWindowDC(desktop);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    HPEN pen = ::CreatePen(PS_DOT, 1, RGB(32, 240, 32));
    HGDIOBJ oldPen = ::SelectObject(memory, pen);
    for (const orv::BitmapLine& line : lines.lines) {
        ::MoveToEx(memory, line.from.x, line.from.y, nullptr);
        ::LineTo(memory, line.to.x, line.to.y);
    }
    ::BitBlt(screen, 0, 0, width, height, memory, 0, 0, SRCPAINT);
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
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);

    const orv::DesktopDrawing copyPlan =
        orv::PlanGridDrawing(grid, orv::GridDrawMethod::kCopyAndOr);
    const orv::DesktopDrawing stripPlan =
        orv::PlanGridDrawing(grid, orv::GridDrawMethod::kLineStrips);
    std::printf("desktop %dx%d, %zu display(s), pitch %d: %zu vertical and %zu horizontal lines\n",
                width, height, displays.size(), pitch, grid.VertLines().size(),
                grid.HorzLines().size());

    const double bare = TimePerDrawing(repeat, [&] { BareDrawing(width, height, copyPlan); });
    const double copy = TimePerDrawing(
        repeat, [&] { orv::DrawGrid(platform, grid, orv::GridDrawMethod::kCopyAndOr); });
    const double strips = TimePerDrawing(
        repeat, [&] { orv::DrawGrid(platform, grid, orv::GridDrawMethod::kLineStrips); });
    ::InvalidateRect(::GetDesktopWindow(), nullptr, TRUE);

    std::printf("  bare loop (two full blits and the lines)  %7.2f ms per drawing\n", bare);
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
