#include "arrange/slot_registry.h"

#include <algorithm>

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

std::vector<std::uint32_t> CSlotReader::RecordIndicesBelow(std::uint32_t count) const {
    std::vector<std::uint32_t> indices;
    if (!m_key || count == 0) return indices;
    // The registry enumerates by name, not by number; an enumeration that fails midway keeps
    // what it found.
    WString name;
    for (std::uint32_t i = 0; m_profile.EnumSubkeyIn(m_key, i, name) == kErrorSuccess; ++i) {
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
    : m_profile(profile),
      m_key(profile.OpenSection(SlotKeyName(slot))),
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

bool DeleteSlot(const RegistryProfile& profile, std::int32_t slot) {
    // A link standing for the profile key is replaced first, as any write does: the deletion
    // never goes through a link, nor past one.
    if (!profile.OpenProfileKey()) return false;
    const long result = profile.DeleteTree(SlotKeyName(slot));
    return result == kErrorSuccess || result == kErrorFileNotFound;
}

}  // namespace orv
