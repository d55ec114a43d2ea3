// Time, session, program, processes, shell windows and the registry of the fake desktop, and
// the call counts.
#include <algorithm>
#include <cstring>

#include "fake/fake_desktop.h"

namespace orv {

FakeDesktop::FakeDesktop() {
    // The registry stamps its changes with the desktop's time.
    registry.takeTimeFrom(&clock);
    resourceStrings[101] = u"バージョン情報 Orvandel(&A)...";
}

void FakeDesktop::tally(PlatformCall call) {
    ++m_calls[static_cast<std::size_t>(call)];
    ++m_totalCalls;
}

std::vector<std::pair<PlatformCall, long>> FakeDesktop::callCounts() const {
    std::vector<std::pair<PlatformCall, long>> made;
    for (std::size_t i = 0; i < kPlatformCallCount; ++i) {
        if (m_calls[i] != 0) made.emplace_back(static_cast<PlatformCall>(i), m_calls[i]);
    }
    std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) {
        return std::strcmp(PlatformCallName(a.first), PlatformCallName(b.first)) < 0;
    });
    return made;
}

void FakeDesktop::resetCallCounts() {
    m_calls.fill(0);
    m_totalCalls = 0;
}

// ---- Timers, waits, session --------------------------------------------------------------------

TimerHandle FakeDesktop::StartTimer(unsigned id, unsigned periodMs) {
    tally(PlatformCall::kStartTimer);
    return clock.start(id, periodMs);
}

void FakeDesktop::StopTimer(TimerHandle handle) {
    tally(PlatformCall::kStopTimer);
    clock.stop(handle);
}

void FakeDesktop::Wait(unsigned milliseconds) {
    tally(PlatformCall::kWait);
    clock.wait(milliseconds);
}

std::uint64_t FakeDesktop::TickCountMs() {
    tally(PlatformCall::kTickCountMs);
    return clock.now();
}

void FakeDesktop::RegisterSessionNotification() {
    tally(PlatformCall::kRegisterSessionNotification);
    ++sessionRegistrations;
}

void FakeDesktop::LockSession() {
    tally(PlatformCall::kLockSession);
    ++sessionLocks;
}

void FakeDesktop::BroadcastMonitorPowerOff() {
    tally(PlatformCall::kBroadcastMonitorPowerOff);
    ++monitorPowerOffs;
}

// ---- Program
// -------------------------------------------------------------------------------------

OsVersion FakeDesktop::QueryOsVersion() {
    tally(PlatformCall::kQueryOsVersion);
    return version;
}

WString FakeDesktop::ProgramPath() {
    tally(PlatformCall::kProgramPath);
    return programPath;
}

WString FakeDesktop::ProcessCommandLine() {
    tally(PlatformCall::kProcessCommandLine);
    return commandLine;
}

// ---- Processes and shell windows ---------------------------------------------------------------

std::uint32_t FakeDesktop::addProcess(const WString& exeFile, const WString& firstModulePath,
                                      bool moduleListReadable) {
    while (processes.count(m_nextProcessId) != 0) ++m_nextProcessId;
    const std::uint32_t pid = m_nextProcessId++;
    processes[pid] = FakeProcess{pid, exeFile, firstModulePath, moduleListReadable};
    return pid;
}

bool FakeDesktop::SnapshotProcesses(std::vector<ProcessEntry>& out) {
    tally(PlatformCall::kSnapshotProcesses);
    if (processSnapshotFails) return false;
    out.clear();
    for (const auto& entry : processes) {
        out.push_back(ProcessEntry{entry.second.processId, entry.second.exeFile});
    }
    return true;
}

bool FakeDesktop::ReadFirstModulePath(std::uint32_t processId, WString& path) {
    tally(PlatformCall::kReadFirstModulePath);
    const auto it = processes.find(processId);
    if (it == processes.end() || !it->second.moduleListReadable) return false;
    path = it->second.firstModulePath;
    return true;
}

bool FakeDesktop::ProcessRunsElevated(std::uint32_t processId) {
    tally(PlatformCall::kProcessRunsElevated);
    if (std::find(m_unreadableTokens.begin(), m_unreadableTokens.end(), processId) !=
        m_unreadableTokens.end()) {
        return false;
    }
    return std::find(m_elevatedProcesses.begin(), m_elevatedProcesses.end(), processId) !=
           m_elevatedProcesses.end();
}

bool FakeDesktop::SelfRunsElevated() {
    tally(PlatformCall::kSelfRunsElevated);
    return selfElevated;
}

bool FakeDesktop::WindowProcess(WndHandle h, std::uint32_t& processId, std::uint32_t& threadId) {
    tally(PlatformCall::kWindowProcess);
    const FakeWindow* w = window(h);
    if (w == nullptr) {
        processId = 0;
        threadId = 0;
        return false;
    }
    processId = w->processId;
    threadId = w->threadId;
    return true;
}

void FakeDesktop::InitializeCom() {
    tally(PlatformCall::kInitializeCom);
    ++comInitializations;
}

bool FakeDesktop::ListShellWindows(std::vector<ShellWindow>& out) {
    tally(PlatformCall::kListShellWindows);
    if (shellWindowsFail) return false;
    out = shellWindows;
    return true;
}

bool FakeDesktop::ShortPathName(const WString& path, WString& shortPath) {
    tally(PlatformCall::kShortPathName);
    const auto it = shortPathNames.find(path);
    if (it == shortPathNames.end()) return false;
    shortPath = it->second;
    return true;
}

// ---- Registry
// ------------------------------------------------------------------------------------

long FakeDesktop::OpenRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) {
    tally(PlatformCall::kOpenRegistryKey);
    return registry.Open(parent, subkey, out);
}

long FakeDesktop::OpenRegistryKeyAsIs(KeyHandle parent, const WString& subkey,
                                      RegistryAccess access, KeyHandle& out) {
    tally(PlatformCall::kOpenRegistryKeyAsIs);
    return registry.OpenAsIs(parent, subkey, access, out);
}

long FakeDesktop::CreateRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) {
    tally(PlatformCall::kCreateRegistryKey);
    return registry.Create(parent, subkey, out);
}

void FakeDesktop::CloseRegistryKey(KeyHandle key) {
    tally(PlatformCall::kCloseRegistryKey);
    registry.Close(key);
}

long FakeDesktop::QueryRegistryKeyInfo(KeyHandle key, RegistryKeyInfo& info) {
    tally(PlatformCall::kQueryRegistryKeyInfo);
    return registry.QueryInfo(key, info);
}

long FakeDesktop::ReadRegistryValue(KeyHandle key, const WString& name, std::uint32_t& type,
                                    std::vector<std::uint8_t>& data) {
    tally(PlatformCall::kReadRegistryValue);
    return registry.Read(key, name, type, data);
}

long FakeDesktop::WriteRegistryValue(KeyHandle key, const WString& name, std::uint32_t type,
                                     const std::uint8_t* data, std::uint32_t size) {
    tally(PlatformCall::kWriteRegistryValue);
    return registry.Write(key, name, type, data, size);
}

long FakeDesktop::EnumRegistrySubkey(KeyHandle key, std::uint32_t index, WString& name) {
    tally(PlatformCall::kEnumRegistrySubkey);
    return registry.EnumSubkey(key, index, name);
}

long FakeDesktop::DeleteRegistryKey(KeyHandle key) {
    tally(PlatformCall::kDeleteRegistryKey);
    return registry.Delete(key);
}

long FakeDesktop::QueryRegistryKeyName(KeyHandle key, WString& fullName) {
    tally(PlatformCall::kQueryRegistryKeyName);
    return registry.QueryName(key, fullName);
}

long FakeDesktop::RenameRegistryKey(KeyHandle key, const WString& newName) {
    tally(PlatformCall::kRenameRegistryKey);
    return registry.Rename(key, newName);
}

}  // namespace orv
