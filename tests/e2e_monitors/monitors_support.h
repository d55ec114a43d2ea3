// What the scenes on three monitors share: the layout the set-up gives Wine
// (scripts/monitors-env.sh), the monitors as this process sees them, a change of the layout
// while Wine runs, the whole virtual screen read back pixel by pixel, and the right mouse button
// held anywhere on it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "e2e_fixture.h"

namespace e2e {

// The layout, in the order Wine enumerates the monitors (the heads' order, primary first).
constexpr RECT kPrimaryMonitor{0, 0, 1920, 1080};
constexpr RECT kPrimaryWork{0, 0, 1920, 1040};  // a 40-pixel taskbar at the bottom
constexpr RECT kLeftMonitor{-1280, 0, 0, 1024};
constexpr RECT kLeftWork{-1280, 24, 0, 1024};  // a 24-pixel bar at the top
constexpr RECT kTopMonitor{448, -768, 1472, 0};
constexpr RECT kTopWork = kTopMonitor;

// Heads for the stand-in Xinerama (root coordinates, primary first): the three monitors, the
// same with the left monitor at 1024x768, and the first two only.
constexpr char kThreeHeads[] = "1920x1080+1280+768,1280x1024+0+768,1024x768+1728+0";
constexpr char kLeftSmallerHeads[] = "1920x1080+1280+768,1024x768+256+768,1024x768+1728+0";
constexpr char kTwoHeads[] = "1920x1080+1280+768,1280x1024+0+768";

struct MonitorSeen {
    HMONITOR handle = nullptr;
    RECT monitor{};
    RECT work{};
    bool primary = false;
};

// The monitors in EnumDisplayMonitors' order.
std::vector<MonitorSeen> Monitors();
bool HasMonitors(const std::vector<RECT>& rects);
std::vector<RECT> ThreeMonitors();

// Gives Wine another layout while it runs: writes the heads into the stand-in's file and has a
// process started now (this program, --reset-displays) reset the display mode, which makes Wine
// read the heads again and tell every program. Waits until this process sees the monitors;
// false otherwise.
bool ChangeLayout(const char* heads, const std::vector<RECT>& expected);
// The reset itself, run in the process started by ChangeLayout.
int ResetDisplaysNow();

// The whole virtual screen, pixel by pixel (0xRRGGBB), addressed in screen coordinates.
class VirtualScreenImage {
  public:
    bool Capture();
    RECT Bounds() const { return m_bounds; }
    std::uint32_t At(LONG x, LONG y) const {
        return m_pixels[static_cast<size_t>(y - m_bounds.top) *
                            static_cast<size_t>(m_bounds.right - m_bounds.left) +
                        static_cast<size_t>(x - m_bounds.left)];
    }
    long Count(std::uint32_t colour) const;
    // With ORVANDEL_E2E_SHOTS naming a folder, saves the image there as a .bmp for looking at.
    void SaveForLooking(const wchar_t* name) const;

  private:
    RECT m_bounds{};
    std::vector<std::uint32_t> m_pixels;
};

// The right mouse button pressed at a point of the virtual screen and released when the object
// goes.
class RightButtonHold {
  public:
    explicit RightButtonHold(POINT at);
    ~RightButtonHold();
    RightButtonHold(const RightButtonHold&) = delete;
    RightButtonHold& operator=(const RightButtonHold&) = delete;
    bool Down() const { return m_down; }
    ULONGLONG HeldMs() const { return ::GetTickCount64() - m_pressedAt; }

  private:
    bool m_down = false;
    ULONGLONG m_pressedAt = 0;
};

// A black, untitled window over each monitor at the bottom of the Z order, on a thread of its
// own: what a desktop is on Windows, a surface that repaints itself when asked to. Under Wine
// without a virtual desktop the bare X root is nobody's window, and what is drawn on it stays.
class Backdrop {
  public:
    Backdrop();
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;
    bool Ready() const { return m_windows.size() == Monitors().size(); }

  private:
    void Run();
    std::thread m_thread;
    std::vector<HWND> m_windows;
    DWORD m_threadId = 0;
    HANDLE m_created = nullptr;
};

POINT ClientCentre(HWND window);
bool RectInside(const RECT& inner, const RECT& outer);
HMONITOR MonitorOf(HWND window);

// The scenes' fixture: a clean profile, the three monitors at the start (put back when an earlier
// scene left another layout), and after the scene.
class MonitorsTest : public OrvandelWithNotepadTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Changes the layout for this scene; it is put back at the end.
    bool UseLayout(const char* heads, const std::vector<RECT>& expected);

  private:
    bool m_changed = false;
};

}  // namespace e2e
