// The program itself: the system version, its file and its command line.
#include <windows.h>

#include <vector>

#include "platform/win32/convert.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

namespace {

using GetVersionExFunction = BOOL(WINAPI*)(OSVERSIONINFOW*);

// GetVersionExW is declared deprecated by some SDKs, and warnings are errors; it is reached
// through a pointer from the module, which every compiler takes without a warning.
GetVersionExFunction FindGetVersionEx() {
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr) return nullptr;
    FARPROC procedure = ::GetProcAddress(kernel, "GetVersionExW");
    if (procedure == nullptr) return nullptr;
    // Through the generic function type, so that the conversion is not flagged as a cast
    // between incompatible function types.
    return reinterpret_cast<GetVersionExFunction>(reinterpret_cast<void (*)()>(procedure));
}

}  // namespace

OsVersion Win32Platform::QueryOsVersion() {
    OsVersion version;
    GetVersionExFunction getVersionEx = FindGetVersionEx();
    if (getVersionEx == nullptr) return version;
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!getVersionEx(&info)) return version;
    version.major = info.dwMajorVersion;
    version.minor = info.dwMinorVersion;
    version.build = info.dwBuildNumber;
    return version;
}

// GetModuleFileNameW cuts a long path to the buffer and says so only by filling it; the buffer
// doubles until the path fits.
WString Win32Platform::ProgramPath() {
    std::vector<wchar_t> buffer(MAX_PATH, L'\0');
    while (buffer.size() <= 32768 * 2) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD copied = ::GetModuleFileNameW(nullptr, buffer.data(), size);
        if (copied == 0) return WString();
        if (copied < size) return FromWide(buffer.data(), copied);
        buffer.assign(buffer.size() * 2, L'\0');
    }
    return WString();
}

WString Win32Platform::ProcessCommandLine() {
    const wchar_t* line = ::GetCommandLineW();
    if (line == nullptr) return WString();
    return FromWide(line, ::wcslen(line));
}

}  // namespace orv::win32
