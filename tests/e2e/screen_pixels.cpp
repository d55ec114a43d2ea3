#include "screen_pixels.h"

#include <algorithm>
#include <cstdio>

namespace e2e {

bool CaptureScreenPixels(const RECT& bounds, std::vector<std::uint32_t>& pixels) {
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = ::CreateCompatibleDC(screen);
    bool ok = bitmap != nullptr && memory != nullptr;
    if (ok) {
        HGDIOBJ previous = ::SelectObject(memory, bitmap);
        ok = ::BitBlt(memory, 0, 0, width, height, screen, bounds.left, bounds.top,
                      SRCCOPY | CAPTUREBLT) != FALSE;
        ::GdiFlush();
        if (ok) {
            const auto* source = static_cast<const std::uint32_t*>(bits);
            pixels.assign(source, source + static_cast<size_t>(width) * height);
            for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
        }
        ::SelectObject(memory, previous);
    }
    if (memory != nullptr) ::DeleteDC(memory);
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    ::ReleaseDC(nullptr, screen);
    return ok;
}

bool WriteBmpFile(const std::wstring& path, LONG width, LONG height,
                  const std::vector<std::uint32_t>& pixels) {
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const DWORD bytes = static_cast<DWORD>(pixels.size() * sizeof(std::uint32_t));
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + bytes;
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (out == nullptr) return false;
    const bool ok = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
                    std::fwrite(&header, sizeof(header), 1, out) == 1 &&
                    std::fwrite(pixels.data(), 1, bytes, out) == bytes;
    std::fclose(out);
    return ok;
}

bool ScreenImage::Capture() {
    const RECT bounds{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (!CaptureScreenPixels(bounds, m_pixels)) return false;
    m_width = bounds.right;
    m_height = bounds.bottom;
    return true;
}

long ScreenImage::Count(std::uint32_t colour) const {
    return static_cast<long>(std::count(m_pixels.begin(), m_pixels.end(), colour));
}

bool ScreenImage::SaveBmp(const std::wstring& path) const {
    return WriteBmpFile(path, m_width, m_height, m_pixels);
}

GridLinesOnScreen RegularGrid(const RECT& area, LONG pitch) {
    GridLinesOnScreen grid;
    grid.area = area;
    for (LONG x = area.left; x < area.right; x += pitch) grid.columns.push_back(x);
    grid.columns.push_back(area.right - 1);
    for (LONG y = area.top; y < area.bottom; y += pitch) grid.rows.push_back(y);
    grid.rows.push_back(area.bottom - 1);
    return grid;
}

GridPixelCheck CheckGridPixels(const ScreenImage& image, const GridLinesOnScreen& grid,
                               std::uint32_t colour) {
    GridPixelCheck check;
    std::vector<bool> isColumn(static_cast<size_t>(image.Width()), false);
    std::vector<bool> isRow(static_cast<size_t>(image.Height()), false);
    for (LONG x : grid.columns) {
        if (x >= 0 && x < image.Width()) isColumn[static_cast<size_t>(x)] = true;
    }
    for (LONG y : grid.rows) {
        if (y >= 0 && y < image.Height()) isRow[static_cast<size_t>(y)] = true;
    }
    std::vector<long> perColumn(static_cast<size_t>(image.Width()), 0);
    std::vector<long> perRow(static_cast<size_t>(image.Height()), 0);
    const RECT& a = grid.area;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.Pixel(x, y) != colour) continue;
            const bool inArea = x >= a.left && x < a.right && y >= a.top && y < a.bottom;
            const bool onColumn = inArea && isColumn[static_cast<size_t>(x)];
            const bool onRow = inArea && isRow[static_cast<size_t>(y)];
            if (onColumn) ++perColumn[static_cast<size_t>(x)];
            if (onRow) ++perRow[static_cast<size_t>(y)];
            if (onColumn || onRow) {
                ++check.onLines;
            } else if (check.offLines++ == 0) {
                check.firstOffLine = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
            }
        }
    }
    for (LONG x : grid.columns) {
        if (x < 0 || x >= image.Width() || perColumn[static_cast<size_t>(x)] == 0) {
            check.columnsWithout.push_back(x);
        }
    }
    for (LONG y : grid.rows) {
        if (y < 0 || y >= image.Height() || perRow[static_cast<size_t>(y)] == 0) {
            check.rowsWithout.push_back(y);
        }
    }
    return check;
}

std::string GridPixelCheck::Describe() const {
    std::string text = std::to_string(onLines) + " green pixels on the lines, " +
                       std::to_string(offLines) + " elsewhere";
    if (offLines > 0) text += " (the first at " + firstOffLine + ")";
    if (!columnsWithout.empty()) {
        text += "; columns without any:";
        for (LONG x : columnsWithout) text += " " + std::to_string(x);
    }
    if (!rowsWithout.empty()) {
        text += "; rows without any:";
        for (LONG y : rowsWithout) text += " " + std::to_string(y);
    }
    return text;
}

void SaveForLooking(const wchar_t* name, LONG width, LONG height,
                    const std::vector<std::uint32_t>& pixels) {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"ORVANDEL_E2E_SHOTS", folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    const std::wstring path = std::wstring(folder) + L"\\" + name;
    if (!WriteBmpFile(path, width, height, pixels)) {
        std::printf("could not save %ls\n", path.c_str());
    }
}

void SaveForLooking(const ScreenImage& image, const wchar_t* name) {
    SaveForLooking(name, image.Width(), image.Height(), image.Pixels());
}

RECT PrimaryWorkArea() {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

}  // namespace e2e
