// This program, the process list with the first module of each process, a window's process
// and thread, the shell's list of open shell windows (through COM), and short path names.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace orv {

struct OsVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
};

// One entry of the process list.
struct ProcessEntry {
    std::uint32_t processId = 0;
    WString exeFile;  // file name only, as the process list reports it
};

// One entry of the shell's list of open shell windows. A file-manager view reports the parsing
// path of its focused item; a browser reports its page address.
struct ShellWindow {
    WndHandle hWnd = 0;
    bool isWebBrowserApp = false;  // offers IWebBrowserApp (file-manager lookup)
    bool hasFocusedItem = false;   // the whole focused-item chain succeeded
    WString focusedItemPath;
    bool isWebBrowser2 = false;  // offers IWebBrowser2 (browser lookup)
    WString locationURL;
};

class ProcessServices {
  public:
    virtual ~ProcessServices() = default;

    // ---- Process, program --------------------------------------------------------------------
    virtual OsVersion QueryOsVersion() = 0;
    // Full path of the program file.
    virtual WString ProgramPath() = 0;
    // The command line exactly as the process received it.
    virtual WString ProcessCommandLine() = 0;

    // ---- Processes and shell windows ---------------------------------------------------------
    // Snapshot of the process list; false when it cannot be taken.
    virtual bool SnapshotProcesses(std::vector<ProcessEntry>& out) = 0;
    // Full path of the first module of the process; false when its module list cannot be read.
    virtual bool ReadFirstModulePath(std::uint32_t processId, WString& path) = 0;
    // Process and thread of a window; false when the window is gone.
    virtual bool WindowProcess(WndHandle h, std::uint32_t& processId, std::uint32_t& threadId) = 0;
    // The process runs elevated (TokenElevation of its token, opened with
    // PROCESS_QUERY_LIMITED_INFORMATION); false when that cannot be read.
    virtual bool ProcessRunsElevated(std::uint32_t processId) = 0;
    // This program runs elevated.
    virtual bool SelfRunsElevated() = 0;
    // COM for the multithreaded apartment on the calling thread; left initialised.
    virtual void InitializeCom() = 0;
    // The shell's open shell windows; false when the list cannot be created.
    virtual bool ListShellWindows(std::vector<ShellWindow>& out) = 0;

    // ---- Files -------------------------------------------------------------------------------
    // The short (8.3) form of a path as the file system gives it, whatever its length; false when
    // the path names no file or the form cannot be had.
    virtual bool ShortPathName(const WString& path, WString& shortPath) = 0;
};

}  // namespace orv
