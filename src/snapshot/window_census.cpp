#include "snapshot/window_census.h"

#include <unordered_map>

#include "common/text.h"

namespace orv {

namespace {

// Stands for "no location found"; it never reaches a record.
const WString kNoLocation = u"<PATH>";

struct ModulePath {
    bool readable = false;
    WString path;
};

}  // namespace

// The shell's window list for the lookups of one census: created at the first lookup that needs
// it and shared by all the others.
class CWindowCensus::ShellWindowLookup {
  public:
    explicit ShellWindowLookup(ProcessServices& process) : m_process(process) {}

    // Null when the list cannot be created.
    const std::vector<ShellWindow>* Windows() {
        if (!m_bRead) {
            m_bRead = true;
            m_bAvailable = m_process.ListShellWindows(m_windows);
        }
        return m_bAvailable ? &m_windows : nullptr;
    }

  private:
    ProcessServices& m_process;
    std::vector<ShellWindow> m_windows;
    bool m_bRead = false;
    bool m_bAvailable = false;
};

void CWindowCensus::GetExplorerAddress(WndHandle hWnd, WString& location) {
    ShellWindowLookup shell(m_process);
    GetExplorerAddress(shell, hWnd, location);
}

void CWindowCensus::GetBrowserAddress(WndHandle hWnd, WString& location) {
    ShellWindowLookup shell(m_process);
    GetBrowserAddress(shell, hWnd, location);
}

void CWindowCensus::GetExplorerAddress(ShellWindowLookup& shell, WndHandle hWnd,
                                       WString& location) {
    const std::vector<ShellWindow>* windows = shell.Windows();
    if (windows == nullptr) return;
    for (const ShellWindow& window : *windows) {
        if (!window.isWebBrowserApp || window.hWnd != hWnd) continue;
        if (window.hasFocusedItem) location = window.focusedItemPath;
        return;
    }
}

void CWindowCensus::GetBrowserAddress(ShellWindowLookup& shell, WndHandle hWnd, WString& location) {
    const std::vector<ShellWindow>* windows = shell.Windows();
    if (windows == nullptr) return;
    // Every item is visited: when several match, the last one wins.
    for (const ShellWindow& window : *windows) {
        if (window.isWebBrowser2 && window.hWnd == hWnd) location = window.locationURL;
    }
}

// What one census keeps while it walks the list: the process snapshot taken once, with the first
// entry of each process id as a walk from the start of the snapshot finds it; each process's
// module path, read once however many windows it has; the shell's window list; and whether COM
// was initialised, which one call does for the whole census.
struct CWindowCensus::CensusPass {
    explicit CensusPass(ProcessServices& process) : shell(process) {}
    std::vector<ProcessEntry> processes;
    std::unordered_map<std::uint32_t, size_t> processIndex;
    std::unordered_map<std::uint32_t, ModulePath> modulePaths;
    ShellWindowLookup shell;
    bool comInitialised = false;
    bool logging = false;
};

bool CWindowCensus::GetRelocationInfoPC(WindowList& list, MessageReporter& reporter) {
    CDiagnosticLog::Batch batch(m_log);
    if (list.empty()) {
        reporter.ReportMessage(u"COrvandelDlg::GetRelocationInfoPC配列要素がありません");
        return false;
    }
    CensusPass pass(m_process);
    if (!m_process.SnapshotProcesses(pass.processes)) {
        reporter.ReportMessage(u"CreateToolhelp32Snapshot()に失敗しました");
        return false;
    }
    m_log.ResetLog();
    pass.logging = m_log.IsEnabled();
    for (size_t i = 0; i < pass.processes.size(); ++i) {
        pass.processIndex.emplace(pass.processes[i].processId, i);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        StepOf(m_slices);
        CompleteEntry(i, list[i], pass);
    }
    return true;
}

void CWindowCensus::CompleteEntry(size_t i, WindowEntry& entry, CensusPass& pass) {
    const ProcessEntry* process = FindProcessOf(i, entry, pass);
    // A window closed since the walk, or whose process ended meanwhile, stays as it is.
    if (process == nullptr) return;
    if (pass.logging) {
        m_log.AppendLog(u" szExeFile=" + process->exeFile + u" \r\n    title=" + entry.title +
                        u" :  class=" + entry.className + u" : ");
    }
    entry.exeName = process->exeFile;
    FillModulePath(entry, process->processId, pass);
    if (!pass.comInitialised) {
        m_process.InitializeCom();
        pass.comInitialised = true;
    }
    FillAddress(entry, process->exeFile, pass);
}

const ProcessEntry* CWindowCensus::FindProcessOf(size_t i, const WindowEntry& entry,
                                                 const CensusPass& pass) {
    std::uint32_t processId = 0;
    std::uint32_t threadId = 0;
    const bool found = m_process.WindowProcess(entry.hWnd, processId, threadId);
    if (!found) processId = 0;
    if (pass.logging) {
        m_log.AppendLog(u"[" + DecimalText(static_cast<std::int64_t>(i)) +
                        u"] hWnd , PID , ThID  " + DecimalText(HandleForLog(entry.hWnd)) + u", " +
                        DecimalText(static_cast<std::int32_t>(processId)) + u" :");
    }
    if (!found) return nullptr;
    const auto process = pass.processIndex.find(processId);
    if (process == pass.processIndex.end()) return nullptr;
    return &pass.processes[process->second];
}

void CWindowCensus::FillModulePath(WindowEntry& entry, std::uint32_t processId, CensusPass& pass) {
    auto module = pass.modulePaths.find(processId);
    if (module == pass.modulePaths.end()) {
        ModulePath read;
        read.readable = m_process.ReadFirstModulePath(processId, read.path);
        module = pass.modulePaths.emplace(processId, std::move(read)).first;
    }
    if (module->second.readable) {
        if (pass.logging) m_log.AppendLog(u" " + module->second.path + u" \r\n");
        entry.fullPathName = module->second.path;
    } else if (pass.logging) {
        m_log.AppendLog(u"\r\n");
    }
}

void CWindowCensus::FillAddress(WindowEntry& entry, const WString& exeFile, CensusPass& pass) {
    WString location = kNoLocation;
    if (!m_bDisableAddressGet) {
        if (EqualsIgnoringAsciiCase(exeFile, u"explorer.exe")) {
            GetExplorerAddress(pass.shell, entry.hWnd, location);
        } else if (EqualsIgnoringAsciiCase(exeFile, u"iexplore.exe")) {
            GetBrowserAddress(pass.shell, entry.hWnd, location);
        }
    }
    if (location == kNoLocation) {
        entry.addressURLName = u"*";
    } else {
        entry.addressURLName = location;
        if (pass.logging) m_log.AppendLog(u"    addr=" + location + u" \r\n");
    }
}

}  // namespace orv
