// Field-by-field conversions between the project's plain records and the window system's own,
// and between the project's UTF-16 strings and wide strings (both are UTF-16 on Windows).
#pragma once

#include <windows.h>

#include <cwchar>
#include <string>

#include "platform/types.h"

namespace orv::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide strings are UTF-16 on Windows");

inline const wchar_t* WidePtr(const WString& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline WString FromWide(const wchar_t* text, std::size_t length) {
    return WString(reinterpret_cast<const char16_t*>(text), length);
}

// A fixed buffer of the window system, up to its first null or its end, whichever comes first.
inline WString FromWideBuffer(const wchar_t* buffer, std::size_t capacity) {
    std::size_t length = 0;
    while (length < capacity && buffer[length] != L'\0') ++length;
    return FromWide(buffer, length);
}

// A number as the trace writes it.
inline WString DecimalOf(long long value) {
    const std::string digits = std::to_string(value);
    return WString(digits.begin(), digits.end());
}

inline HWND ToHwnd(WndHandle h) {
    return reinterpret_cast<HWND>(h);
}
inline WndHandle FromHwnd(HWND h) {
    return reinterpret_cast<WndHandle>(h);
}
inline MonitorHandle FromHmonitor(HMONITOR h) {
    return reinterpret_cast<MonitorHandle>(h);
}
inline HMONITOR ToHmonitor(MonitorHandle h) {
    return reinterpret_cast<HMONITOR>(h);
}
inline HICON ToHicon(std::uintptr_t h) {
    return reinterpret_cast<HICON>(h);
}
inline std::uintptr_t FromHicon(HICON h) {
    return reinterpret_cast<std::uintptr_t>(h);
}

inline Rect FromRect(const RECT& r) {
    return Rect{r.left, r.top, r.right, r.bottom};
}
inline RECT ToRect(const Rect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}
inline Point FromPoint(const POINT& p) {
    return Point{p.x, p.y};
}
inline POINT ToPoint(const Point& p) {
    return POINT{p.x, p.y};
}

inline WindowPlacement FromPlacement(const WINDOWPLACEMENT& wp) {
    WindowPlacement out;
    out.length = wp.length;
    out.flags = wp.flags;
    out.showCmd = wp.showCmd;
    out.ptMinPosition = FromPoint(wp.ptMinPosition);
    out.ptMaxPosition = FromPoint(wp.ptMaxPosition);
    out.rcNormalPosition = FromRect(wp.rcNormalPosition);
    return out;
}

inline WINDOWPLACEMENT ToPlacement(const WindowPlacement& p) {
    WINDOWPLACEMENT out{};
    out.length = p.length;
    out.flags = p.flags;
    out.showCmd = p.showCmd;
    out.ptMinPosition = ToPoint(p.ptMinPosition);
    out.ptMaxPosition = ToPoint(p.ptMaxPosition);
    out.rcNormalPosition = ToRect(p.rcNormalPosition);
    return out;
}

}  // namespace orv::win32
