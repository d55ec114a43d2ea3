// The census: completes captured windows with the executable, its path and, for file-manager
// and browser windows, the location they show, so that a stored arrangement can recognise
// windows after their handles are gone. The filter then decides which windows take part.
#pragma once

#include "common/work_slices.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/message_reporter.h"
#include "platform/process_services.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/window_entry.h"

namespace orv {

class CWindowCensus {
  public:
    CWindowCensus(ProcessServices& process, CDiagnosticLog& log) : m_process(process), m_log(log) {}
    CWindowCensus(const CWindowCensus&) = delete;
    CWindowCensus& operator=(const CWindowCensus&) = delete;

    // Fills exeName, fullPathName and addressURLName of every record. An empty list or a
    // process list that cannot be taken is reported and leaves the list as it is; false then.
    bool GetRelocationInfoPC(WindowList& list, MessageReporter& reporter);
    // The focused item of a file-manager window, the page of a browser window; location is left
    // as it is when the window is not found.
    void GetExplorerAddress(WndHandle hWnd, WString& location);
    void GetBrowserAddress(WndHandle hWnd, WString& location);

    // Sets isValid of every record: the program's own dialog only when includeOwnWindow (check
    // box 1019, read by the caller once per store or apply), never the start button or the
    // desktop. An empty list is reported; false then.
    static bool CheckRelocationInfoPC(WindowList& list, bool includeOwnWindow,
                                      MessageReporter& reporter);

    // DisableAddressGet: every address is "*" and the shell is never asked.
    void SetDisableAddressGet(bool disable) { m_bDisableAddressGet = disable; }
    // The dialog's messages get their turn between the windows of a census.
    void SetSlices(CWorkSlices* slices) { m_slices = slices; }

  private:
    class ShellWindowLookup;
    struct CensusPass;
    void GetExplorerAddress(ShellWindowLookup& shell, WndHandle hWnd, WString& location);
    void GetBrowserAddress(ShellWindowLookup& shell, WndHandle hWnd, WString& location);
    // The steps of the census for record i of the list: its process (logged with the window),
    // then its executable, its module path and its location.
    void CompleteEntry(std::size_t i, WindowEntry& entry, CensusPass& pass);
    // The entry of the window's process in the snapshot; null when the window is gone or its
    // process is not in the snapshot.
    const ProcessEntry* FindProcessOf(std::size_t i, const WindowEntry& entry,
                                      const CensusPass& pass);
    // fullPathName, left as it is when the module list cannot be read.
    void FillModulePath(WindowEntry& entry, std::uint32_t processId, CensusPass& pass);
    // addressURLName: the location of a file-manager or browser window, else "*".
    void FillAddress(WindowEntry& entry, const WString& exeFile, CensusPass& pass);

    ProcessServices& m_process;
    CDiagnosticLog& m_log;
    bool m_bDisableAddressGet = false;
    CWorkSlices* m_slices = nullptr;
};

}  // namespace orv
