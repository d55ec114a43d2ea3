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
    const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }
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

// What the images of the primary screen and of the whole virtual screen share.

// The pixels the screen shows now inside bounds (screen coordinates, negative ones included),
// row by row from the top, 0xRRGGBB; false, with pixels untouched, when they cannot be read.
bool CaptureScreenPixels(const RECT& bounds, std::vector<std::uint32_t>& pixels);
// Pixels in that order, width by height, as a 32-bit BMP file.
bool WriteBmpFile(const std::wstring& path, LONG width, LONG height,
                  const std::vector<std::uint32_t>& pixels);
// SaveForLooking for pixels in that order.
void SaveForLooking(const wchar_t* name, LONG width, LONG height,
                    const std::vector<std::uint32_t>& pixels);

// The primary monitor's work area (where the grid of the primary display lies).
RECT PrimaryWorkArea();

}  // namespace e2e
