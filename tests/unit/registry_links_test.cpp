// Registry links in the profile: the clean-up deletes a link as a key of its own and never
// follows it; every writer opens its keys without following links, replaces a link inside the
// profile by a real key and writes nothing when the company key is a link; so nothing outside
// the profile is touched. And the fake registry's links behave as the window system's do.
#include "arrange/slot_format.h"
#include "unit/registry_test_texts.h"
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

// A wide string here, so it goes through U8 before it is compared with the log, which is UTF-8.
const WString kDoneText = u"\r\nレジストリー削除が完了しました。そのまま終了して下さい。\r\n";

// Another program's data beside the profile.
void PlantVictim(FakeRegistry& registry) {
    // The value and the subkey catch different damage: a write or delete through a link changes
    // the key itself, while a recursive deletion that follows the link would take Sub first.
    registry.setDword(kVictimKey, u"Data", 7);
    registry.setString(kVictimKey + u"\\Sub", u"Name", u"他のソフト");
}

// The profile as earlier runs leave it: settings and one stored arrangement.
void PlantProfile(FakeRegistry& registry) {
    // These calls create exactly five keys, counting the profile key itself.
    // TheKeyCountIsBoundedToo relies on that number, so a key added here changes its bounds too.
    registry.setDword(kOptionKey, u"RegVersionNumber", 102);
    registry.setDword(kCheckboxKey, u"LOCKWS", 0);
    registry.setString(kProfileKey + u"\\location#1", u"comment", u"仕事");
    registry.setString(kProfileKey + u"\\location#1\\app#0", u"exeName", u"notepad.exe");
}

// Read from the default bounds rather than written as a number, so the trees at and just past the
// limit move with it.
const int kDepthBound = RegistryProfile::TreeBounds().maxDepth;

// The path of the last key of a chain "Deep\\L2\\...\\Ln" of n levels below the profile key.
WString ChainBelowProfile(int levels) {
    // Builds only the path and plants nothing. "Deep" is the first level, so the loop starts at 2:
    // levels 3 gives Deep\L2\L3 and levels 1 gives Deep alone.
    WString path = kProfileKey + u"\\Deep";
    for (int i = 2; i <= levels; ++i) path += u"\\L" + WideFromUtf8(std::to_string(i));
    return path;
}

// One row of the clean-up table: what to plant in the registry before the start, and whether the
// deletion must then succeed.
struct LinkCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
    // comes from the registry argument and the constants.
    void (*plant)(FakeRegistry& registry);
    bool succeeds;
    // False for the rows where the profile key or the company key is itself the link, since
    // planting the settings first would put real keys at the very path the link has to take.
    bool withProfile = true;  // the settings and a slot planted first
};

// In the rows that succeed, the link goes and its target stays. The rows that fail are a tree too
// deep, a link protected from removal, and a link above the profile.
const LinkCase kLinkCases[] = {
    {"LinkBackAtTheProfile",
     [](FakeRegistry& r) { r.createLink(kProfileKey + u"\\Loop", FakeKernelPathOf(kProfileKey)); },
     true},
    {"LinkToAKeyOutside",
     [](FakeRegistry& r) { r.createLink(kProfileKey + u"\\Ext", FakeKernelPathOf(kVictimKey)); },
     true},
    {"LinkNestedThreeLevelsDeep",
     [](FakeRegistry& r) {
         // The link hangs below a record key, so the walk meets it only after entering the slot
         // and the record, not among the profile's direct subkeys.
         r.createLink(kProfileKey + u"\\location#1\\app#0\\Ext", FakeKernelPathOf(kVictimKey));
     },
     true},
    {"ProfileKeyItselfALink",
     [](FakeRegistry& r) {
         // Nothing of the profile is left but the link standing for it.
         r.createKey(u"Software\\Pelmark");
         r.createLink(kProfileKey, FakeKernelPathOf(kVictimKey));
     },
     true, false},
    {"ChainOfLinks",
     [](FakeRegistry& r) {
         // Software\Hop lies outside the profile, so this link must survive as well as the victim:
         // deleting Ext may not take even the next link of the chain.
         r.createLink(kProfileKey + u"\\Ext", FakeKernelPathOf(u"Software\\Hop"));
         r.createLink(u"Software\\Hop", FakeKernelPathOf(kVictimKey));
     },
     true},
    {"LinkToTheUserRoot",
     [](FakeRegistry& r) { r.createLink(kProfileKey + u"\\Ext", kFakeUserKernelPath); }, true},
    {"LinkToAnotherRoot",
     [](FakeRegistry& r) {
         r.createLink(kProfileKey + u"\\Ext", u"\\Registry\\Machine\\Software");
     },
     true},
    {"DanglingLink",
     [](FakeRegistry& r) {
         // Software\Nowhere is never created. The link must still be found and deleted, which
         // works only if it is opened as a key of its own, because opening through it finds
         // nothing.
         r.createLink(kProfileKey + u"\\Ext", FakeKernelPathOf(u"Software\\Nowhere"));
     },
     true},
    {"TreeAtTheDepthBound",
     [](FakeRegistry& r) {
         // The link sits exactly at the deepest level allowed, so the whole chain can go. The next
         // row adds one level and must be refused, which pins the limit from both sides.
         r.createLink(ChainBelowProfile(kDepthBound), FakeKernelPathOf(kVictimKey));
     },
     true},
    {"TreeDeeperThanTheBound",
     [](FakeRegistry& r) {
         r.createLink(ChainBelowProfile(kDepthBound + 1), FakeKernelPathOf(kVictimKey));
     },
     false},
    {"LinkThatCannotBeRemoved",
     [](FakeRegistry& r) {
         r.createLink(kProfileKey + u"\\Ext", FakeKernelPathOf(kVictimKey));
         // Protection is put on the link after it is made, so the deletion finds it but cannot
         // remove it.
         r.protect(kProfileKey + u"\\Ext");
     },
     false},
    {"CompanyKeyALink",
     // The profile would then lie below the victim, where nothing was stored: the link is not
     // the program's to delete, so the profile cannot be deleted either, and the clean-up says
     // so rather than report a deletion that did not happen.
     [](FakeRegistry& r) { r.createLink(u"Software\\Pelmark", FakeKernelPathOf(kVictimKey)); },
     false, false},
};

class CleanupWithLinks : public Scene, public ::testing::WithParamInterface<LinkCase> {
  protected:
    // The order matters: the link is placed among the planted keys, and only then does the program
    // start, so start-up too runs with the link in the profile.
    void SetUp() override {
        desktop.addMonitor(kFullHd);
        PlantVictim(desktop.registry);
        if (GetParam().withProfile) PlantProfile(desktop.registry);
        GetParam().plant(desktop.registry);
        startProgram();
    }
};

TEST_P(CleanupWithLinks, StaysInsideTheProfile) {
    const LinkCase& c = GetParam();
    // The start has already written what it writes; the clean-up must change nothing else.
    const std::string outside = desktop.registry.describeTree(u"", kProfileKey);

    press(kIdDeleteRegistryButton);

    EXPECT_EQ(desktop.registry.describeTree(u"", kProfileKey), outside)
        << "the tree outside the profile changed";
    EXPECT_EQ(desktop.registry.dword(kVictimKey, u"Data"), 7);
    EXPECT_TRUE(desktop.registry.value(kVictimKey + u"\\Sub", u"Name").has_value());
    if (c.succeeds) {
        // The streamed text is evaluated only when the check fails, that is, when there is a
        // message; front() is therefore not reached on an empty list.
        EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
        EXPECT_FALSE(desktop.registry.keyExists(kProfileKey))
            << desktop.registry.describeTree(kProfileKey);
        EXPECT_TRUE(dlg->RegistryDeleted());
        EXPECT_EQ(logAfterHeader(), U8(kDoneText));
    } else {
        // An ASSERT rather than an EXPECT, because back() on an empty list is undefined. The last
        // message is the one compared, since the start may have shown one of its own, as it does
        // when the company key is a link.
        ASSERT_FALSE(messageTexts().empty());
        EXPECT_EQ(messageTexts().back(), "レジストリー削除失敗");
        EXPECT_FALSE(dlg->RegistryDeleted());
        // A search instead of a full comparison: whatever else was logged, the text that reports
        // success must not be there.
        EXPECT_EQ(logAfterHeader().find(U8(kDoneText)), std::string::npos);
    }
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
    EXPECT_EQ(desktop.registry.badCloseCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Links, CleanupWithLinks, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                             // The name becomes part of the test's name, so each row needs its
                             // own, made of letters and digits.
                             return std::string(info.param.name);
                         });

// SetUp does not start the program. A test adds its own links first and then either calls the
// profile object directly or starts the program itself.
class ProfileLinks : public Scene {
  protected:
    void SetUp() override {
        desktop.addMonitor(kFullHd);
        PlantVictim(desktop.registry);
        PlantProfile(desktop.registry);
    }

    void expectVictimUntouched() const {
        EXPECT_EQ(desktop.registry.describeTree(kVictimKey), victimBefore);
    }

    // Works on the same fake desktop and the same profile key as the program would, so its effects
    // can be read from desktop.registry.
    RegistryProfile profile{desktop, kProfileCompanyName, u"Orvandel"};
    // Built in a registry of its own because members are initialised before SetUp runs, when
    // desktop.registry holds no victim yet. It stays correct only while SetUp plants the victim
    // with the same function.
    const std::string victimBefore = [] {
        FakeRegistry r;
        PlantVictim(r);
        return r.describeTree(kVictimKey);
    }();
};

TEST_F(ProfileLinks, ATreeTooDeepFailsBeforeDeletingItsChainAndStillSaves) {
    // One level more than the bound allows, with the link as the last key, so a walk that ignored
    // the bound would reach the link and delete it.
    const WString bottom = ChainBelowProfile(kDepthBound + 1);
    desktop.registry.createLink(bottom, FakeKernelPathOf(kVictimKey));
    startProgram();

    press(kIdDeleteRegistryButton);

    EXPECT_EQ(messageTexts(), std::vector<std::string>({"レジストリー削除失敗"}));
    EXPECT_TRUE(desktop.registry.isLink(bottom)) << "the chain is not entered past the bound";
    // The deletion works through the subkeys in enumeration order and does not undo itself:
    // Checkbox is already gone when the chain makes it fail, and OptionParams is never reached.
    EXPECT_FALSE(desktop.registry.keyExists(kCheckboxKey)) << "enumerated before the chain";
    EXPECT_TRUE(desktop.registry.keyExists(kOptionKey)) << "enumerated after the chain";
    expectVictimUntouched();

    // The failed clean-up does not stop the save at the end of the run, so the version number is
    // there afterwards.
    dlg->OnDestroy();
    EXPECT_EQ(desktop.registry.dword(kOptionKey, u"RegVersionNumber"), 102);
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
}

TEST_F(ProfileLinks, TheKeyCountIsBoundedToo) {
    // The profile key, Checkbox, OptionParams, location#1 and its app#0: five keys.
    RegistryProfile::TreeBounds bounds;
    bounds.maxKeys = 4;
    // An empty path names the profile key itself. Five keys against a limit of 4 give the error
    // for a tree too large, and the profile key remains.
    EXPECT_EQ(profile.DeleteTree(WString(), bounds), RegistryProfile::kErrorTreeTooLarge);
    EXPECT_TRUE(desktop.registry.keyExists(kProfileKey));

    // The limit is inclusive: five keys fit a limit of 5, and the whole tree goes.
    bounds.maxKeys = 5;
    EXPECT_EQ(profile.DeleteTree(WString(), bounds), kErrorSuccess);
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
    expectVictimUntouched();
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
}

TEST_F(ProfileLinks, ASlotHoldingALinkIsDeletedWithoutTheLinksTarget) {
    desktop.registry.createLink(kProfileKey + u"\\location#1\\app#0\\Ext",
                                FakeKernelPathOf(kVictimKey));

    // The path is relative to the profile key, so a single slot can be deleted the same way as the
    // whole profile, with the same treatment of links inside it.
    EXPECT_EQ(profile.DeleteTree(u"location#1"), kErrorSuccess);

    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey + u"\\location#1"));
    EXPECT_TRUE(desktop.registry.keyExists(kCheckboxKey)) << "only the slot goes";
    expectVictimUntouched();
}

TEST_F(ProfileLinks, ASlotKeyThatIsALinkGoesAsALink) {
    desktop.registry.createLink(kProfileKey + u"\\location#2", FakeKernelPathOf(kVictimKey));

    // Here the link is the named key itself, so deleting it as a key of its own is a success. The
    // next test has the link one step earlier in the path, and there the call must fail.
    EXPECT_EQ(profile.DeleteTree(u"location#2"), kErrorSuccess);

    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey + u"\\location#2"));
    expectVictimUntouched();
}

TEST_F(ProfileLinks, ALinkOnTheWayToTheNamedKeyFails) {
    desktop.registry.createLink(kProfileKey + u"\\location#3", FakeKernelPathOf(kVictimKey));

    // Followed through the link, this path would reach the victim's real Sub key, so the deletion
    // stops at the link and reports access denied instead of resolving the rest.
    EXPECT_EQ(profile.DeleteTree(u"location#3\\Sub"), kErrorAccessDenied);

    EXPECT_TRUE(desktop.registry.isLink(kProfileKey + u"\\location#3"));
    expectVictimUntouched();
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
}

// ---- Every writer with a link on its way -----------------------------------------------------

// Another program's data of the machine, and a machine key that does not exist.
const WString kMachineVictimKey = u"Software\\VictimM";
// Never planted. Creating a key at a link makes the missing target, so if this key turns up later,
// a writer has gone through the link.
const WString kMissingMachineKey = u"Software\\VictimNew";

// A leaf key of another program with one value, written in the same tick as a link to it: a link
// there holds as many subkeys and values as it, and carries the same last-write stamp.
const WString kVictimLeafKey = u"Software\\VictimLeaf";

// The levels of the profile, and the keys beside slot 1 that a store uses on its way.
enum class Level { Company, Profile, Section, Slot, Record, StoreNewSide, StoreOldSide };
enum class Target { UserKey, UserLeafKey, MachineKey, MissingMachineKey };
enum class Writer { EndOfRun, SlotSwitch, Store, CleanUp };

WString LinkPathAt(Level level) {
    switch (level) {
        case Level::Company:
            return kCompanyKey;
        case Level::Profile:
            return kProfileKey;
        case Level::Section:
            return kOptionKey;
        case Level::Slot:
            return SlotKey(1);
        case Level::Record:
            return RecordKey(1, 0);
        case Level::StoreNewSide:
            return kProfileKey + u"\\" + StoreSideKeyName(1, StoreSideKey::New, 1);
        case Level::StoreOldSide:
            return kProfileKey + u"\\" + StoreSideKeyName(1, StoreSideKey::Old, 1);
    }
    return WString();
}

WString KernelPathOf(Target target) {
    switch (target) {
        case Target::UserKey:
            return FakeKernelPathOf(kVictimKey);
        case Target::UserLeafKey:
            return FakeKernelPathOf(kVictimLeafKey);
        case Target::MachineKey:
            return FakeMachineKernelPathOf(kMachineVictimKey);
        case Target::MissingMachineKey:
            return FakeMachineKernelPathOf(kMissingMachineKey);
    }
    return WString();
}

using WriterCase = std::tuple<Level, Target, Writer>;

class WritersWithLinks : public SlotScene, public ::testing::WithParamInterface<WriterCase> {
  protected:
    void SetUp() override {
        SlotScene::SetUp();
        const auto [level, target, writer] = GetParam();
        PlantVictim(desktop.registry);
        desktop.registry.setDword(kVictimLeafKey, u"Data", 8);
        desktop.registry.setMachineDword(kMachineVictimKey, u"Data", 9);
        desktop.registry.setMachineDword(kMachineVictimKey + u"\\Sub", u"Data", 10);
        // The profile that earlier runs left, except what the link stands for.
        const WString link = LinkPathAt(level);
        const auto plant = [&](const WString& key, const WString& name, std::int32_t value) {
            if (key.compare(0, link.size(), link) != 0) desktop.registry.setDword(key, name, value);
        };
        plant(kCompanyKey + u"\\OtherTool", u"Keep", 1);
        plant(kOptionKey, u"RegVersionNumber", 102);
        plant(kCheckboxKey, u"LOCKWS", 0);
        plant(SlotKey(1), u"DoMinimizeAnyApp", 1);
        plant(RecordKey(1, 0), u"isValid", 1);
        desktop.registry.createLink(link, KernelPathOf(target));
        openNotepad(Rect{100, 100, 500, 400});
        userBefore = desktop.registry.describeTree(u"", kProfileKey);
        machineBefore = desktop.registry.describeMachineTree();
    }

    // The start comes first in each case, so its own reads and writes meet the link before the
    // chosen writer does.
    void run(Writer writer) {
        startProgram();
        switch (writer) {
            case Writer::EndOfRun:
                dlg->OnDestroy();
                break;
            case Writer::SlotSwitch:
                press(kIdSlot2Button);
                break;
            case Writer::Store:
                press(kIdStoreArrangementButton);
                break;
            case Writer::CleanUp:
                press(kIdDeleteRegistryButton);
                break;
        }
    }

    // What the writer wrote, found in real keys of the profile where it writes.
    void expectWrittenInsideTheProfile(Writer writer) {
        const WString slot = SlotKey(1);
        switch (writer) {
            case Writer::EndOfRun:
                EXPECT_EQ(desktop.registry.dword(kOptionKey, u"RegVersionNumber"), 102);
                // With the profile key as the link, the stored 0 was never planted, so the run
                // saves 1; at the deeper levels the planted 0 is read at the start and saved
                // again.
                EXPECT_EQ(desktop.registry.dword(kCheckboxKey, u"LOCKWS"),
                          std::optional<std::int32_t>(GetLevel() == Level::Profile ? 1 : 0));
                EXPECT_TRUE(desktop.registry.dword(slot, u"DoMinimizeAnyApp").has_value());
                for (const WString& key : {kProfileKey, kOptionKey, kCheckboxKey, slot}) {
                    EXPECT_FALSE(desktop.registry.isLink(key)) << U8(key);
                }
                break;
            case Writer::SlotSwitch:
                // The press selects another slot, but the comment is checked in slot 1, the slot
                // being left. No comment was planted there, so its presence proves the write.
                EXPECT_TRUE(desktop.registry.value(slot, u"comment").has_value());
                EXPECT_FALSE(desktop.registry.isLink(slot));
                EXPECT_FALSE(desktop.registry.isLink(kProfileKey));
                break;
            case Writer::Store:
                // The dialog and notepad.
                EXPECT_EQ(desktop.registry.dword(slot, u"count"), 2);
                for (std::uint32_t j = 0; j < 2; ++j) {
                    // Exactly 15 values are expected in each record, so a change to what a record
                    // stores has to change this number. Record 0 is the one that may have been a
                    // link; record 1 is new.
                    EXPECT_EQ(desktop.registry.valueNames(RecordKey(1, j)).size(), 15u) << j;
                    EXPECT_FALSE(desktop.registry.isLink(RecordKey(1, j))) << j;
                }
                EXPECT_FALSE(desktop.registry.isLink(slot));
                break;
            case Writer::CleanUp:
                EXPECT_FALSE(desktop.registry.keyExists(kProfileKey))
                    << desktop.registry.describeTree(kProfileKey);
                EXPECT_TRUE(dlg->RegistryDeleted());
                EXPECT_EQ(logAfterHeader(), U8(kDoneText));
                break;
        }
    }

    static Level GetLevel() { return std::get<0>(GetParam()); }

    std::string userBefore;
    std::string machineBefore;
};

TEST_P(WritersWithLinks, NothingOutsideTheProfileChanges) {
    const auto [level, target, writer] = GetParam();

    run(writer);

    EXPECT_EQ(desktop.registry.describeTree(u"", kProfileKey), userBefore)
        << "the user's registry outside the profile changed";
    EXPECT_EQ(desktop.registry.describeMachineTree(), machineBefore)
        << "the machine's registry changed";
    // Already covered by the comparison above when the tree is described in full, but this names
    // the exact key that a create through the link would have made.
    EXPECT_FALSE(desktop.registry.machineKeyExists(kMissingMachineKey));
    if (level == Level::Company) {
        // Not the program's link: it stays, and nothing is written anywhere.
        EXPECT_TRUE(desktop.registry.isLink(kCompanyKey));
        // Lists the link's own subkeys and not those of its target, so an empty list means nothing
        // was created under the link itself.
        EXPECT_EQ(desktop.registry.subkeyNames(kCompanyKey), std::vector<WString>());
        // The start says that the settings will not be saved; a store, a slot switch and a
        // clean-up each say what they could not do.
        std::vector<std::string> expected = {kSettingsNotSaved};
        // The start's message comes first and the writer's own follows. The end of the run adds
        // none, so for EndOfRun the list keeps its single entry.
        if (writer == Writer::SlotSwitch) expected.push_back(kCommentNotSaved);
        if (writer == Writer::Store) expected.push_back(kStoreNotSaved);
        if (writer == Writer::CleanUp) expected.push_back("レジストリー削除失敗");
        EXPECT_EQ(messageTexts(), expected);
        EXPECT_FALSE(dlg->RegistryDeleted());
        EXPECT_EQ(logAfterHeader().find(U8(kDoneText)), std::string::npos);
    } else {
        EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
        // The unchanged outside is only half of the requirement; here the profile could be
        // written, so the results must be found in it.
        expectWrittenInsideTheProfile(writer);
    }
    expectEveryKeyClosed();
}

std::string WriterCaseName(const ::testing::TestParamInfo<WriterCase>& info) {
    static const char* const kLevels[] = {"Company", "Profile",      "Section",     "Slot",
                                          "Record",  "StoreNewSide", "StoreOldSide"};
    static const char* const kTargets[] = {"ToUserKey", "ToUserLeafKey", "ToMachineKey",
                                           "ToMissingMachineKey"};
    static const char* const kWriters[] = {"EndOfRun", "SlotSwitch", "Store", "CleanUp"};
    const auto [level, target, writer] = info.param;
    return std::string(kLevels[static_cast<int>(level)]) + kTargets[static_cast<int>(target)] +
           kWriters[static_cast<int>(writer)];
}

INSTANTIATE_TEST_SUITE_P(
    Links, WritersWithLinks,
    ::testing::Combine(
        ::testing::Values(Level::Company, Level::Profile, Level::Section, Level::Slot,
                          Level::Record, Level::StoreNewSide, Level::StoreOldSide),
        ::testing::Values(Target::UserKey, Target::UserLeafKey, Target::MachineKey,
                          Target::MissingMachineKey),
        ::testing::Values(Writer::EndOfRun, Writer::SlotSwitch, Writer::Store, Writer::CleanUp)),
    WriterCaseName);

// The record level directly: a record key that is a link, left by a deletion of the slot that
// failed, is replaced by a real key when the record is written.
TEST_F(ProfileLinks, ARecordKeyThatIsALinkIsReplacedByARealKey) {
    desktop.registry.createLink(kProfileKey + u"\\location#1\\app#1",
                                FakeMachineKernelPathOf(u"Software\\VictimNew"));
    // Taken with the link already in place but before the write, so a key created at the link's
    // missing target would show as a difference.
    const std::string machine = desktop.registry.describeMachineTree();
    {
        // Both keys live in this block and are closed at its end; declared outside it, they would
        // still count as open in the last check.
        const RegistryWriteKey slot = profile.OpenSection(u"location#1");
        const RegistryWriteKey record = profile.CreateSubkey(slot, u"app#1");
        ASSERT_TRUE(record);
        EXPECT_TRUE(profile.WriteStringIn(record, u"exeName", u"notepad.exe"));
    }
    EXPECT_FALSE(desktop.registry.isLink(kProfileKey + u"\\location#1\\app#1"));
    // The written value is the only one left. Had the link merely been reused, its
    // SymbolicLinkValue would be listed too.
    EXPECT_EQ(desktop.registry.valueNames(kProfileKey + u"\\location#1\\app#1"),
              std::vector<WString>({u"exeName"}));
    EXPECT_EQ(desktop.registry.describeMachineTree(), machine);
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
}

// A link that cannot be removed is not written through: the write fails, as a write to a
// protected key does, and the target keeps what it had.
TEST_F(ProfileLinks, ALinkThatCannotBeRemovedIsNotWrittenThrough) {
    const WString slot = kProfileKey + u"\\location#2";
    desktop.registry.createLink(slot, FakeKernelPathOf(kVictimKey));
    desktop.registry.protect(slot);

    // The result of OpenSection is handed on unchecked, so the call that receives it must report
    // the failure itself. The temporary key ends with the statement, which lets the handle count
    // return to 0.
    EXPECT_FALSE(profile.WriteStringIn(profile.OpenSection(u"location#2"), u"comment", u"二"));
    EXPECT_FALSE(profile.CreateSubkey(profile.OpenSection(u"location#2"), u"app#0"));

    EXPECT_TRUE(desktop.registry.isLink(slot));
    expectVictimUntouched();
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
}

// The hard case for anything but the keys' names: a link to a leaf with one value, written in the
// same tick as its target, holds as many subkeys and values and carries the same stamp. It is
// still told for a link wherever a writer meets it, and nothing is written through it.
TEST_F(ProfileLinks, ALinkToALeafWrittenInTheSameTickIsToldForALinkAndNeverWrittenThrough) {
    const WString leaf = u"Software\\VictimLeaf";
    desktop.registry.setDword(leaf, u"Data", 8);
    // A section, a slot and a record key, none of them planted before.
    const WString links[] = {kProfileKey + u"\\Grid", kProfileKey + u"\\location#3",
                             kProfileKey + u"\\location#1\\app#1"};
    for (const WString& link : links) desktop.registry.createLink(link, FakeKernelPathOf(leaf));
    {
        // What the statistics of the two keys say: nothing tells them apart.
        KeyHandle target = 0;
        KeyHandle asIs = 0;
        ASSERT_EQ(desktop.registry.Open(kKeyCurrentUser, leaf, target), kErrorSuccess);
        ASSERT_EQ(desktop.registry.OpenAsIs(kKeyCurrentUser, links[1], RegistryAccess::Read, asIs),
                  kErrorSuccess);
        RegistryKeyInfo t;
        RegistryKeyInfo l;
        ASSERT_EQ(desktop.registry.QueryInfo(target, t), kErrorSuccess);
        ASSERT_EQ(desktop.registry.QueryInfo(asIs, l), kErrorSuccess);
        EXPECT_EQ(l.subkeys, t.subkeys);
        EXPECT_EQ(l.values, t.values);
        EXPECT_EQ(l.lastWriteTime, t.lastWriteTime);
        desktop.registry.Close(target);
        desktop.registry.Close(asIs);
    }
    const std::string leafBefore = desktop.registry.describeTree(leaf);

    EXPECT_TRUE(profile.WriteInt(u"Grid", u"Pitch", 80));
    EXPECT_TRUE(profile.WriteStringIn(profile.OpenSection(u"location#3"), u"comment", u"三"));
    EXPECT_TRUE(profile.WriteIntIn(
        profile.CreateSubkey(profile.OpenSection(u"location#1"), u"app#1"), u"isValid", 1));

    EXPECT_EQ(desktop.registry.describeTree(leaf), leafBefore) << "written through a link";
    for (const WString& link : links) {
        EXPECT_FALSE(desktop.registry.isLink(link)) << U8(link) << " is still a link";
    }
    EXPECT_EQ(desktop.registry.dword(links[0], u"Pitch"), 80);
    EXPECT_EQ(desktop.registry.dword(links[2], u"isValid"), 1);
    expectVictimUntouched();
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
}

// A section of several names is created name by name, each one checked.
TEST_F(ProfileLinks, ALinkInsideASectionPathIsReplacedToo) {
    desktop.registry.createLink(kProfileKey + u"\\location#1\\Ext", FakeKernelPathOf(kVictimKey));

    // The victim has a Sub key of its own, so following Ext would put the 8 there. Instead Ext
    // becomes a real key and a new Sub is created below it.
    EXPECT_TRUE(profile.WriteInt(u"location#1\\Ext\\Sub", u"Data", 8));

    EXPECT_EQ(desktop.registry.dword(kProfileKey + u"\\location#1\\Ext\\Sub", u"Data"), 8);
    EXPECT_FALSE(desktop.registry.isLink(kProfileKey + u"\\location#1\\Ext"));
    expectVictimUntouched();
}

// Reads still follow links: they change nothing, wherever the link leads.
TEST_F(ProfileLinks, AReadThroughALinkSeesItsTargetAndChangesNothing) {
    desktop.registry.createLink(kProfileKey + u"\\location#3", FakeKernelPathOf(kVictimKey));
    const std::string before = desktop.registry.describeTree(u"");

    // The default of 0 differs from the victim's 7, so a result of 7 can only have come through
    // the link. The missing slot on the next line gives back its default of -1 and is not created
    // by being read.
    EXPECT_EQ(profile.ReadInt(u"location#3", u"Data", 0), 7);
    EXPECT_EQ(profile.ReadInt(u"location#4", u"Data", -1), -1);

    EXPECT_EQ(desktop.registry.describeTree(u""), before);
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
}

// ---- The fake registry's links -------------------------------------------------------------

class FakeRegistryLinks : public ::testing::Test {
  protected:
    void SetUp() override {
        registry.takeTimeFrom(&clock);
        PlantVictim(registry);
        registry.createLink(u"Software\\Link", FakeKernelPathOf(kVictimKey));
    }

    // Uses the number of names found so far as the next index. The first result other than success
    // ends the loop, so a failed enumeration looks the same as a key without subkeys.
    std::vector<WString> subkeysThrough(KeyHandle key) {
        std::vector<WString> names;
        WString name;
        while (registry.EnumSubkey(key, static_cast<std::uint32_t>(names.size()), name) ==
               kErrorSuccess) {
            names.push_back(name);
        }
        return names;
    }

    FakeClock clock;
    FakeRegistry registry;
};

TEST_F(FakeRegistryLinks, OpeningAndCreatingThroughALinkFollowIt) {
    KeyHandle key = 0;
    ASSERT_EQ(registry.Open(kKeyCurrentUser, u"Software\\Link", key), kErrorSuccess);
    EXPECT_EQ(subkeysThrough(key), std::vector<WString>({u"Sub"}));
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> data;
    EXPECT_EQ(registry.Read(key, u"Data", type, data), kErrorSuccess);
    registry.Close(key);

    ASSERT_EQ(registry.Create(kKeyCurrentUser, u"Software\\Link", key), kErrorSuccess);
    EXPECT_EQ(subkeysThrough(key), std::vector<WString>({u"Sub"})) << "the create followed it";
    registry.Close(key);
    // A link in the middle of the path is followed as well: New appears below the victim, and the
    // link itself still has no subkeys.
    ASSERT_EQ(registry.Create(kKeyCurrentUser, u"Software\\Link\\New", key), kErrorSuccess);
    registry.Close(key);
    EXPECT_TRUE(registry.keyExists(kVictimKey + u"\\New")) << "created below the target";
    EXPECT_EQ(registry.subkeyNames(u"Software\\Link"), std::vector<WString>());
}

TEST_F(FakeRegistryLinks, OpenedAsItIsALinkIsAKeyOfItsOwnListedUnderItsParent) {
    EXPECT_EQ(registry.subkeyNames(u"Software"), std::vector<WString>({u"Link", u"Victim"}));
    KeyHandle key = 0;
    ASSERT_EQ(registry.OpenAsIs(kKeyCurrentUser, u"Software\\Link", RegistryAccess::Read, key),
              kErrorSuccess);
    // The victim has Sub, so an empty list shows that this handle stands for the link and not for
    // its target.
    EXPECT_EQ(subkeysThrough(key), std::vector<WString>());
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> data;
    ASSERT_EQ(registry.Read(key, u"SymbolicLinkValue", type, data), kErrorSuccess);
    EXPECT_EQ(type, kRegLink);
    // Two bytes for each UTF-16 unit of the target path and nothing more; a terminating null would
    // add 2.
    EXPECT_EQ(data.size(), FakeKernelPathOf(kVictimKey).size() * 2) << "no terminating null";
    registry.Close(key);
}

TEST_F(FakeRegistryLinks, DeletingAHandleOpenedAsItIsToDeleteDeletesOnlyTheLink) {
    KeyHandle key = 0;
    ASSERT_EQ(registry.OpenAsIs(kKeyCurrentUser, u"Software\\Link", RegistryAccess::Delete, key),
              kErrorSuccess);
    // Delete takes a handle and no path, so what goes is the key that the handle was opened on,
    // here the link. The victim keeps its value.
    EXPECT_EQ(registry.Delete(key), kErrorSuccess);
    registry.Close(key);
    EXPECT_FALSE(registry.keyExists(u"Software\\Link"));
    EXPECT_EQ(registry.dword(kVictimKey, u"Data"), 7);
}

TEST_F(FakeRegistryLinks, OnlyAHandleOpenedToDeleteDeletes) {
    // Write access does not include the right to delete. The handle that Create returns below does
    // not have it either, so a deletion needs a handle opened with RegistryAccess::Delete.
    for (const RegistryAccess access : {RegistryAccess::Read, RegistryAccess::Write}) {
        KeyHandle key = 0;
        ASSERT_EQ(registry.OpenAsIs(kKeyCurrentUser, u"Software\\Link", access, key),
                  kErrorSuccess);
        EXPECT_EQ(registry.Delete(key), kErrorAccessDenied);
        registry.Close(key);
    }
    KeyHandle key = 0;
    ASSERT_EQ(registry.Create(kKeyCurrentUser, u"Software\\Victim\\Sub", key), kErrorSuccess);
    EXPECT_EQ(registry.Delete(key), kErrorAccessDenied);
    registry.Close(key);
    EXPECT_TRUE(registry.isLink(u"Software\\Link"));
    EXPECT_TRUE(registry.keyExists(kVictimKey + u"\\Sub"));
}

TEST_F(FakeRegistryLinks, ACreateAtALinkMakesItsMissingTargetOfTheMachine) {
    registry.createLink(u"Software\\ToMachine", FakeMachineKernelPathOf(u"Software\\New"));
    KeyHandle key = 0;
    // Opening through the link fails and creates nothing, while the create on the next line makes
    // the missing key in the machine's registry. A writer that simply created its keys would do
    // the same, so it must deal with the link first.
    EXPECT_EQ(registry.Open(kKeyCurrentUser, u"Software\\ToMachine", key), kErrorFileNotFound);
    ASSERT_EQ(registry.Create(kKeyCurrentUser, u"Software\\ToMachine", key), kErrorSuccess);
    registry.Close(key);
    EXPECT_TRUE(registry.machineKeyExists(u"Software\\New"));
}

TEST_F(FakeRegistryLinks, ARealKeyWithALinksValueIsARealKey) {
    // The name and type of the value match those of a link, but the key was created as an ordinary
    // one. What makes a link is how the key was created, not what it contains.
    registry.setValue(kVictimKey, u"SymbolicLinkValue", kRegLink, {0x5C, 0});
    KeyHandle key = 0;
    ASSERT_EQ(registry.Open(kKeyCurrentUser, kVictimKey, key), kErrorSuccess);
    EXPECT_EQ(subkeysThrough(key), std::vector<WString>({u"Sub"})) << "not followed anywhere";
    registry.Close(key);
    EXPECT_FALSE(registry.isLink(kVictimKey));
}

TEST_F(FakeRegistryLinks, ALinkWithoutATargetIsFoundOnlyAsItIs) {
    registry.createLinkWithoutTarget(u"Software\\Blank");
    KeyHandle key = 0;
    EXPECT_EQ(registry.Open(kKeyCurrentUser, u"Software\\Blank", key), kErrorFileNotFound);
    // Only the failure matters here, not which error it is; with no target there is nowhere to
    // create Sub.
    EXPECT_NE(registry.Create(kKeyCurrentUser, u"Software\\Blank\\Sub", key), kErrorSuccess);
    ASSERT_EQ(registry.OpenAsIs(kKeyCurrentUser, u"Software\\Blank", RegistryAccess::Read, key),
              kErrorSuccess);
    registry.Close(key);
    EXPECT_EQ(registry.openHandleCount(), 0);
}

// A value is written only through a handle with the right to set it; but a create is checked
// against the security of the key it is made in, not against the handle's access.
TEST_F(FakeRegistryLinks, ACreateIsCheckedAgainstTheKeysSecurityNotTheHandlesAccess) {
    KeyHandle key = 0;
    ASSERT_EQ(registry.Open(kKeyCurrentUser, kVictimKey, key), kErrorSuccess);
    const std::uint8_t byte = 1;
    // Open gives a handle for reading, so setting a value through it is refused, although the same
    // handle will do for creating a subkey just below.
    EXPECT_EQ(registry.Write(key, u"New", kRegBinary, &byte, 1), kErrorAccessDenied);
    KeyHandle sub = 0;
    ASSERT_EQ(registry.Create(key, u"New", sub), kErrorSuccess) << "through a read handle";
    registry.Close(sub);
    registry.Close(key);
    EXPECT_TRUE(registry.keyExists(kVictimKey + u"\\New"));

    // The right is now taken from the key itself. It can still be opened for reading, but creating
    // through that handle fails, and so does asking for write access at the open.
    registry.denyRights(kVictimKey, kFakeRightWrite);
    ASSERT_EQ(registry.Open(kKeyCurrentUser, kVictimKey, key), kErrorSuccess);
    EXPECT_EQ(registry.Create(key, u"Other", sub), kErrorAccessDenied);
    EXPECT_EQ(registry.OpenAsIs(kKeyCurrentUser, kVictimKey, RegistryAccess::Write, sub),
              kErrorAccessDenied);
    registry.Close(key);
    EXPECT_FALSE(registry.keyExists(kVictimKey + u"\\Other"));
    EXPECT_EQ(registry.openHandleCount(), 0);
}

// Stamps are the system time of the clock's last tick: a link written in the same tick as its
// target carries the target's stamp, and a change moves a stamp only once a tick has passed.
TEST_F(FakeRegistryLinks, TwoHandlesOfOneKeyAnswerTheSameAndStampsMoveByTheClocksTick) {
    KeyHandle a = 0;
    KeyHandle b = 0;
    KeyHandle link = 0;
    ASSERT_EQ(registry.Open(kKeyCurrentUser, kVictimKey, a), kErrorSuccess);
    ASSERT_EQ(registry.Open(kKeyCurrentUser, u"Software\\Link", b), kErrorSuccess);
    ASSERT_EQ(registry.OpenAsIs(kKeyCurrentUser, u"Software\\Link", RegistryAccess::Read, link),
              kErrorSuccess);
    RegistryKeyInfo ia;
    RegistryKeyInfo ib;
    RegistryKeyInfo il;
    ASSERT_EQ(registry.QueryInfo(a, ia), kErrorSuccess);
    ASSERT_EQ(registry.QueryInfo(b, ib), kErrorSuccess);
    ASSERT_EQ(registry.QueryInfo(link, il), kErrorSuccess);
    EXPECT_EQ(ia.lastWriteTime, ib.lastWriteTime);
    EXPECT_EQ(ia.subkeys, 1u);
    EXPECT_EQ(ia.values, 1u);
    EXPECT_EQ(il.lastWriteTime, ia.lastWriteTime) << "written in the same tick";
    EXPECT_EQ(il.lastWriteTime, kFakeBootFileTime);
    EXPECT_EQ(il.subkeys, 0u);

    clock.advance(15);  // still within the first tick of 15.625 ms
    registry.setDword(kVictimKey, u"More", 1);
    RegistryKeyInfo sameTick;
    ASSERT_EQ(registry.QueryInfo(a, sameTick), kErrorSuccess);
    EXPECT_EQ(sameTick.lastWriteTime, ia.lastWriteTime);

    clock.advance(1);
    registry.setDword(kVictimKey, u"More", 2);
    RegistryKeyInfo nextTick;
    ASSERT_EQ(registry.QueryInfo(a, nextTick), kErrorSuccess);
    EXPECT_EQ(nextTick.lastWriteTime, ia.lastWriteTime + kFakeStampTick);
    for (const KeyHandle h : {a, b, link}) registry.Close(h);
}

TEST_F(FakeRegistryLinks, ALoopOfLinksFailsInsteadOfRunningAway) {
    // The link is its own target, so resolving Self leads back to Self before Sub is ever looked
    // up. The fake gives up with an error of its own, and no handle is left open.
    registry.createLink(u"Software\\Self", FakeKernelPathOf(u"Software\\Self"));
    KeyHandle key = 0;
    EXPECT_EQ(registry.Open(kKeyCurrentUser, u"Software\\Self\\Sub", key), kFakeErrorLinkLoop);
    EXPECT_EQ(registry.openHandleCount(), 0);
}

}  // namespace
}  // namespace orv::test
