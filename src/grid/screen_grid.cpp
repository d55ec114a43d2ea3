#include "grid/screen_grid.h"

#include <algorithm>
#include <limits>

#include "grid/grid_geometry.h"

namespace orv {

namespace {

enum class Axis { kVertical, kHorizontal };

// The window edges that go onto one axis, one list per display.
using EdgesByDisplay = std::vector<std::vector<std::int32_t>>;

GridLine MakeLine(Axis axis, std::int32_t display, std::int64_t position, bool closing) {
    GridLine line;
    const std::int32_t pos = SaturateToInt32(position);
    if (axis == Axis::kVertical) {
        line.nX = pos;
    } else {
        line.nY = pos;
    }
    line.nDisplay = display;
    line.bClosing = closing;
    return line;
}

std::int32_t PositionOf(const GridLine& line, Axis axis) {
    return axis == Axis::kVertical ? line.nX : line.nY;
}

void SetReach(GridLine& line, Axis axis, std::int64_t reach) {
    const std::int32_t value = SaturateToInt32(reach);
    if (axis == Axis::kVertical) {
        line.nReachX = value;
    } else {
        line.nReachY = value;
    }
}

// An edge joins its display's lines, in front of the first line there that lies strictly past
// it; an edge at or past the closing line has no such line and adds nothing. A display that
// holds a window's centre is not empty, so its lines rise from start to the closing line, which
// is the largest. The edges that join are therefore those below the closing line.
void AddEdge(std::vector<std::int32_t>& edges, std::int32_t edge, std::int64_t end) {
    if (edge < end - 1) edges.push_back(edge);
}

void CollectWindowEdges(const DisplayList& displays, const WindowList& windows,
                        EdgesByDisplay& vertEdges, EdgesByDisplay& horzEdges) {
    for (const WindowEntry& window : windows) {
        const Rect& r = window.windowRect;
        const std::int32_t d = LastDisplayContaining(displays, RectCentre(r));
        if (d < 0) continue;
        const Rect& display = displays[static_cast<size_t>(d)].rcMonitor;
        std::vector<std::int32_t>& vert = vertEdges[static_cast<size_t>(d)];
        std::vector<std::int32_t>& horz = horzEdges[static_cast<size_t>(d)];
        AddEdge(vert, r.left, display.right);
        AddEdge(vert, r.right, display.right);
        AddEdge(horz, r.top, display.bottom);
        AddEdge(horz, r.bottom, display.bottom);
    }
}

// Appends one display's lines on one axis: a line at start, further lines every pitch while they
// lie below end, the closing line at end - 1 with its reach at end. The display's window edges
// are merged in, each behind the lines at its own position and in front of the first larger one,
// which is where inserting them one by one in front of the first larger line puts them; the
// copies at one position are indistinguishable, so their order does not matter. Merging sorted
// edges keeps the build linear in the number of windows, apart from the sort.
void AppendAxisLines(GridLineList& lines, Axis axis, std::int32_t display, std::int32_t start,
                     std::int32_t end, std::int32_t pitch, std::vector<std::int32_t>& edges) {
    std::sort(edges.begin(), edges.end());
    size_t next = 0;
    std::int64_t pos = start;
    do {
        while (next < edges.size() && edges[next] < pos) {
            lines.push_back(MakeLine(axis, display, edges[next++], false));
        }
        lines.push_back(MakeLine(axis, display, pos, false));
        pos += pitch;
    } while (pos < end);
    while (next < edges.size()) lines.push_back(MakeLine(axis, display, edges[next++], false));

    GridLine closing = MakeLine(axis, display, static_cast<std::int64_t>(end) - 1, true);
    SetReach(closing, axis, end);
    lines.push_back(closing);
}

// Every line but the last reaches half-way to the next one in the list, whatever display that
// one belongs to; the last keeps the reach of its closing line, its display's right (bottom).
void SetReaches(GridLineList& lines, Axis axis) {
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::int64_t sum =
            static_cast<std::int64_t>(PositionOf(lines[i], axis)) + PositionOf(lines[i + 1], axis);
        SetReach(lines[i], axis, sum / 2);
    }
}

}  // namespace

std::int32_t GridPitchFor(std::int32_t gridPitchSetting, bool byAppli) {
    const std::int64_t pitch = gridPitchSetting < 1 ? kDefaultGridPitch : gridPitchSetting;
    return SaturateToInt32(byAppli ? 2 * pitch : pitch);
}

void CScreenGrid::BuildGrid(DisplayList& displays, const WindowList& windows,
                            const GridParams& params, const Rect& primaryWorkArea) {
    m_pDisplays = &displays;
    m_pWindows = &windows;
    if (displays.empty() || windows.empty()) return;

    // The primary display snaps and draws within its work area, clear of the task bar.
    for (DisplayEntry& display : displays) {
        if (display.isPrimary) display.rcMonitor = primaryWorkArea;
    }

    m_vertLines.clear();
    m_horzLines.clear();
    m_nPitch = params.nPitch < 1 ? kDefaultGridPitch : params.nPitch;
    m_bByAppli = params.bByAppli;

    EdgesByDisplay vertEdges(displays.size());
    EdgesByDisplay horzEdges(displays.size());
    if (m_bByAppli) CollectWindowEdges(displays, windows, vertEdges, horzEdges);

    for (size_t i = 0; i < displays.size(); ++i) {
        const Rect& r = displays[i].rcMonitor;
        const std::int32_t index = static_cast<std::int32_t>(i);
        AppendAxisLines(m_vertLines, Axis::kVertical, index, r.left, r.right, m_nPitch,
                        vertEdges[i]);
        AppendAxisLines(m_horzLines, Axis::kHorizontal, index, r.top, r.bottom, m_nPitch,
                        horzEdges[i]);
    }
    SetReaches(m_vertLines, Axis::kVertical);
    SetReaches(m_horzLines, Axis::kHorizontal);
}

const DisplayList& CScreenGrid::Displays() const {
    static const DisplayList kNone;
    return m_pDisplays != nullptr ? *m_pDisplays : kNone;
}

const WindowList& CScreenGrid::Windows() const {
    static const WindowList kNone;
    return m_pWindows != nullptr ? *m_pWindows : kNone;
}

}  // namespace orv
