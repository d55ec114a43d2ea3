// What the timed runs under Wine share: a millisecond clock, the median and ratio of the figures,
// and the reading of a numeric option.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace bench {

// How long a command of the dialog, or a request to the benchmark's window host, may take.
constexpr DWORD kCommandTimeoutMs = 120000;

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

// How long action() took, in milliseconds.
template <typename Action>
double TimeMs(Action action) {
    const double start = NowMs();
    action();
    return NowMs() - start;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// value / base, 0 without a base.
inline double Ratio(double value, double base) {
    return base > 0 ? value / base : 0.0;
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
