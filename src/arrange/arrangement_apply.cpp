#include "arrange/arrangement_apply.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "arrange/slot_registry.h"
#include "common/control_ids.h"
#include "common/text.h"

namespace orv {

namespace {

// The valid records of an open slot, read as the engine asks for them. Only the records that
// exist are visited: a missing record would read "isValid" 0 anyway, and a "count" of four
// billion must not mean four billion registry reads.
class CSlotRecords final : public RecordSource {
  public:
    CSlotRecords(const RegistryProfile& profile, const CSlotReader& slot, std::uint32_t count,
                 CWorkSlices* slices)
        : m_profile(profile),
          m_slot(slot),
          m_indices(slot.RecordIndicesBelow(count, slices)),
          m_slices(slices) {}

    bool NextValidRecord(std::uint32_t& index, SlotRecord& record) override {
        while (m_next < m_indices.size()) {
            // Each record is compared with every window before the next one is read.
            StepOf(m_slices);
            const std::uint32_t j = m_indices[m_next++];
            const CSlotRecordReader reader(m_profile, m_slot, j);
            if (!reader.IsValid()) continue;
            reader.Read(RecordValueRole::Identity, record);
            index = j;
            return true;
        }
        return false;
    }
    // How many of the records below the count exist.
    std::size_t Present() const { return m_indices.size(); }

  private:
    const RegistryProfile& m_profile;
    const CSlotReader& m_slot;
    std::vector<std::uint32_t> m_indices;
    CWorkSlices* m_slices;
    std::size_t m_next = 0;
};

// The apply's lines in the log: for each compared pair "   整列対象比較 reg[J] now[I] :", on a
// match followed by "整列対象 exe : title", then "\r\n". Past the bound the lines are only
// counted; Finish writes how many were left out.
class CComparisonTrace {
  public:
    CComparisonTrace(CDiagnosticLog& log, std::size_t boundChars)
        : m_log(log), m_nBoundChars(boundChars) {}

    void Pair(std::uint32_t j, std::size_t i, const SlotRecord& record, const WindowEntry& window,
              MatchOutcome outcome) {
        if (m_nOmitted > 0) {
            ++m_nOmitted;
            return;
        }
        WString line = u"   整列対象比較 reg[";
        line += DecimalText(j);
        line += u"] now[";
        line += DecimalText(static_cast<std::int64_t>(i));
        line += u"] :";
        if (outcome == MatchOutcome::Matched) {
            line += u"整列対象 ";
            line += record.exeName;
            line += u" : ";
            line += window.title;
        }
        line += u"\r\n";
        if (m_nWritten + line.size() > m_nBoundChars) {
            m_nOmitted = 1;
            return;
        }
        m_nWritten += line.size();
        m_log.AppendLog(line);
    }

    void Finish() {
        if (m_nOmitted == 0) return;
        m_log.AppendLog(u"   整列対象比較 以下 " +
                        DecimalText(static_cast<std::int64_t>(m_nOmitted)) +
                        u" 行は省略しました\r\n");
    }

  private:
    CDiagnosticLog& m_log;
    std::size_t m_nBoundChars;
    std::size_t m_nWritten = 0;
    std::size_t m_nOmitted = 0;
};

}  // namespace

ApplyResult CArrangementApply::ApplyArrangement(std::int32_t slot, const MatchSettings& settings,
                                                MessageReporter& reporter) {
    CDiagnosticLog::Batch batch(m_parts.log);
    // A full snapshot first: a restore afterwards goes back to the positions before the apply.
    m_parts.snapshot.CaptureSnapshot();
    // The monitors the windows were read on: every placement of the apply is for them, and
    // the census, the shell's list and the registry reads take time.
    const DisplayList layout = m_parts.snapshot.Displays();
    WindowList& windows = m_parts.snapshot.LendWindowList();
    m_parts.census.GetRelocationInfoPC(windows, reporter);
    // Read once: the minimise pass filters again with the same answer.
    const bool includeOwnWindow = m_parts.dialog.ButtonCheckState(kIdIncludeOwnWindow) != 0;
    CWindowCensus::CheckRelocationInfoPC(windows, includeOwnWindow, reporter);

    ApplyResult result;
    result.nextSlot = slot;
    result.arrangement = windows;
    auto reader = std::make_unique<CSlotReader>(m_parts.profile, slot);
    std::uint32_t count = reader->RecordCount();
    if (count == 0) {
        // An empty slot hands over to the next named one.
        const NextSlotChoice choice = FindNextNamedSlot(m_parts.profile, slot);
        result.nextSlot = choice.slot;
        result.searched = true;
        if (!choice.found) {
            result.outcome = ApplyOutcome::NotRegistered;
            return result;
        }
        reader = std::make_unique<CSlotReader>(m_parts.profile, choice.slot);
        count = reader->RecordCount();
    }

    DisplayList displays;
    m_parts.displays.BuildDisplayList(displays);
    // A missing "DisplayCount" reads -1 and never equals a number of monitors.
    if (reader->DisplayCount() != static_cast<std::int32_t>(displays.size())) {
        result.outcome = ApplyOutcome::DisplayCountDiffers;
        return result;
    }

    result.run = PlaceMatchedWindows(windows, *reader, count, settings, layout, result.arrangement);
    result.cloaked = result.run.cloaked;
    result.elevated = result.run.elevated;
    // A stopped placing stays stopped: the windows left would be minimised on another layout.
    if (!result.run.stopped && reader->DoMinimizeAnyApp() != 0) {
        result.run =
            MinimizeOthers(windows, includeOwnWindow, reporter, layout, result.arrangement);
        result.cloaked += result.run.cloaked;
        result.elevated += result.run.elevated;
    }

    // Repeated applies step through the named slots.
    result.nextSlot = FindNextNamedSlot(m_parts.profile, result.nextSlot).slot;
    result.searched = true;
    result.outcome = ApplyOutcome::Done;
    return result;
}

PlacementRun CArrangementApply::PlaceMatchedWindows(WindowList& windows, const CSlotReader& slot,
                                                    std::uint32_t count,
                                                    const MatchSettings& settings,
                                                    const DisplayList& layout,
                                                    WindowList& arrangement) {
    // The short form of each distinct path is asked once in this apply, and only here.
    CShortPathCache shortPaths([this](const WString& path, WString& shortPath) {
        return m_parts.process.ShortPathName(path, shortPath);
    });
    CSlotRecords records(m_parts.profile, slot, count, m_slices);
    // A slot that holds fewer records than its count brings back only part of its arrangement:
    // the log says so.
    if (m_parts.log.IsEnabled() && records.Present() < count) {
        m_parts.log.AppendLog(u"登録件数 " + DecimalText(count) + u" 件のうち " +
                              DecimalText(static_cast<std::int64_t>(records.Present())) +
                              u" 件しか記録がありません\r\n");
    }
    CComparisonTrace trace(m_parts.log, kTraceBoundChars);
    ComparisonObserver observe;
    if (m_parts.log.IsEnabled()) {
        observe = [&trace](std::uint32_t j, std::size_t i, const SlotRecord& record,
                           const WindowEntry& window,
                           MatchOutcome outcome) { trace.Pair(j, i, record, window, outcome); };
    }
    const std::vector<std::size_t> kept = FinalRecordPerWindow(
        MatchArrangement(records, windows, settings, shortPaths, observe), windows.size());
    trace.Finish();

    // Each window once, in list order, at the placement of the record that stays; the
    // placement values of a record are read once, however many windows keep it.
    std::unordered_map<std::size_t, SlotRecord> placementsOfRecords;
    Pass pass;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (kept[i] == kNoRecord) continue;
        // A record's placement is ten registry reads.
        StepOf(m_slices);
        auto known = placementsOfRecords.find(kept[i]);
        if (known == placementsOfRecords.end()) {
            SlotRecord record;
            const CSlotRecordReader reader(m_parts.profile, slot,
                                           static_cast<std::uint32_t>(kept[i]));
            reader.Read(RecordValueRole::Placement, record);
            if (record.isWindowArranged) reader.Read(RecordValueRole::Arranged, record);
            known = placementsOfRecords.emplace(kept[i], record).first;
        }
        windows[i].isArranged = true;
        const SlotRecord& record = known->second;
        pass.requests.push_back(PlacementRequest{
            windows[i].hWnd, PlacementFromRecord(windows[i].placement, record),
            windows[i].placement,
            record.isWindowArranged ? std::optional<Rect>(record.rcArranged) : std::nullopt});
        pass.windowIndices.push_back(i);
    }
    return PlaceAndRepaint(pass, layout, arrangement);
}

PlacementRun CArrangementApply::PlaceAndRepaint(const Pass& pass, const DisplayList& layout,
                                                WindowList& arrangement) {
    const PlacementRun run = m_parts.placer.PlaceWindows(pass.requests, layout);
    for (std::size_t k = 0; k < run.reached; ++k) {
        // Each repaint request is a round trip to the window system.
        StepOf(m_slices);
        const PlacementRequest& p = pass.requests[k];
        m_parts.windows.InvalidateArea(p.hWnd, &p.placement.rcNormalPosition, true);
        const std::size_t i = pass.windowIndices[k];
        if (i >= arrangement.size()) continue;
        arrangement[i].placement = p.placement;
        arrangement[i].isWindowArranged = p.arrangedRect.has_value();
        if (p.arrangedRect) arrangement[i].arrangedRect = *p.arrangedRect;
    }
    return run;
}

PlacementRun CArrangementApply::MinimizeOthers(WindowList& windows, bool includeOwnWindow,
                                               MessageReporter& reporter, const DisplayList& layout,
                                               WindowList& arrangement) {
    Pass pass;
    CWindowCensus::CheckRelocationInfoPC(windows, includeOwnWindow, reporter);
    for (size_t i = 0; i < windows.size(); ++i) {
        if (!windows[i].isValid || windows[i].isArranged) continue;
        // The list keeps the minimised state: a restore afterwards minimises the window again.
        const WindowPlacement current = windows[i].placement;
        windows[i].placement.showCmd = kSwShowMinimized;
        pass.requests.push_back(PlacementRequest{windows[i].hWnd, windows[i].placement, current});
        pass.windowIndices.push_back(i);
    }
    return PlaceAndRepaint(pass, layout, arrangement);
}

}  // namespace orv
