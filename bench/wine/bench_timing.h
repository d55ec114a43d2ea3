// What the timed runs under Wine share: a millisecond clock and the reading of a numeric option.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <cwchar>

namespace bench {

// Milliseconds from the performance counter.
inline double NowMs() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f{};
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The number after the first argument that starts with name ("--repeat="); fallback without.
inline int IntOption(int argc, wchar_t** argv, const wchar_t* name, int fallback) {
    const size_t length = std::wcslen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::wcsncmp(argv[i], name, length) == 0) return _wtoi(argv[i] + length);
    }
    return fallback;
}

}  // namespace bench
