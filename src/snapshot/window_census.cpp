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

bool CWindowCensus::GetRelocationInfoPC(WindowList& list, MessageReporter& reporter) {
    CDiagnosticLog::Batch batch(m_log);
    if (list.empty()) {
        reporter.ReportMessage(u"COrvandelDlg::GetRelocationInfoPC配列要素がありません");
        return false;
    }
    std::vector<ProcessEntry> processes;
    if (!m_process.SnapshotProcesses(processes)) {
        reporter.ReportMessage(u"CreateToolhelp32Snapshot()に失敗しました");
        return false;
    }
    m_log.ResetLog();
    const bool logging = m_log.IsEnabled();

    // The first entry of each process id, as a walk from the start of the snapshot finds it.
    std::unordered_map<std::uint32_t, size_t> processIndex;
    for (size_t i = 0; i < processes.size(); ++i) processIndex.emplace(processes[i].processId, i);
    // Each process's module list is read once per census, however many windows it has.
    std::unordered_map<std::uint32_t, ModulePath> modulePaths;

    ShellWindowLookup shell(m_process);
    bool comInitialised = false;

    for (size_t i = 0; i < list.size(); ++i) {
        WindowEntry& entry = list[i];
        std::uint32_t processId = 0;
        std::uint32_t threadId = 0;
        const bool found = m_process.WindowProcess(entry.hWnd, processId, threadId);
        if (!found) processId = 0;
        if (logging) {
            m_log.AppendLog(u"[" + DecimalText(static_cast<std::int64_t>(i)) +
                            u"] hWnd , PID , ThID  " + DecimalText(HandleForLog(entry.hWnd)) +
                            u", " + DecimalText(static_cast<std::int32_t>(processId)) + u" :");
        }
        if (!found) continue;
        const auto process = processIndex.find(processId);
        if (process == processIndex.end()) continue;
        const WString& exeFile = processes[process->second].exeFile;

        if (logging) {
            m_log.AppendLog(u" szExeFile=" + exeFile + u" \r\n    title=" + entry.title +
                            u" :  class=" + entry.className + u" : ");
        }
        entry.exeName = exeFile;

        auto module = modulePaths.find(processId);
        if (module == modulePaths.end()) {
            ModulePath read;
            read.readable = m_process.ReadFirstModulePath(processId, read.path);
            module = modulePaths.emplace(processId, std::move(read)).first;
        }
        if (module->second.readable) {
            if (logging) m_log.AppendLog(u" " + module->second.path + u" \r\n");
            entry.fullPathName = module->second.path;
        } else if (logging) {
            m_log.AppendLog(u"\r\n");
        }

        // COM stays initialised once it is; one call covers the whole census.
        if (!comInitialised) {
            m_process.InitializeCom();
            comInitialised = true;
        }

        WString location = kNoLocation;
        if (!m_bDisableAddressGet) {
            if (EqualsIgnoringAsciiCase(exeFile, u"explorer.exe")) {
                GetExplorerAddress(shell, entry.hWnd, location);
            } else if (EqualsIgnoringAsciiCase(exeFile, u"iexplore.exe")) {
                GetBrowserAddress(shell, entry.hWnd, location);
            }
        }
        if (location == kNoLocation) {
            entry.addressURLName = u"*";
        } else {
            entry.addressURLName = location;
            if (logging) m_log.AppendLog(u"    addr=" + location + u" \r\n");
        }
    }
    return true;
}

}  // namespace orv
