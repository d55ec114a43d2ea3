// The bare loops of the capture and restore: the Win32 calls the program makes for them, without
// any of its bookkeeping, as the yardstick of its figures. Also the pieces the bare loop of the
// slots (bare_slots.h) shares: the walk, the threads that answer, the placement.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// A visible titled top-level window as the walk finds it.
struct BareRecord {
    HWND window;
    std::wstring title;
    std::wstring className;
    RECT rect;
    bool iconic;
    WINDOWPLACEMENT placement;
};

// An EnumWindows callback that appends each window to the std::vector<HWND> at list.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM list);

// The walk of the top-level windows, with the visible titled ones' records.
void BareWalk(std::vector<BareRecord>& list);

// Whether a window's thread answers, asked once per thread, as the program does.
class BareThreads {
  public:
    bool Answers(HWND window);

  private:
    std::map<DWORD, bool> m_answers;
};

// SetWindowPlacement, and where it is refused (Wine, another process) the queued calls of the
// program's fallback.
void BarePlace(HWND h, const WINDOWPLACEMENT& placement);

// The display list of a capture or restore: the primary monitor and every monitor's rectangle.
void BareDisplays(std::vector<RECT>& monitors);

void BareCapture(std::vector<BareRecord>& list);
void BareRestore(const std::vector<BareRecord>& stored);

}  // namespace bench
