// Time, session, program, processes, shell windows and the registry of the fake desktop, and
// the call counts.
#include "fake/fake_desktop.h"

namespace orv {

FakeDesktop::FakeDesktop() {
    resourceStrings[101] = u"バージョン情報 Orvandel(&A)...";
}

void FakeDesktop::tally(const char* method) {
    ++m_calls[method];
    ++m_totalCalls;
}

long FakeDesktop::callsOf(const std::string& method) const {
    const auto it = m_calls.find(method);
    return it == m_calls.end() ? 0 : it->second;
}

void FakeDesktop::resetCallCounts() {
    m_calls.clear();
    m_totalCalls = 0;
}

// ---- Timers, waits, session --------------------------------------------------------------------

TimerHandle FakeDesktop::StartTimer(unsigned id, unsigned periodMs) {
    tally("StartTimer");
    return clock.start(id, periodMs);
}

void FakeDesktop::StopTimer(TimerHandle handle) {
    tally("StopTimer");
    clock.stop(handle);
}

void FakeDesktop::Wait(unsigned milliseconds) {
    tally("Wait");
    clock.wait(milliseconds);
}

std::uint64_t FakeDesktop::TickCountMs() {
    tally("TickCountMs");
    return clock.now();
}

void FakeDesktop::RegisterSessionNotification() {
    tally("RegisterSessionNotification");
    ++sessionRegistrations;
}

void FakeDesktop::LockSession() {
    tally("LockSession");
    ++sessionLocks;
}

void FakeDesktop::BroadcastMonitorPowerOff() {
    tally("BroadcastMonitorPowerOff");
    ++monitorPowerOffs;
}

// ---- Program
// -------------------------------------------------------------------------------------

OsVersion FakeDesktop::QueryOsVersion() {
    tally("QueryOsVersion");
    return version;
}

WString FakeDesktop::ProgramPath() {
    tally("ProgramPath");
    return programPath;
}

WString FakeDesktop::ProcessCommandLine() {
    tally("ProcessCommandLine");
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
    tally("SnapshotProcesses");
    if (processSnapshotFails) return false;
    out.clear();
    for (const auto& entry : processes) {
        out.push_back(ProcessEntry{entry.second.processId, entry.second.exeFile});
    }
    return true;
}

bool FakeDesktop::ReadFirstModulePath(std::uint32_t processId, WString& path) {
    tally("ReadFirstModulePath");
    const auto it = processes.find(processId);
    if (it == processes.end() || !it->second.moduleListReadable) return false;
    path = it->second.firstModulePath;
    return true;
}

bool FakeDesktop::WindowProcess(WndHandle h, std::uint32_t& processId, std::uint32_t& threadId) {
    tally("WindowProcess");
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
    tally("InitializeCom");
    ++comInitializations;
}

bool FakeDesktop::ListShellWindows(std::vector<ShellWindow>& out) {
    tally("ListShellWindows");
    if (shellWindowsFail) return false;
    out = shellWindows;
    return true;
}

bool FakeDesktop::ShortPathName(const WString& path, WString& shortPath) {
    tally("ShortPathName");
    const auto it = shortPathNames.find(path);
    if (it == shortPathNames.end()) return false;
    shortPath = it->second;
    return true;
}

// ---- Registry
// ------------------------------------------------------------------------------------

long FakeDesktop::OpenRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) {
    tally("OpenRegistryKey");
    return registry.Open(parent, subkey, out);
}

long FakeDesktop::OpenRegistryKeyUnfollowed(KeyHandle parent, const WString& subkey,
                                            KeyHandle& out) {
    tally("OpenRegistryKeyUnfollowed");
    return registry.OpenUnfollowed(parent, subkey, out);
}

long FakeDesktop::CreateRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) {
    tally("CreateRegistryKey");
    return registry.Create(parent, subkey, out);
}

void FakeDesktop::CloseRegistryKey(KeyHandle key) {
    tally("CloseRegistryKey");
    registry.Close(key);
}

long FakeDesktop::ReadRegistryValue(KeyHandle key, const WString& name, std::uint32_t& type,
                                    std::vector<std::uint8_t>& data) {
    tally("ReadRegistryValue");
    return registry.Read(key, name, type, data);
}

long FakeDesktop::WriteRegistryValue(KeyHandle key, const WString& name, std::uint32_t type,
                                     const std::uint8_t* data, std::uint32_t size) {
    tally("WriteRegistryValue");
    return registry.Write(key, name, type, data, size);
}

long FakeDesktop::EnumRegistrySubkey(KeyHandle key, std::uint32_t index, WString& name) {
    tally("EnumRegistrySubkey");
    return registry.EnumSubkey(key, index, name);
}

long FakeDesktop::DeleteRegistryKey(KeyHandle key, const WString& subkey) {
    tally("DeleteRegistryKey");
    return registry.Delete(key, subkey);
}

}  // namespace orv
