// The window host of the Wine benchmark: a child process of orvandel_wine_bench.exe that opens
// the windows and pumps their messages, so that they belong to another process, as the user's
// windows do for Orvandel. It moves its own windows on request, since a thread places its own
// windows at once, where another process waits for the host's thread for each of them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "e2e_support.h"

namespace bench {

// The class of every host window.
extern const wchar_t kHostClass[];
// The title every window of a host started with sameTitle has: one program, one title, one
// class, as many like windows of one editor.
extern const wchar_t kSameTitle[];

// With --spread=monitors the windows are dealt out over the work areas of every monitor in
// turn; without, one cascade over the primary desktop. Called before any window is placed.
void SpreadOverMonitors();

// Where host window i stands at capture time: a cascade over the desktop, or over the work
// area of monitor i modulo their number (the cascade fits the smallest, 1024x768).
RECT HomeRect(int i);

// The host process's own work (--host=EVENT): opens the windows at their home rectangles,
// signals the event and pumps messages until it is ended.
int RunHost(int windows, const std::wstring& readyEvent, bool sameTitle);

// The host process, its windows and its control window, seen from here.
struct Host {
    e2e::ChildProcess process;
    std::vector<HWND> windows;
    HWND control = nullptr;

    // Starts the host with count windows and finds them, window i at windows[i]; with
    // sameTitle every window has kSameTitle, and windows lists them in the Z order.
    bool Start(int count, bool sameTitle = false);

    // Every window to its home rectangle, so that each round starts from the same scene.
    bool PutHome() const;
    // Every window moved off its home rectangle.
    bool ShiftAll() const;
    // Until the host has carried out every placement queued for its windows (a sent message is
    // handled after the asynchronous placements queued earlier).
    void WaitIdle() const;

  private:
    bool Ask(UINT request) const;
};

// Writes a walk limit (MaxHWNDCount) into the profile that every host window stays within,
// whatever else is open on the desktop.
void RaiseWalkLimitAbove(const Host& host);

}  // namespace bench
