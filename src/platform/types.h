// Plain value types shared by the portable logic and the platform seam. They mirror the
// window system's own records field by field, so the Win32 layer converts them one to one.
#pragma once

#include <cstdint>
#include <string>

namespace orv {

// Texts are UTF-16 everywhere, as the window system keeps them.
using WString = std::u16string;

// Opaque, pointer-sized handles. 0 is "no object" for every kind.
using WndHandle = std::uintptr_t;
using MonitorHandle = std::uintptr_t;
using TimerHandle = std::uintptr_t;
using KeyHandle = std::uintptr_t;

// Screen pixels, signed 32-bit; right and bottom are exclusive.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Point& a, const Point& b) { return !(a == b); }
};

struct Size {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

// Show commands and placement flags with the window system's numeric values.
enum : std::uint32_t {
    kSwHide = 0,
    kSwShowNormal = 1,
    kSwShowMinimized = 2,
    kSwShowMaximized = 3,
    kSwShowNoActivate = 4,
    kSwShow = 5,
    kSwMinimize = 6,
    kSwShowMinNoActive = 7,
    kSwShowNa = 8,
    kSwRestore = 9,
};
enum : std::uint32_t {
    kWpfSetMinPosition = 0x1,
    kWpfRestoreToMaximized = 0x2,
};

// The placement record: rcNormalPosition counts from the work area of the window's monitor,
// as the window system reports it. All fields are 32-bit; length is 44.
struct WindowPlacement {
    std::uint32_t length = 44;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = 0;
    Point ptMinPosition;
    Point ptMaxPosition;
    Rect rcNormalPosition;
    friend bool operator==(const WindowPlacement& a, const WindowPlacement& b) {
        return a.length == b.length && a.flags == b.flags && a.showCmd == b.showCmd &&
               a.ptMinPosition == b.ptMinPosition && a.ptMaxPosition == b.ptMaxPosition &&
               a.rcNormalPosition == b.rcNormalPosition;
    }
    friend bool operator!=(const WindowPlacement& a, const WindowPlacement& b) { return !(a == b); }
};

// Handles are written to the log as the signed 32-bit value of their low half.
inline std::int32_t HandleForLog(std::uintptr_t h) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(h & 0xFFFFFFFFu));
}

}  // namespace orv
