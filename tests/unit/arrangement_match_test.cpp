// Which stored records place which running windows.
#include "arrange/arrangement_match.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "common/text.h"

namespace orv {
namespace {

// The first two spellings share one short form in ShortForms, so the path test takes them for one
// file. They are still two separate lookup keys: a strict compare of one against the other costs
// two lookups, while the same spelling on both sides costs one.
const WString kNotepadPath = u"C:\\Windows\\notepad.exe";
const WString kNotepadOtherSpelling = u"C:\\WINDOWS\\NOTEPAD.EXE";
const WString kOtherNotepadPath = u"C:\\Program Files\\Editor\\notepad.exe";
// Must stay out of ShortForms: its lookup has to return false, which is how the cases reach the
// branch for a path that cannot be resolved.
const WString kGonePath = u"C:\\Gone\\notepad.exe";
const WString kDeepPath = u"C:\\Deep\\notepad.exe";          // short form of 260 characters
const WString kAlmostDeepPath = u"C:\\Almost\\notepad.exe";  // short form of 259 characters

// The file system of these tests: a path it does not list names no file.
std::map<WString, WString> ShortForms() {
    // The two filler texts sit on either side of the length limit. At 259 characters the short
    // form is still compared and rejects the window; at 260 it counts as no answer, and the window
    // matches.
    return {
        {kNotepadPath, u"C:\\WINDOWS\\NOTEPAD.EXE"},
        {kNotepadOtherSpelling, u"C:\\WINDOWS\\NOTEPAD.EXE"},
        {kOtherNotepadPath, u"C:\\PROGRA~1\\Editor\\notepad.exe"},
        {kDeepPath, WString(260, u'd')},
        {kAlmostDeepPath, WString(259, u'a')},
    };
}

// A lookup over ShortForms that counts the questions per path.
struct FakeFileSystem {
    std::map<WString, WString> forms = ShortForms();
    std::map<WString, int> asked;
    // The returned function holds a pointer to this object, so the fake must outlive the cache
    // that receives it and must not be moved meanwhile. The tests therefore declare the fake
    // before the cache.
    ShortPathLookup Lookup() {
        return [this](const WString& path, WString& shortPath) {
            // Counted before the search, so a question about a path that names no file shows up in
            // the counts too.
            ++asked[path];
            auto it = forms.find(path);
            // On failure shortPath is left as the caller passed it; only the return value tells.
            if (it == forms.end()) return false;
            shortPath = it->second;
            return true;
        };
    }
};

// The base of nearly every case: together with NotepadWindow it passes all tests under kStrict, so
// a case needs to change only the field it is about.
SlotRecord NotepadRecord() {
    SlotRecord r;
    r.isValid = true;
    r.exeName = u"notepad.exe";
    r.fullPathName = kNotepadPath;
    r.title = u"無題 - メモ帳";
    // A * on the record's side accepts any address. A case that wants AddressDiffers must
    // therefore replace this value as well, not just the window's.
    r.addressURLName = u"*";
    r.className = u"Notepad";
    return r;
}

WindowEntry NotepadWindow() {
    WindowEntry w;
    w.isValid = true;
    w.exeName = u"notepad.exe";
    w.fullPathName = kNotepadOtherSpelling;  // the same file as the record's
    w.title = u"無題 - メモ帳";
    w.addressURLName = u"*";
    w.className = u"Notepad";
    return w;
}

// One row of the ordered test. The change is applied to a fresh matching pair, and the lookup
// count shows how far the tests ran: 0 means the path was never asked about, 2 that both sides
// were.
struct MatchCase {
    const char* what;
    std::function<void(SlotRecord&, WindowEntry&)> change;
    MatchSettings settings;
    MatchOutcome expected;
    int lookups;  // questions to the file system
};

// These names also go into the text the observer test compares, so renaming one changes that
// expected string and not only the failure messages.
const char* OutcomeName(MatchOutcome o) {
    switch (o) {
        case MatchOutcome::Matched:
            return "Matched";
        case MatchOutcome::ExeNameDiffers:
            return "ExeNameDiffers";
        case MatchOutcome::ModulePathDiffers:
            return "ModulePathDiffers";
        case MatchOutcome::WindowNotValid:
            return "WindowNotValid";
        case MatchOutcome::TitleDiffers:
            return "TitleDiffers";
        case MatchOutcome::AddressDiffers:
            return "AddressDiffers";
        case MatchOutcome::ClassNameDiffers:
            return "ClassNameDiffers";
    }
    // Reached only by a value outside the listed outcomes. The switch has no default, which lets a
    // compiler warn when an enumerator is added without a name here.
    return "?";
}

// The valid records of a slot as the apply's source yields them from the registry: each with its
// index, in index order.
class GivenRecords final : public RecordSource {
  public:
    explicit GivenRecords(std::vector<std::pair<std::uint32_t, SlotRecord>> records)
        : m_records(std::move(records)) {}
    // A single pass with no way back: after the last record it keeps returning false and leaves
    // index and record untouched. A second run over the same records needs a new source.
    bool NextValidRecord(std::uint32_t& index, SlotRecord& record) override {
        if (m_next >= m_records.size()) return false;
        index = m_records[m_next].first;
        // The step to the next record happens here, after the index was read from the same entry;
        // advancing earlier would pair an index with the wrong record.
        record = m_records[m_next++].second;
        return true;
    }

  private:
    std::vector<std::pair<std::uint32_t, SlotRecord>> m_records;
    std::size_t m_next = 0;
};

// Records 0, 1, 2 ... of a slot whose records are all valid.
std::vector<ArrangementPlacement> Match(const std::vector<SlotRecord>& records,
                                        const WindowList& windows, const MatchSettings& settings,
                                        CShortPathCache& shortPaths) {
    std::vector<std::pair<std::uint32_t, SlotRecord>> numbered;
    for (const SlotRecord& r : records) {
        // The size is read before the element is added, so the first record gets index 0, the
        // second 1 and so on, without gaps. A test that needs gaps has to build GivenRecords
        // itself.
        numbered.emplace_back(static_cast<std::uint32_t>(numbered.size()), r);
    }
    GivenRecords source(std::move(numbered));
    return MatchArrangement(source, windows, settings, shortPaths);
}

using R = SlotRecord;
using W = WindowEntry;
// In these settings the first value switches the class compare and the second the path check. Left
// at their defaults, both are on.
const MatchSettings kStrict{};
const MatchSettings kNoPath{true, false};
const MatchSettings kNoClass{false, true};

// Each group breaks one test at a time, and the cases that break two at once pin the order: the
// outcome must name the earlier one. Order as tested: executable name, path, window mark, title,
// address, class.
TEST(ArrangementMatch, TestsInOrderFirstFailureDecides) {
    const std::vector<MatchCase> cases = {
        {"identical", [](R&, W&) {}, kStrict, MatchOutcome::Matched, 2},
        // 1: executable name, exactly (unlike the census, case counts)
        {"exe differs in case", [](R& r, W&) { r.exeName = u"Notepad.exe"; }, kStrict,
         MatchOutcome::ExeNameDiffers, 0},
        {"exe differs, path asked not",
         [](R& r, W& w) {
             // Name and path both differ. The name is reported with 0 lookups, so a mismatch there
             // costs no question to the file system.
             r.exeName = u"wordpad.exe";
             w.fullPathName = kOtherNotepadPath;
         },
         kStrict, MatchOutcome::ExeNameDiffers, 0},
        // 2: path, by short form
        {"same path, asked once", [](R&, W& w) { w.fullPathName = kNotepadPath; }, kStrict,
         MatchOutcome::Matched, 1},
        {"another existing file", [](R&, W& w) { w.fullPathName = kOtherNotepadPath; }, kStrict,
         MatchOutcome::ModulePathDiffers, 2},
        {"another file, path check off", [](R&, W& w) { w.fullPathName = kOtherNotepadPath; },
         kNoPath, MatchOutcome::Matched, 0},
        {"running path empty", [](R&, W& w) { w.fullPathName.clear(); }, kStrict,
         MatchOutcome::Matched, 0},
        {"running path *", [](R&, W& w) { w.fullPathName = u"*"; }, kStrict, MatchOutcome::Matched,
         0},
        {"stored path removed since",
         [](R& r, W& w) {
             // The stored path is asked first and fails, which ends the path test without asking
             // about the running one: 1 lookup, and the pair still matches. An unresolved path
             // never rejects; only two different short forms do.
             r.fullPathName = kGonePath;
             w.fullPathName = kOtherNotepadPath;
         },
         kStrict, MatchOutcome::Matched, 1},
        {"stored path empty", [](R& r, W&) { r.fullPathName.clear(); }, kStrict,
         MatchOutcome::Matched, 1},
        {"running path names no file", [](R&, W& w) { w.fullPathName = kGonePath; }, kStrict,
         MatchOutcome::Matched, 2},
        {"short form of 260 does not fit", [](R&, W& w) { w.fullPathName = kDeepPath; }, kStrict,
         MatchOutcome::Matched, 2},
        {"short form of 259 fits", [](R&, W& w) { w.fullPathName = kAlmostDeepPath; }, kStrict,
         MatchOutcome::ModulePathDiffers, 2},
        // 3: the window's own mark
        {"window not valid", [](R&, W& w) { w.isValid = false; }, kStrict,
         MatchOutcome::WindowNotValid, 2},
        {"path decides before the mark",
         [](R&, W& w) {
             // Both the path and the mark would reject. The path is reported, after its 2 lookups,
             // so an invalid window does not spare the file system.
             w.isValid = false;
             w.fullPathName = kOtherNotepadPath;
         },
         kStrict, MatchOutcome::ModulePathDiffers, 2},
        // 4: title
        {"title differs", [](R&, W& w) { w.title = u"メモ.txt - メモ帳"; }, kStrict,
         MatchOutcome::TitleDiffers, 2},
        {"title differs by a space", [](R&, W& w) { w.title += u" "; }, kStrict,
         MatchOutcome::TitleDiffers, 2},
        {"title * in the record",
         [](R& r, W& w) {
             // The wildcard works from the record's side only. The next case puts * in the window
             // instead, where it is plain text and differs.
             r.title = u"*";
             w.title = u"メモ.txt - メモ帳";
         },
         kStrict, MatchOutcome::Matched, 2},
        {"title * in the window only", [](R&, W& w) { w.title = u"*"; }, kStrict,
         MatchOutcome::TitleDiffers, 2},
        {"title ** is no wildcard", [](R& r, W&) { r.title = u"**"; }, kStrict,
         MatchOutcome::TitleDiffers, 2},
        {"title before class",
         [](R&, W& w) {
             // Title and class are both wrong; the title must be the one reported.
             w.title = u"x";
             w.className = u"Edit";
         },
         kStrict, MatchOutcome::TitleDiffers, 2},
        {"mark before title",
         [](R&, W& w) {
             w.isValid = false;
             w.title = u"x";
         },
         kStrict, MatchOutcome::WindowNotValid, 2},
        // 5: address
        {"address differs",
         [](R& r, W& w) {
             // Both sides need an address of their own here, since the record's usual * would
             // accept the window's.
             r.addressURLName = u"C:\\Work\\a.txt";
             w.addressURLName = u"C:\\Work\\b.txt";
         },
         kStrict, MatchOutcome::AddressDiffers, 2},
        {"address * in the record", [](R&, W& w) { w.addressURLName = u"C:\\Work\\b.txt"; },
         kStrict, MatchOutcome::Matched, 2},
        {"address before class",
         [](R& r, W& w) {
             // The window keeps its * address, which does not satisfy a record that asks for a
             // real one. The class is wrong too, but comes later.
             r.addressURLName = u"C:\\Work";
             w.className = u"Edit";
         },
         kStrict, MatchOutcome::AddressDiffers, 2},
        // 6: class
        {"class differs", [](R&, W& w) { w.className = u"notepad"; }, kStrict,
         MatchOutcome::ClassNameDiffers, 2},
        {"class * in the record",
         [](R& r, W& w) {
             r.className = u"*";
             w.className = u"Edit";
         },
         kStrict, MatchOutcome::Matched, 2},
        {"class differs, class compare off", [](R&, W& w) { w.className = u"Edit"; }, kNoClass,
         MatchOutcome::Matched, 2},
        {"class compare off leaves the title", [](R&, W& w) { w.title = u"x"; }, kNoClass,
         MatchOutcome::TitleDiffers, 2},
    };
    for (const MatchCase& c : cases) {
        // A fresh pair for each case, so that one case's change cannot leak into the next.
        SlotRecord record = NotepadRecord();
        WindowEntry window = NotepadWindow();
        c.change(record, window);
        FakeFileSystem files;
        // A new cache per case as well. With a shared one, paths answered earlier would not be
        // asked again and the expected lookup counts would depend on the order of the cases.
        CShortPathCache cache(files.Lookup());
        const MatchOutcome got = TestRecordAgainstWindow(record, window, c.settings, cache);
        EXPECT_EQ(got, c.expected)
            << c.what << ": got " << OutcomeName(got) << ", expected " << OutcomeName(c.expected);
        EXPECT_EQ(static_cast<int>(cache.LookupCount()), c.lookups) << c.what;
    }
}

// Three records against four windows make 12 pairs but only three distinct paths, so three
// questions must do for the whole run.
TEST(ShortPathCache, AsksEachDistinctPathOnce) {
    FakeFileSystem files;
    CShortPathCache cache(files.Lookup());
    std::vector<SlotRecord> records(3, NotepadRecord());
    // A different title but the same path: the answers are kept per path, not per record.
    records[1].title = u"*";
    WindowList windows(4, NotepadWindow());
    windows[0].fullPathName = kNotepadPath;
    windows[2].fullPathName = kNotepadPath;
    windows[3].fullPathName = kGonePath;

    const auto placements = Match(records, windows, kStrict, cache);

    // All 3 x 4 pairs match, including those with the window whose path names no file, because an
    // unresolved path does not reject.
    EXPECT_EQ(placements.size(), 12u);
    EXPECT_EQ(files.asked, (std::map<WString, int>{
                               {kNotepadPath, 1}, {kNotepadOtherSpelling, 1}, {kGonePath, 1}}));
    // A failed lookup is remembered as such.
    EXPECT_EQ(cache.ShortPathOf(kGonePath), nullptr);
    // Still 1 after the direct call above, so the failure came from the cache and not from a
    // second question.
    EXPECT_EQ(files.asked[kGonePath], 1);
}

TEST(ShortPathCache, WithoutLookupNothingRejects) {
    // With no lookup function no path can be resolved. Two paths that are different files in
    // ShortForms then pass as the same module, even with the path check on.
    CShortPathCache cache(nullptr);
    EXPECT_TRUE(IsSameModulePath(kNotepadPath, kOtherNotepadPath, kStrict, cache));
}

// One row of the many-to-many test: placements lists the expected matches in the order they are
// made, and kept has one entry per window, naming the record that places it last.
struct MultiplicityCase {
    const char* what;
    std::vector<SlotRecord> records;
    WindowList windows;
    MatchSettings settings;
    std::vector<ArrangementPlacement> placements;
    std::vector<std::size_t> kept;
};

// The record comes in by value, so the shared base record of the cases stays unchanged.
SlotRecord WithClass(SlotRecord r, const char16_t* className) {
    r.className = className;
    return r;
}
SlotRecord WithTitle(SlotRecord r, const char16_t* title) {
    r.title = title;
    return r;
}
WindowEntry WindowTitled(const char16_t* title) {
    WindowEntry w = NotepadWindow();
    w.title = title;
    return w;
}
WindowEntry WindowOf(const char16_t* exeName) {
    WindowEntry w = NotepadWindow();
    w.exeName = exeName;
    return w;
}

// Gives text such as (0,0)(0,1), record first and window second; an empty list gives an empty
// text.
std::string Describe(const std::vector<ArrangementPlacement>& placements) {
    std::string text;
    for (const auto& p : placements) {
        text += "(" + std::to_string(p.record) + "," + std::to_string(p.window) + ")";
    }
    return text;
}

TEST(ArrangementMatch, WhichRecordPlacesWhichWindow) {
    const SlotRecord rec = NotepadRecord();
    const WindowEntry win = NotepadWindow();
    const std::size_t none = kNoRecord;
    // Records form the outer loop and windows the inner one, and every match is kept. With the
    // class compare off, two records and two windows give (0,0)(0,1)(1,0)(1,1); record 1 comes
    // last for both windows, so kept is 1, 1.
    const std::vector<MultiplicityCase> cases = {
        {"two identical windows, one record", {rec}, {win, win}, kStrict, {{0, 0}, {0, 1}}, {0, 0}},
        {"records differing by class, class compare off",
         {WithClass(rec, u"Notepad"), WithClass(rec, u"Edit")},
         {win, win},
         kNoClass,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
         {1, 1}},
        {"records differing by class, class compared",
         {WithClass(rec, u"Notepad"), WithClass(rec, u"Edit")},
         {win, win},
         kStrict,
         {{0, 0}, {0, 1}},
         {0, 0}},
        {"a title * record and an exact one: the higher index stays",
         {WithTitle(rec, u"*"), rec},
         {WindowTitled(u"a.txt - メモ帳"), win},
         kStrict,
         {{0, 0}, {0, 1}, {1, 1}},
         {0, 1}},
        {"a record that matches nothing, a window that nothing matches",
         {WithTitle(rec, u"閉じた文書 - メモ帳")},
         {win, WindowOf(u"calc.exe")},
         kStrict,
         {},
         {none, none}},
        {"no records", {}, {win}, kStrict, {}, {none}},
        {"no windows", {rec}, {}, kStrict, {}, {}},
    };
    for (const MultiplicityCase& c : cases) {
        FakeFileSystem files;
        CShortPathCache cache(files.Lookup());
        const auto placements = Match(c.records, c.windows, c.settings, cache);
        EXPECT_EQ(placements, c.placements) << c.what << ": got " << Describe(placements)
                                            << ", expected " << Describe(c.placements);
        // The window count is passed separately because a window without a match leaves no trace
        // in the placements, yet must still get its kNoRecord entry.
        EXPECT_EQ(FinalRecordPerWindow(placements, c.windows.size()), c.kept) << c.what;
    }
}

TEST(ArrangementMatch, TheObserverSeesEveryComparedPairOfTheValidRecordsInOrder) {
    // What the apply writes its log lines from: every pair, a match or the first failed test,
    // with the records' own indices (record 1 was not valid, so the source skipped it).
    GivenRecords records({{0, NotepadRecord()}, {2, WithTitle(NotepadRecord(), u"*")}});
    const WindowList windows = {NotepadWindow(), WindowTitled(u"a.txt - メモ帳"),
                                WindowOf(u"calc.exe")};
    FakeFileSystem files;
    CShortPathCache cache(files.Lookup());
    std::string seen;
    const auto placements = MatchArrangement(
        records, windows, kStrict, cache,
        [&seen](std::uint32_t j, std::size_t i, const SlotRecord& record, const WindowEntry& window,
                MatchOutcome outcome) {
            // The record and window objects are marked as well as the indices, so the text would
            // also show an observer called with the right numbers but the wrong objects.
            seen += "(" + std::to_string(j) + "," + std::to_string(i) + " " + OutcomeName(outcome);
            seen += record.title == u"*" ? " *" : "";
            seen += window.exeName == u"calc.exe" ? " calc)" : ")";
        });

    // Six entries for two records and three windows. The calc window fails on its executable name
    // even for the * record, as that test comes before the title.
    EXPECT_EQ(seen,
              "(0,0 Matched)(0,1 TitleDiffers)(0,2 ExeNameDiffers calc)"
              "(2,0 Matched *)(2,1 Matched *)(2,2 ExeNameDiffers * calc)");
    // The second record appears as 2, its own index, not as 1, its position in the source.
    // FinalRecordPerWindow hands the same index on.
    EXPECT_EQ(placements, (std::vector<ArrangementPlacement>{{0, 0}, {2, 0}, {2, 1}}));
    EXPECT_EQ(FinalRecordPerWindow(placements, windows.size()),
              (std::vector<std::size_t>{2, 2, kNoRecord}));
}

}  // namespace
}  // namespace orv
