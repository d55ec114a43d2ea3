// The windows of each display layout the desk has had: the last snapshot taken on each of a few
// layouts, in memory only. A monitor that sleeps, a dock, a lock in between: each layout keeps
// its own windows, none overwrites another's, and when a layout returns its own windows come back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "snapshot/display_list.h"
#include "snapshot/window_entry.h"

namespace orv {

struct KeptLayout {
    LayoutReading layout;
    WindowList windows;
    // The monitors have been another layout since these windows stood so: when this layout is
    // back, they are put back.
    bool leftSince = false;
    std::uint64_t keptOrder = 0;  // the larger, the more recently kept
};

class CLayoutMemory {
  public:
    // The layouts remembered at most; keeping one more forgets the one kept longest ago. A desk
    // has a handful (docked, undocked, a monitor asleep, a projector); each costs one window
    // list, as large as a capture.
    static constexpr std::size_t kMaxLayouts = 4;

    // The windows of layout: replaces what was kept for the same layout. current: layout is on
    // the screen now, and every other layout counts as left; false: the windows were placed for
    // a layout that has been left meanwhile, and they come back when it returns.
    void Keep(const LayoutReading& layout, const WindowList& windows, bool current = true);
    // The monitors read as layout: every other layout kept counts as left.
    void NoteCurrent(const LayoutReading& layout);
    // The windows of layout were put back (or never left it): no return pending for it.
    void MarkHome(const LayoutReading& layout);
    // The kept entry of layout, null when there is none.
    const KeptLayout* Find(const LayoutReading& layout) const;

    std::size_t Size() const { return m_kept.size(); }
    bool Empty() const { return m_kept.empty(); }

  private:
    KeptLayout* FindMutable(const LayoutReading& layout);

    std::vector<KeptLayout> m_kept;
    std::uint64_t m_nextOrder = 1;
};

}  // namespace orv
