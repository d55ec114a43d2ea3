// The window walk: every visible, titled top-level window in Z order, topmost first, within the
// window count limit.
#pragma once

#include <cstdint>

#include "common/work_slices.h"
#include "platform/window_services.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/window_entry.h"

namespace orv {

// A window's title and class read as the walk reads them: into buffers of 1000 characters with a
// count of 999, so at most 998 characters each, whatever the window answers.
class CWindowTexts {
  public:
    // False, and nothing read of the class, when the title is empty.
    bool Read(WindowServices& windows, WndHandle h, WString& title, WString& className);

  private:
    static constexpr int kBufferSize = 1000;
    static constexpr int kReadCount = 999;
    char16_t m_title[kBufferSize];
    char16_t m_className[kBufferSize];
};

class CWindowWalk {
  public:
    CWindowWalk(WindowServices& windows, CDiagnosticLog& log) : m_windows(windows), m_log(log) {}
    CWindowWalk(const CWindowWalk&) = delete;
    CWindowWalk& operator=(const CWindowWalk&) = delete;

    // Appends the windows of one walk to list.
    void EnumerateWindows(WindowList& list);
    // Whether the window of record is still the one recorded, asked of the window itself: it
    // exists, is visible, and reads the recorded title and class as a walk would read them.
    bool StillShowsAsRecorded(const WindowEntry& record, CWindowTexts& texts);

    // The dialog's messages get their turn between the windows of a walk.
    void SetSlices(CWorkSlices* slices) { m_slices = slices; }
    // A step of work that goes window by window outside a walk (the return's look at each kept
    // window).
    void StepSlices() { StepOf(m_slices); }

    // How many windows a walk examines, visible or not, before it stops (MaxHWNDCount).
    void SetMaxHWNDCount(std::int32_t count) { m_nMaxHWNDCount = count; }
    std::int32_t MaxHWNDCount() const { return m_nMaxHWNDCount; }

  private:
    WindowServices& m_windows;
    CDiagnosticLog& m_log;
    std::int32_t m_nMaxHWNDCount = 0;
    CWorkSlices* m_slices = nullptr;
};

}  // namespace orv
