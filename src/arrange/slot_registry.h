// A slot in the registry profile, in the format of slot_format.h: a slot key opened once for
// many values, and a record key opened for the values of one record. The store creates each
// record key once; the apply opens each record once for its mark and identity and, for a record
// whose placement a window keeps, once more for the placement. Every reader and writer of a
// slot goes through these.
#pragma once

#include <cstdint>
#include <vector>

#include "arrange/next_named_slot.h"
#include "arrange/slot_format.h"
#include "common/registry_profile.h"
#include "common/work_slices.h"

namespace orv {

// A slot key opened for reading; nothing is created. A missing slot reads every default.
class CSlotReader {
  public:
    CSlotReader(const RegistryProfile& profile, std::int32_t slot);
    CSlotReader(const CSlotReader&) = delete;
    CSlotReader& operator=(const CSlotReader&) = delete;

    // "count" as an unsigned 32-bit number; 0 when missing.
    std::uint32_t RecordCount() const;
    // "DisplayCount"; kMissingDisplayCount when missing.
    std::int32_t DisplayCount() const;
    // "DoMinimizeAnyApp" as stored; 0 when missing.
    std::int32_t DoMinimizeAnyApp() const;
    WString Comment(const WString& def) const;

    // The indices J below count whose record key exists, ascending. A count of any size costs
    // one look at each subkey the slot has, not one per index.
    // slices: the dialog's messages get their turn between the subkeys read.
    std::vector<std::uint32_t> RecordIndicesBelow(std::uint32_t count,
                                                  CWorkSlices* slices = nullptr) const;
    // Record J's key for reading; empty when missing.
    RegistryReadKey OpenRecord(std::uint32_t index) const;

  private:
    const RegistryProfile& m_profile;
    RegistryReadKey m_key;
};

// What the next-named-slot search and the popup need of a slot, read with the defaults 0 and
// empty.
SlotFacts ReadSlotFacts(const RegistryProfile& profile, std::int32_t slot);

// The first named slot after current, wrapping from 8 to 1, by the slots' "count" and "comment"
// as they read now (ChooseNextNamedSlot).
NextSlotChoice FindNextNamedSlot(const RegistryProfile& profile, std::int32_t current);

// One record of an open slot, its key opened once for the values read through it, in the one
// order the apply needs: the mark first, the identity only for a valid record, and the placement
// (by a second reader, after the matching) only for a record whose placement a window keeps. A
// missing record reads as not valid.
class CSlotRecordReader {
  public:
    CSlotRecordReader(const RegistryProfile& profile, const CSlotReader& slot, std::uint32_t index)
        : m_profile(profile), m_key(slot.OpenRecord(index)) {}
    CSlotRecordReader(const CSlotRecordReader&) = delete;
    CSlotRecordReader& operator=(const CSlotRecordReader&) = delete;

    // "isValid" is non-zero.
    bool IsValid() const;
    // The values of one role, in the order of kRecordFields, into out.
    void Read(RecordValueRole role, SlotRecord& out) const;

  private:
    const RegistryProfile& m_profile;
    RegistryReadKey m_key;
};

// A slot key opened for writing, created with the keys above it when missing. A write that
// fails leaves the slot incomplete; Complete() says whether every write so far went in.
class CSlotWriter {
  public:
    CSlotWriter(const RegistryProfile& profile, std::int32_t slot);
    // A key of that name below the profile written as a slot is, such as a store's side key.
    CSlotWriter(const RegistryProfile& profile, const WString& keyName);
    CSlotWriter(const CSlotWriter&) = delete;
    CSlotWriter& operator=(const CSlotWriter&) = delete;

    void WriteDisplayCount(std::int32_t displays);
    void WriteRecordCount(std::uint32_t count);
    // Record J's key is created and every value of kRecordFields written through it, in order.
    void WriteRecord(std::uint32_t index, const SlotRecord& record);
    void WriteComment(const WString& comment);
    void WriteDoMinimizeAnyApp(bool minimize);
    // The slot key opened and every value and record key written.
    bool Complete() const { return m_complete; }

  private:
    void Note(bool written) { m_complete = m_complete && written; }

    const RegistryProfile& m_profile;
    RegistryWriteKey m_key;
    bool m_complete;
};

// How a replacement of a slot ended.
enum class SlotReplacement {
    Replaced,  // the slot holds the new monitor count, record count and records, and nothing else
    LeftAsItWas,  // the slot is as before, every record, "count", comment and flag
    LeftEmpty,    // the slot key is gone: the old contents could not be put back
};

// Replaces slot by the records, all or nothing. A reader opening the slot at any moment finds
// the old contents whole, the new ones whole, or (between the two renames) no slot; never a
// "count" that its records do not meet:
//   1. the leftovers of earlier stores of this slot are deleted as far as they go, and the first
//      side keys (slot_format.h) not taken are chosen, one new and one old;
//   2. the new key is written whole: "DisplayCount", "count" and each record;
//   3. the slot key (a link as a key of its own) is renamed to the old side key;
//   4. the new key is renamed to the slot key's name;
//   5. the old side key is deleted.
// A failure in 1 (every side name taken), 2 or 3 deletes the new key and leaves the slot as it
// was; in 4, the new key is deleted and the old one renamed back, or, when even that fails, the
// slot is left empty and its old contents stay under the old side key. A deletion that fails in
// 5, or of the new key after a failure, leaves a side key behind, for the next store of the slot
// or the clean-up of the profile to delete; the slot is whole either way.
// slices: the dialog's messages get their turn between the records written.
SlotReplacement ReplaceSlot(const RegistryProfile& profile, std::int32_t slot,
                            std::int32_t displays, const std::vector<SlotRecord>& records,
                            CWorkSlices* slices = nullptr);

}  // namespace orv
