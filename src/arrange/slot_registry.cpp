#include "arrange/slot_registry.h"

#include <algorithm>

#include "common/text.h"

namespace orv {

CSlotReader::CSlotReader(const RegistryProfile& profile, std::int32_t slot)
    : m_profile(profile), m_key(profile.OpenSectionToRead(SlotKeyName(slot))) {}

std::uint32_t CSlotReader::RecordCount() const {
    return RecordCountFromStored(m_profile.ReadIntIn(m_key, kSlotCountValue, 0));
}

std::int32_t CSlotReader::DisplayCount() const {
    return m_profile.ReadIntIn(m_key, kSlotDisplayCountValue, kMissingDisplayCount);
}

std::int32_t CSlotReader::DoMinimizeAnyApp() const {
    return m_profile.ReadIntIn(m_key, kSlotDoMinimizeAnyAppValue, 0);
}

WString CSlotReader::Comment(const WString& def) const {
    return m_profile.ReadStringIn(m_key, kSlotCommentValue, def);
}

std::vector<std::uint32_t> CSlotReader::RecordIndicesBelow(std::uint32_t count,
                                                           CWorkSlices* slices) const {
    std::vector<std::uint32_t> indices;
    if (!m_key || count == 0) return indices;
    // The registry enumerates by name, not by number; an enumeration that fails midway keeps
    // what it found.
    WString name;
    for (std::uint32_t i = 0; m_profile.EnumSubkeyIn(m_key, i, name) == kErrorSuccess; ++i) {
        StepOf(slices);
        std::uint32_t index = 0;
        if (RecordIndexFromKeyName(name, index) && index < count) indices.push_back(index);
        if (i == 0xFFFFFFFFu) break;
    }
    std::sort(indices.begin(), indices.end());
    // "app#1" and "APP#1" cannot both exist, but an edited registry is data: no index twice.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

RegistryReadKey CSlotReader::OpenRecord(std::uint32_t index) const {
    return m_profile.OpenSubkeyToRead(m_key, RecordKeyName(index));
}

SlotFacts ReadSlotFacts(const RegistryProfile& profile, std::int32_t slot) {
    const CSlotReader reader(profile, slot);
    SlotFacts facts;
    facts.registered = reader.RecordCount() != 0;
    facts.hasComment = !reader.Comment(WString()).empty();
    return facts;
}

NextSlotChoice FindNextNamedSlot(const RegistryProfile& profile, std::int32_t current) {
    SlotFactsTable slots;
    for (std::int32_t n = kFirstSlot; n <= kLastSlot; ++n) {
        slots[SlotTableIndex(n)] = ReadSlotFacts(profile, n);
    }
    return ChooseNextNamedSlot(slots, current);
}

bool CSlotRecordReader::IsValid() const {
    const RecordField& mark = RecordFieldOf(RecordValue::IsValid);
    return m_profile.ReadIntIn(m_key, mark.name, 0) != 0;
}

void CSlotRecordReader::Read(RecordValueRole role, SlotRecord& out) const {
    for (const RecordField& field : kRecordFields) {
        if (field.role != role) continue;
        if (field.kind == RecordValueKind::Text) {
            out.*field.member.text = m_profile.ReadStringIn(m_key, field.name, WString());
        } else {
            field.member.setInteger(out, m_profile.ReadIntIn(m_key, field.name, 0));
        }
    }
}

CSlotWriter::CSlotWriter(const RegistryProfile& profile, std::int32_t slot)
    : CSlotWriter(profile, SlotKeyName(slot)) {}

CSlotWriter::CSlotWriter(const RegistryProfile& profile, const WString& keyName)
    : m_profile(profile),
      m_key(profile.OpenSection(keyName)),
      m_complete(static_cast<bool>(m_key)) {}

void CSlotWriter::WriteDisplayCount(std::int32_t displays) {
    Note(m_profile.WriteIntIn(m_key, kSlotDisplayCountValue, displays));
}

void CSlotWriter::WriteRecordCount(std::uint32_t count) {
    Note(m_profile.WriteIntIn(m_key, kSlotCountValue, static_cast<std::int32_t>(count)));
}

void CSlotWriter::WriteRecord(std::uint32_t index, const SlotRecord& record) {
    const RegistryWriteKey key = m_profile.CreateSubkey(m_key, RecordKeyName(index));
    Note(static_cast<bool>(key));
    if (!key) return;
    for (const RecordField& field : kRecordFields) {
        if (field.onlyWhenArranged && !record.isWindowArranged) continue;
        if (field.kind == RecordValueKind::Text) {
            Note(m_profile.WriteStringIn(key, field.name, record.*field.member.text));
        } else {
            Note(m_profile.WriteIntIn(key, field.name, field.member.integer(record)));
        }
    }
}

void CSlotWriter::WriteComment(const WString& comment) {
    Note(m_profile.WriteStringIn(m_key, kSlotCommentValue, comment));
}

void CSlotWriter::WriteDoMinimizeAnyApp(bool minimize) {
    Note(m_profile.WriteIntIn(m_key, kSlotDoMinimizeAnyAppValue, minimize ? 1 : 0));
}

namespace {

bool IsAmong(const std::vector<WString>& names, const WString& name) {
    for (const WString& n : names) {
        if (EqualsIgnoringAsciiCase(n, name)) return true;
    }
    return false;
}

// The first side key of role that no key below the profile has; empty when all are taken.
WString FreeSideKeyName(const std::vector<WString>& taken, std::int32_t slot, StoreSideKey role) {
    for (int k = 1; k <= kStoreSideKeyNames; ++k) {
        WString name = StoreSideKeyName(slot, role, k);
        if (!IsAmong(taken, name)) return name;
    }
    return WString();
}

// The new contents, whole, into a key of their own.
bool WriteNewContents(const RegistryProfile& profile, const WString& keyName, std::int32_t displays,
                      const std::vector<SlotRecord>& records, CWorkSlices* slices) {
    CSlotWriter writer(profile, keyName);
    writer.WriteDisplayCount(displays);
    writer.WriteRecordCount(static_cast<std::uint32_t>(records.size()));
    for (size_t j = 0; j < records.size() && writer.Complete(); ++j) {
        StepOf(slices);
        writer.WriteRecord(static_cast<std::uint32_t>(j), records[j]);
    }
    return writer.Complete();
}

}  // namespace

SlotReplacement ReplaceSlot(const RegistryProfile& profile, std::int32_t slot,
                            std::int32_t displays, const std::vector<SlotRecord>& records,
                            CWorkSlices* slices) {
    // A link standing for the profile key is replaced first, as any write does: every key below
    // is then inside the profile, and a rename there keeps it there.
    if (!profile.OpenProfileKey()) return SlotReplacement::LeftAsItWas;
    for (const WString& name : profile.SubkeyNamesOfProfile()) {
        if (IsStoreSideKeyOf(name, slot)) profile.DeleteTree(name);
    }
    const std::vector<WString> taken = profile.SubkeyNamesOfProfile();
    const WString fresh = FreeSideKeyName(taken, slot, StoreSideKey::New);
    const WString retired = FreeSideKeyName(taken, slot, StoreSideKey::Old);
    if (fresh.empty() || retired.empty()) return SlotReplacement::LeftAsItWas;

    if (!WriteNewContents(profile, fresh, displays, records, slices)) {
        profile.DeleteTree(fresh);
        return SlotReplacement::LeftAsItWas;
    }
    const WString key = SlotKeyName(slot);
    const long away = profile.RenameKey(key, retired);
    if (away != kErrorSuccess && away != kErrorFileNotFound) {
        profile.DeleteTree(fresh);
        return SlotReplacement::LeftAsItWas;
    }
    const bool hadSlot = away == kErrorSuccess;
    if (profile.RenameKey(fresh, key) != kErrorSuccess) {
        profile.DeleteTree(fresh);
        if (!hadSlot || profile.RenameKey(retired, key) == kErrorSuccess) {
            return SlotReplacement::LeftAsItWas;
        }
        return SlotReplacement::LeftEmpty;
    }
    if (hadSlot) profile.DeleteTree(retired);
    return SlotReplacement::Replaced;
}

}  // namespace orv
