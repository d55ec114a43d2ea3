#include "shell/layout_memory.h"

#include <algorithm>

namespace orv {

void CLayoutMemory::Keep(const LayoutReading& layout, const WindowList& windows, bool current) {
    if (current) NoteCurrent(layout);
    KeptLayout* entry = FindMutable(layout);
    if (entry == nullptr) {
        if (m_kept.size() >= kMaxLayouts) {
            const auto oldest = std::min_element(
                m_kept.begin(), m_kept.end(),
                [](const KeptLayout& a, const KeptLayout& b) { return a.keptOrder < b.keptOrder; });
            m_kept.erase(oldest);
        }
        m_kept.emplace_back();
        entry = &m_kept.back();
    }
    entry->layout = layout;
    entry->windows = windows;
    entry->leftSince = !current;
    entry->keptOrder = m_nextOrder++;
}

void CLayoutMemory::NoteCurrent(const LayoutReading& layout) {
    for (KeptLayout& kept : m_kept) {
        if (!SameLayout(kept.layout, layout)) kept.leftSince = true;
    }
}

void CLayoutMemory::MarkHome(const LayoutReading& layout) {
    if (KeptLayout* entry = FindMutable(layout)) entry->leftSince = false;
}

const KeptLayout* CLayoutMemory::Find(const LayoutReading& layout) const {
    for (const KeptLayout& kept : m_kept) {
        if (SameLayout(kept.layout, layout)) return &kept;
    }
    return nullptr;
}

KeptLayout* CLayoutMemory::FindMutable(const LayoutReading& layout) {
    return const_cast<KeptLayout*>(static_cast<const CLayoutMemory&>(*this).Find(layout));
}

}  // namespace orv
