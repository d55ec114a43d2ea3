// How the apply decides that a stored record describes a running window: by identity
// (executable, path, validity, title, address, class), never by handle. One record may place
// several windows and one window may be placed by several records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "arrange/slot_format.h"
#include "platform/types.h"
#include "snapshot/window_entry.h"

namespace orv {

// The one text that matches any title, class or address of a running window.
inline constexpr char16_t kMatchAnyText[] = u"*";

// Settings that loosen the match ("DisableFullPathCheck", "DisableCompareByClassName").
struct MatchSettings {
    bool disableFullPathCheck = false;
    bool disableCompareByClassName = false;
};

// The short (8.3) form of a path as the file system gives it. False when the path names no
// file or the form cannot be had. A form of kShortPathBufferLength characters or more counts
// as a failure too, so the lookup may return it at any length.
using ShortPathLookup = std::function<bool(const WString& path, WString& shortPath)>;
constexpr std::size_t kShortPathBufferLength = 260;

// The short forms asked during one apply: each distinct path is asked of the lookup once.
// Construct one per apply and drop it afterwards, so that a file renamed, created or removed
// between two applies is seen by the next one.
class CShortPathCache {
  public:
    explicit CShortPathCache(ShortPathLookup lookup);
    // The short form of path as the cache keeps it, valid as long as the cache; null when the
    // lookup failed or the form is too long.
    const WString* ShortPathOf(const WString& path);
    // How many times the lookup was asked (for tests and benchmarks).
    std::size_t LookupCount() const { return m_nLookups; }

  private:
    struct Answer {
        bool ok = false;
        WString shortPath;
    };
    ShortPathLookup m_lookup;
    std::unordered_map<WString, Answer> m_answers;
    // The two paths asked last: an apply asks a record's path and a window's path in turn,
    // pair after pair, mostly the same two, and a comparison is cheaper than a hash.
    const std::pair<const WString, Answer>* m_recent[2] = {nullptr, nullptr};
    std::size_t m_nLookups = 0;
};

// Whether a stored path and a running window's path name the same executable. True unless both
// name existing files whose short forms fit and differ: an empty or "*" running path, the
// setting, and a path whose short form cannot be had never reject. The stored path is asked
// first; the running path only when the stored one has a short form.
bool IsSameModulePath(const WString& stored, const WString& running, const MatchSettings& settings,
                      CShortPathCache& shortPaths);

// The outcome of testing one record against one window: a match, or the first test that
// rejected it, in the order the tests run.
enum class MatchOutcome : std::uint8_t {
    Matched,
    ExeNameDiffers,
    ModulePathDiffers,
    WindowNotValid,
    TitleDiffers,
    AddressDiffers,
    ClassNameDiffers,
};

// The six tests in order; the first that fails decides. Texts compare exactly (same UTF-16 code
// units, case-sensitive); a record's title, address or class of exactly "*" matches anything.
// The path test (asking the file system) runs only when the executable names are equal. The
// record is a valid one: a record whose "isValid" reads 0 never gets this far (RecordSource),
// so its own mark is not looked at here.
MatchOutcome TestRecordAgainstWindow(const SlotRecord& record, const WindowEntry& window,
                                     const MatchSettings& settings, CShortPathCache& shortPaths);

// One match of an apply: record J describes window I.
struct ArrangementPlacement {
    std::uint32_t record = 0;  // index in the slot (J)
    std::uint32_t window = 0;  // index in the window list (I)
    friend bool operator==(const ArrangementPlacement& a, const ArrangementPlacement& b) {
        return a.record == b.record && a.window == b.window;
    }
};

// The records of a slot as the engine asks for them: the valid ones only, in index order, each
// with its identity read. A record that is not valid (or missing) is never compared.
class RecordSource {
  public:
    // The next valid record: its index in the slot and its identity; false when none is left.
    // record is the same object on every call; a source overwrites its identity strings.
    virtual bool NextValidRecord(std::uint32_t& index, SlotRecord& record) = 0;

  protected:
    ~RecordSource() = default;
};

// Told of every compared pair, in the order of the comparisons, with its outcome (the log of
// the apply is written from it).
using ComparisonObserver = std::function<void(std::uint32_t record, std::size_t window,
                                              const SlotRecord&, const WindowEntry&, MatchOutcome)>;

// Every match of an apply, in the order it finds them: each valid record by index against every
// window in list order; a match does not end the pass over the windows.
std::vector<ArrangementPlacement> MatchArrangement(RecordSource& records, const WindowList& windows,
                                                   const MatchSettings& settings,
                                                   CShortPathCache& shortPaths,
                                                   const ComparisonObserver& observe = {});

// For each window, the record whose placement it gets: of the records that match it, the one of
// highest index (as if every match placed the window in turn and the last one stayed);
// kNoRecord for a window that nothing matched.
constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);
std::vector<std::size_t> FinalRecordPerWindow(const std::vector<ArrangementPlacement>& placements,
                                              std::size_t windowCount);

}  // namespace orv
