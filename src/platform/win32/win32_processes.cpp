// The process list, the first module of a process, and the owner of a window.
#include <windows.h>

#include <tlhelp32.h>

#include "platform/win32/convert.h"
#include "platform/win32/raii.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

namespace {

// A module snapshot fails with ERROR_BAD_LENGTH while the process is loading or unloading
// modules; the documentation asks to try again then.
constexpr int kModuleSnapshotAttempts = 3;

UniqueSnapshot SnapshotModulesOf(DWORD processId) {
    for (int attempt = 0; attempt < kModuleSnapshotAttempts; ++attempt) {
        UniqueSnapshot snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
        if (snapshot || ::GetLastError() != ERROR_BAD_LENGTH) return snapshot;
    }
    return UniqueSnapshot();
}

}  // namespace

bool Win32Platform::SnapshotProcesses(std::vector<ProcessEntry>& out) {
    out.clear();
    UniqueSnapshot snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return false;

    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
         more = ::Process32NextW(snapshot.get(), &entry)) {
        ProcessEntry process;
        process.processId = entry.th32ProcessID;
        process.exeFile = FromWideBuffer(entry.szExeFile, MAX_PATH);
        out.push_back(std::move(process));
        entry.dwSize = sizeof(entry);
    }
    return true;
}

bool Win32Platform::ReadFirstModulePath(std::uint32_t processId, WString& path) {
    UniqueSnapshot snapshot = SnapshotModulesOf(processId);
    if (!snapshot) return false;

    MODULEENTRY32W module{};
    module.dwSize = sizeof(module);
    if (!::Module32FirstW(snapshot.get(), &module)) return false;
    path = FromWideBuffer(module.szExePath, MAX_PATH);
    return true;
}

bool Win32Platform::WindowProcess(WndHandle h, std::uint32_t& processId, std::uint32_t& threadId) {
    DWORD process = 0;
    const DWORD thread = ::GetWindowThreadProcessId(ToHwnd(h), &process);
    if (thread == 0) {
        processId = 0;
        threadId = 0;
        return false;
    }
    processId = process;
    threadId = thread;
    return true;
}

namespace {

// TokenElevation of a process's token; false when the token cannot be read.
bool TokenOfProcessIsElevated(HANDLE process) {
    HANDLE raw = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &raw)) return false;
    const UniqueHandle token(raw);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (!::GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof(elevation), &size) ||
        size != sizeof(elevation)) {
        return false;
    }
    return elevation.TokenIsElevated != 0;
}

}  // namespace

// An unelevated program may open an elevated process for PROCESS_QUERY_LIMITED_INFORMATION and
// read its token's elevation (OpenProcess and TokenElevation references), but not move its
// windows.
bool Win32Platform::ProcessRunsElevated(std::uint32_t processId) {
    const UniqueHandle process(
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId)));
    return process && TokenOfProcessIsElevated(process.get());
}

bool Win32Platform::SelfRunsElevated() {
    if (m_selfElevated < 0)
        m_selfElevated = TokenOfProcessIsElevated(::GetCurrentProcess()) ? 1 : 0;
    return m_selfElevated == 1;
}

}  // namespace orv::win32
