// The options of orvandel_wine_bench.exe, read from the process's own command line.
#pragma once

#include <windows.h>
// shellapi.h needs windows.h first
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// The value of the last --name=value on the command line; fallback without one.
inline std::wstring ArgumentValue(const wchar_t* name, const std::wstring& fallback) {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::wstring value = fallback;
    const std::wstring prefix = std::wstring(L"--") + name + L"=";
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        const std::wstring argument = arguments[i];
        if (argument.compare(0, prefix.size(), prefix) == 0) value = argument.substr(prefix.size());
    }
    if (arguments != nullptr) ::LocalFree(arguments);
    return value;
}

// The positive numbers of a comma-separated list such as "1000,3000,5000".
inline std::vector<int> SizeList(const std::wstring& list) {
    std::vector<int> sizes;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(L',', start), list.size());
        const int size = _wtoi(list.substr(start, comma - start).c_str());
        if (size > 0) sizes.push_back(size);
        start = comma + 1;
    }
    return sizes;
}

}  // namespace bench
