// What the screen shows, read back as a user would see it in a screenshot, and the check that
// the grid's dotted green lies on the grid's columns and rows and nowhere else.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// The colour the grid's pen puts on a black screen: red 32, green 240, blue 32.
constexpr std::uint32_t kGridGreen = 0x20F020;  // 0xRRGGBB

// The whole primary screen, pixel by pixel (0xRRGGBB).
class ScreenImage {
  public:
    // Copies what the screen shows now; false when it cannot be read.
    bool Capture();
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t Pixel(int x, int y) const {
        return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) +
                        static_cast<size_t>(x)];
    }
    long Count(std::uint32_t colour) const;
    // For looking at: a 32-bit BMP file.
    bool SaveBmp(const std::wstring& path) const;

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

// The grid of one display without window edges: columns from the area's left every pitch and
// the closing column on its last pixel, rows likewise; each spans the area.
struct GridLinesOnScreen {
    RECT area{};
    std::vector<LONG> columns;
    std::vector<LONG> rows;
};
GridLinesOnScreen RegularGrid(const RECT& area, LONG pitch);

struct GridPixelCheck {
    long onLines = 0;   // pixels of the colour on a column or row of the grid
    long offLines = 0;  // pixels of the colour anywhere else
    std::string firstOffLine;
    std::vector<LONG> columnsWithout;  // columns (rows) with no pixel of the colour at all
    std::vector<LONG> rowsWithout;
    std::string Describe() const;
};
GridPixelCheck CheckGridPixels(const ScreenImage& image, const GridLinesOnScreen& grid,
                               std::uint32_t colour = kGridGreen);

// With ORVANDEL_E2E_SHOTS naming a folder, saves the image there as name (a .bmp file), for a
// person to look at; does nothing otherwise.
void SaveForLooking(const ScreenImage& image, const wchar_t* name);

// The primary monitor's work area (where the grid of the primary display lies).
RECT PrimaryWorkArea();

}  // namespace e2e
