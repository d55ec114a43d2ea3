// The options of orvandel_wine_bench.exe, read from the process's own command line.
#pragma once

#include <windows.h>
// shellapi.h needs windows.h first
#include <shellapi.h>

#include <string>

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

}  // namespace bench
