#include "arrange/arrangement_match.h"

#include <utility>

namespace orv {

CShortPathCache::CShortPathCache(ShortPathLookup lookup) : m_lookup(std::move(lookup)) {}

const WString* CShortPathCache::ShortPathOf(const WString& path) {
    for (const auto* recent : m_recent) {
        if (recent != nullptr && recent->first == path) {
            return recent->second.ok ? &recent->second.shortPath : nullptr;
        }
    }
    auto known = m_answers.find(path);
    if (known == m_answers.end()) {
        Answer answer;
        ++m_nLookups;
        if (m_lookup) answer.ok = m_lookup(path, answer.shortPath);
        // A form that would not fit the 260-character buffer is a failure, as for the system.
        if (!answer.ok || answer.shortPath.size() >= kShortPathBufferLength) {
            answer.ok = false;
            answer.shortPath.clear();
        }
        known = m_answers.emplace(path, std::move(answer)).first;
    }
    // Elements of an unordered_map keep their address when it grows.
    m_recent[1] = m_recent[0];
    m_recent[0] = &*known;
    return known->second.ok ? &known->second.shortPath : nullptr;
}

bool IsSameModulePath(const WString& stored, const WString& running, const MatchSettings& settings,
                      CShortPathCache& shortPaths) {
    if (running.empty()) return true;
    if (running == kMatchAnyText) return true;
    if (settings.disableFullPathCheck) return true;
    const WString* storedShort = shortPaths.ShortPathOf(stored);
    if (storedShort == nullptr) return true;
    const WString* runningShort = shortPaths.ShortPathOf(running);
    if (runningShort == nullptr) return true;
    return *storedShort == *runningShort;
}

namespace {

bool MatchesOrAny(const WString& stored, const WString& running) {
    return stored == running || stored == kMatchAnyText;
}

}  // namespace

MatchOutcome TestRecordAgainstWindow(const SlotRecord& record, const WindowEntry& window,
                                     const MatchSettings& settings, CShortPathCache& shortPaths) {
    if (record.exeName != window.exeName) return MatchOutcome::ExeNameDiffers;
    if (!IsSameModulePath(record.fullPathName, window.fullPathName, settings, shortPaths)) {
        return MatchOutcome::ModulePathDiffers;
    }
    if (!window.isValid) return MatchOutcome::WindowNotValid;
    if (!MatchesOrAny(record.title, window.title)) return MatchOutcome::TitleDiffers;
    if (!MatchesOrAny(record.addressURLName, window.addressURLName)) {
        return MatchOutcome::AddressDiffers;
    }
    if (!settings.disableCompareByClassName && !MatchesOrAny(record.className, window.className)) {
        return MatchOutcome::ClassNameDiffers;
    }
    return MatchOutcome::Matched;
}

std::vector<ArrangementPlacement> MatchArrangement(RecordSource& records, const WindowList& windows,
                                                   const MatchSettings& settings,
                                                   CShortPathCache& shortPaths,
                                                   const ComparisonObserver& observe) {
    std::vector<ArrangementPlacement> placements;
    std::uint32_t j = 0;
    SlotRecord record;
    while (records.NextValidRecord(j, record)) {
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const MatchOutcome outcome =
                TestRecordAgainstWindow(record, windows[i], settings, shortPaths);
            if (observe) observe(j, i, record, windows[i], outcome);
            if (outcome == MatchOutcome::Matched) {
                placements.push_back({j, static_cast<std::uint32_t>(i)});
            }
        }
    }
    return placements;
}

std::vector<std::size_t> FinalRecordPerWindow(const std::vector<ArrangementPlacement>& placements,
                                              std::size_t windowCount) {
    std::vector<std::size_t> kept(windowCount, kNoRecord);
    for (const ArrangementPlacement& p : placements) {
        if (p.window >= windowCount) continue;
        std::size_t& k = kept[p.window];
        if (k == kNoRecord || p.record > k) k = p.record;
    }
    return kept;
}

}  // namespace orv
