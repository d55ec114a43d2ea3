// Mixed DPI on the fake desktop: monitors of different scale, and what the window system does to
// a window that a placement moves onto a monitor of another DPI. The model follows Microsoft's
// documentation:
// - "WM_DPICHANGED message":
//   https://learn.microsoft.com/windows/win32/hidpi/wm-dpichanged
//   sent when a window moves to a monitor of another DPI; lParam is a suggested rectangle,
//   scaled for the new DPI, that well-behaved programs take with SetWindowPos; only
//   per-monitor-aware windows act on it.
// - "WM_GETDPISCALEDSIZE message":
//   https://learn.microsoft.com/windows/win32/hidpi/wm-getdpiscaledsize
//   sent before WM_DPICHANGED to per-monitor v2 windows only; the size a window answers becomes
//   the size of the suggested rectangle, and without an answer the scaling is linear.
// - "DPI_AWARENESS_CONTEXT handle":
//   https://learn.microsoft.com/windows/win32/hidpi/dpi-awareness-context
//   unaware windows are scaled by the system from 96 DPI, system-aware ones from the DPI they
//   read at start, per-monitor ones are not scaled by the system at all.
// - "High DPI Desktop Application Development on Windows":
//   https://learn.microsoft.com/windows/win32/hidpi/high-dpi-desktop-application-development-on-windows
//   the system bitmap-stretches unaware and system-aware windows to their physical size.
// - "LogicalToPhysicalPointForPerMonitorDPI function":
//   https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-logicaltophysicalpointforpermonitordpi
//   a per-monitor-aware caller (Orvandel's manifest declares PerMonitorV2) is given the
//   physical coordinates of every window, a stretched one included, while an unaware program
//   sees its own window in 96-DPI units.
//
// So the fake keeps every rectangle in physical pixels, as Orvandel reads and sets them, and
// after each placement that it carries out it looks at the monitor holding the largest part of
// the window as shown (a minimised window is shown on none and keeps its DPI). When that
// monitor's DPI differs from the window's:
// - the rectangle set keeps its top-left corner and has its size scaled by new DPI / old DPI
//   (MulDiv rounding): the suggested rectangle of a per-monitor window (a v2 window may answer
//   another size first), and the new physical rectangle of an unaware or system-aware window,
//   whose size in its own units stays the same while the system stretches it by the new factor;
//   such a window cannot refuse;
// - a per-monitor window takes the suggested rectangle, ignores it (and keeps the rectangle
//   set), takes it only at the next pump (a program that defers its new layout to a later
//   message, after the placements queued to it meanwhile), or takes what a test hook answers;
// - a maximised window fills the work area of its new monitor whatever it does, and the system
//   keeps its restore rectangle at the same size in the window's own units, i.e. scaled.
// Modelling choices where the pages say nothing: the DPI is decided once per placement, from
// the rectangle set (the window's own answer does not start a second change), and a window with
// a fixed size (a dialog that cannot be resized) is that size at 96 DPI times its DPI / 96
// whatever it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/types.h"

namespace orv {

constexpr unsigned kFakeDefaultDpi = 96;

enum class FakeDpiAwareness { Unaware, SystemAware, PerMonitor, PerMonitorV2 };

// What a per-monitor window does with WM_DPICHANGED.
enum class FakeDpiReaction { TakeSuggested, Ignore, TakeSuggestedLater, Hook };

// What a window does when its DPI changes, and what it knows of its DPI.
struct FakeDpiBehaviour {
    // Unaware is the system's default for a program that declares nothing.
    FakeDpiAwareness awareness = FakeDpiAwareness::Unaware;
    unsigned systemDpi = kFakeDefaultDpi;  // what a system-aware program read at its start
    FakeDpiReaction reaction = FakeDpiReaction::TakeSuggested;
    // Hook: the rectangle the window takes, from the suggested one and the one set.
    std::function<Rect(const Rect& suggested, const Rect& set, unsigned newDpi, unsigned oldDpi)>
        hook;
    // Per-monitor v2 only (WM_GETDPISCALEDSIZE): the size the window wants at newDpi for the
    // pending size; empty answer: the linear scaling.
    std::function<std::optional<Size>(unsigned newDpi, Size pending)> scaledSize;
    // A window that cannot be resized: its size at 96 DPI.
    std::optional<Size> fixedSize96;
};

// A window of that awareness that answers a DPI change with that reaction.
FakeDpiBehaviour Aware(FakeDpiAwareness awareness, FakeDpiReaction reaction);
// A system-aware window whose program read systemDpi at its start.
FakeDpiBehaviour SystemAware(unsigned systemDpi);

// One DPI change the fake carried out.
struct FakeDpiChange {
    WndHandle hWnd = 0;
    unsigned oldDpi = kFakeDefaultDpi;
    unsigned newDpi = kFakeDefaultDpi;
    Rect set;        // the rectangle the placement gave, screen coordinates
    Rect suggested;  // scaled for the new DPI
};

// value * numerator / denominator rounded to the nearest, halves away from zero, as MulDiv.
std::int32_t FakeMulDiv(std::int32_t value, unsigned numerator, unsigned denominator);

// r keeping its top-left corner, its size scaled by newDpi / oldDpi.
Rect FakeScaledFromTopLeft(const Rect& r, unsigned newDpi, unsigned oldDpi);

}  // namespace orv
