// The diagnostic log: the whole text of edit control 1003 and whether detail lines are written.
// A reset puts the header line in; appends add to its end.
#pragma once

#include "common/work_slices.h"

#include "platform/dialog_services.h"
#include "platform/process_services.h"

namespace orv {

class CDiagnosticLog {
  public:
    CDiagnosticLog(DialogServices& dialog, ProcessServices& process)
        : m_dialog(dialog), m_process(process) {}
    CDiagnosticLog(const CDiagnosticLog&) = delete;
    CDiagnosticLog& operator=(const CDiagnosticLog&) = delete;

    // Binds the pane (the first reset does) and sets it to the header line.
    void ResetLog();
    void AppendLog(const WString& text);
    // Adds the lines collected by an open batch now, for example before a message box.
    void FlushLog();

    // A long trace goes into the pane a part at a time, the dialog's messages in between.
    void SetSlices(CWorkSlices* slices) { m_slices = slices; }

    // Detail lines are written only while this is on; the test stands at each call site.
    bool IsEnabled() const { return m_bEnableDebugLog; }
    void SetEnabled(bool enabled) { m_bEnableDebugLog = enabled; }
    // False until the first reset found the pane.
    bool IsBound() const { return m_hLogEdit != 0; }

    // The size of one part of a long trace. Wine's edit control spends 20 to 40 ms on every
    // append besides about 45 microseconds a line: parts of this size keep each append well
    // under a tenth of a second and add only a few appends to the longest trace.
    static constexpr size_t kFlushPartChars = 65536;

    // Collects the log lines of one operation and adds them to the pane in one go when the
    // outermost batch ends: appending line by line costs the edit control a pass over its whole
    // text each time. Nested operations share the outer batch.
    class Batch {
      public:
        explicit Batch(CDiagnosticLog& log) : m_log(log) { ++m_log.m_nBatchDepth; }
        ~Batch() {
            if (--m_log.m_nBatchDepth == 0) m_log.FlushLog();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        CDiagnosticLog& m_log;
    };

  private:
    DialogServices& m_dialog;
    ProcessServices& m_process;
    WndHandle m_hLogEdit = 0;
    CWorkSlices* m_slices = nullptr;
    bool m_bEnableDebugLog = false;
    int m_nBatchDepth = 0;
    WString m_strPending;
};

}  // namespace orv
