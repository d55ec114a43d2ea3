// The census: completes captured windows with the executable, its path and, for file-manager
// and browser windows, the location they show, so that a stored arrangement can recognise
// windows after their handles are gone.
#include <unordered_map>

#include "common/text.h"
#include "shell/orvandel_dlg.h"

namespace orv {

namespace {

// Stands for "no location found"; it never reaches a record.
const WString kNoLocation = u"<PATH>";

struct ModulePath {
    bool readable = false;
    WString path;
};

}  // namespace

const std::vector<ShellWindow>* COrvandelDlg::ShellWindowsForLookup(
    std::vector<ShellWindow>& ownList) {
    // Inside a census the shell's list is created once and shared by every lookup.
    if (m_pCensusShellWindows != nullptr) {
        if (!m_bCensusShellWindowsRead) {
            m_bCensusShellWindowsRead = true;
            m_bCensusShellWindowsAvailable = m_platform.ListShellWindows(*m_pCensusShellWindows);
        }
        return m_bCensusShellWindowsAvailable ? m_pCensusShellWindows : nullptr;
    }
    return m_platform.ListShellWindows(ownList) ? &ownList : nullptr;
}

void COrvandelDlg::GetExplorerAddress(WndHandle hWnd, WString& location) {
    std::vector<ShellWindow> ownList;
    const std::vector<ShellWindow>* windows = ShellWindowsForLookup(ownList);
    if (windows == nullptr) return;
    for (const ShellWindow& window : *windows) {
        if (!window.isWebBrowserApp || window.hWnd != hWnd) continue;
        if (window.hasFocusedItem) location = window.focusedItemPath;
        return;
    }
}

void COrvandelDlg::GetBrowserAddress(WndHandle hWnd, WString& location) {
    std::vector<ShellWindow> ownList;
    const std::vector<ShellWindow>* windows = ShellWindowsForLookup(ownList);
    if (windows == nullptr) return;
    // Every item is visited: when several match, the last one wins.
    for (const ShellWindow& window : *windows) {
        if (window.isWebBrowser2 && window.hWnd == hWnd) location = window.locationURL;
    }
}

void COrvandelDlg::GetRelocationInfoPC(WindowList& list) {
    LogBatch batch(*this);
    if (list.empty()) {
        ShowMessage(u"COrvandelDlg::GetRelocationInfoPC配列要素がありません");
        return;
    }
    std::vector<ProcessEntry> processes;
    if (!m_platform.SnapshotProcesses(processes)) {
        ShowMessage(u"CreateToolhelp32Snapshot()に失敗しました");
        return;
    }
    ResetLog();

    // The first entry of each process id, as a walk from the start of the snapshot finds it.
    std::unordered_map<std::uint32_t, size_t> processIndex;
    for (size_t i = 0; i < processes.size(); ++i) processIndex.emplace(processes[i].processId, i);
    // Each process's module list is read once per census, however many windows it has.
    std::unordered_map<std::uint32_t, ModulePath> modulePaths;

    std::vector<ShellWindow> shellWindows;
    m_pCensusShellWindows = &shellWindows;
    m_bCensusShellWindowsRead = false;
    m_bCensusShellWindowsAvailable = false;
    bool comInitialised = false;

    for (size_t i = 0; i < list.size(); ++i) {
        WindowEntry& entry = list[i];
        std::uint32_t processId = 0;
        std::uint32_t threadId = 0;
        const bool found = m_platform.WindowProcess(entry.hWnd, processId, threadId);
        if (!found) processId = 0;
        if (m_bEnableDebugLog) {
            AppendLog(u"[" + DecimalText(static_cast<std::int64_t>(i)) + u"] hWnd , PID , ThID  " +
                      DecimalText(HandleForLog(entry.hWnd)) + u", " +
                      DecimalText(static_cast<std::int32_t>(processId)) + u" :");
        }
        if (!found) continue;
        const auto process = processIndex.find(processId);
        if (process == processIndex.end()) continue;
        const WString& exeFile = processes[process->second].exeFile;

        if (m_bEnableDebugLog) {
            AppendLog(u" szExeFile=" + exeFile + u" \r\n    title=" + entry.title + u" :  class=" +
                      entry.className + u" : ");
        }
        entry.exeName = exeFile;

        auto module = modulePaths.find(processId);
        if (module == modulePaths.end()) {
            ModulePath read;
            read.readable = m_platform.ReadFirstModulePath(processId, read.path);
            module = modulePaths.emplace(processId, std::move(read)).first;
        }
        if (module->second.readable) {
            if (m_bEnableDebugLog) AppendLog(u" " + module->second.path + u" \r\n");
            entry.fullPathName = module->second.path;
        } else if (m_bEnableDebugLog) {
            AppendLog(u"\r\n");
        }

        // COM stays initialised once it is; one call covers the whole census.
        if (!comInitialised) {
            m_platform.InitializeCom();
            comInitialised = true;
        }

        WString location = kNoLocation;
        if (!m_bDisableAddressGet) {
            if (EqualsIgnoringAsciiCase(exeFile, u"explorer.exe")) {
                GetExplorerAddress(entry.hWnd, location);
            } else if (EqualsIgnoringAsciiCase(exeFile, u"iexplore.exe")) {
                GetBrowserAddress(entry.hWnd, location);
            }
        }
        if (location == kNoLocation) {
            entry.addressURLName = u"*";
        } else {
            entry.addressURLName = location;
            if (m_bEnableDebugLog) AppendLog(u"    addr=" + location + u" \r\n");
        }
    }
    m_pCensusShellWindows = nullptr;
}

}  // namespace orv
