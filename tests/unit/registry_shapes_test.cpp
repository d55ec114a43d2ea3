// Key shapes that earlier versions got wrong: a program file without a base name, a real key
// that holds a link's value, a link without a target, a link at Software itself, a company key
// without the delete right, and keys that cannot be written at all. Every save either lands in
// a real key of the profile or is reported; nothing outside the profile changes.
#include <type_traits>

#include "shell/app_name.h"
#include "unit/registry_test_texts.h"
#include "unit/slot_scene.h"

namespace orv::test {
namespace {

const WString kOtherToolKey = u"Software\\Pelmark\\AcceptOtherTool";
// A successful clean-up leaves exactly this after the log's header line, with the surrounding line
// breaks included. A failed one must not contain it.
const std::string kDoneText = "\r\nレジストリー削除が完了しました。そのまま終了して下さい。\r\n";
const std::string kDeleteFailed = "レジストリー削除失敗";

// A REG_LINK value as a link holds it: the kernel path, no terminating null.
std::vector<std::uint8_t> LinkBytes(const WString& kernelPath) {
    std::vector<std::uint8_t> bytes;
    for (char16_t c : kernelPath) {
        // The low byte goes first, as in UTF-16 on Windows: u'A' (0x0041) becomes 41 00. A path of
        // n code units therefore gives 2n bytes.
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

// The tests put one odd key shape into the registry, start the program or a bare profile on it,
// press buttons, and then check three things: where the data landed, what was reported, and that
// the neighbouring keys and the handle counts are as they should be.
class RegistryShapes : public SlotScene {
  protected:
    void SetUp() override {
        SlotScene::SetUp();
        // The two neighbours hold different numbers, 5 beside the profile and 7 at the link
        // target, so a value read by a test tells which key it came from. They are planted before
        // any program start.
        desktop.registry.setDword(kOtherToolKey, u"Data", 5);
        desktop.registry.setString(kOtherToolKey + u"\\Sub", u"Name", u"他のソフト");
        desktop.registry.setDword(kVictimKey, u"Data", 7);
    }

    void expectNeighboursUntouched() const {
        EXPECT_EQ(desktop.registry.dword(kOtherToolKey, u"Data"), 5);
        EXPECT_TRUE(desktop.registry.value(kOtherToolKey + u"\\Sub", u"Name").has_value());
        // Comparing the whole list of names, and not just looking up Data, catches a value or
        // subkey that a save added through a link.
        EXPECT_EQ(desktop.registry.valueNames(kVictimKey), std::vector<WString>({u"Data"}));
        EXPECT_EQ(desktop.registry.subkeyNames(kVictimKey), std::vector<WString>());
    }

    // The end of a run, then a new start that reads what it saved.
    void endAndStartAgain(const WString& name = u"Orvandel") {
        // OnDestroy has to run before the dialog object goes, because it saves the settings that
        // the next start reads. The fake desktop and its registry live on across both runs.
        // Clearing the boxes leaves only messages of the second run for the caller to check.
        dlg->OnDestroy();
        dlg.reset();
        desktop.messageBoxes.clear();
        startProgram(name);
    }
};

// ---- Read keys and write keys -------------------------------------------------------------

template <typename Key, typename = void>
struct WritableThrough : std::false_type {};
// This specialisation is chosen only if the WriteIntIn call compiles for the key type. Otherwise
// substitution fails quietly and the false_type above applies, so a forbidden call can be tested
// without breaking the build. The two traits below work the same way.
template <typename Key>
struct WritableThrough<Key, std::void_t<decltype(std::declval<const RegistryProfile&>().WriteIntIn(
                                std::declval<const Key&>(), WString(), 0))>> : std::true_type {};
template <typename Key, typename = void>
struct SubkeyCreatableBelow : std::false_type {};
template <typename Key>
struct SubkeyCreatableBelow<
    Key, std::void_t<decltype(std::declval<const RegistryProfile&>().CreateSubkey(
             std::declval<const Key&>(), WString()))>> : std::true_type {};
template <typename Services, typename = void>
struct DeletesByName : std::false_type {};
template <typename Services>
struct DeletesByName<Services, std::void_t<decltype(std::declval<Services&>().DeleteRegistryKey(
                                   KeyHandle(), WString()))>> : std::true_type {};

// The positive checks give the negative ones their meaning. If WriteIntIn or CreateSubkey were
// renamed or changed its parameters, the traits would be false for both key types, and the checks
// on the read key would pass for the wrong reason. This assertion would then fail.
static_assert(WritableThrough<RegistryWriteKey>::value &&
              SubkeyCreatableBelow<RegistryWriteKey>::value);
static_assert(!WritableThrough<RegistryReadKey>::value, "a read key cannot be handed to a write");
static_assert(!SubkeyCreatableBelow<RegistryReadKey>::value, "nor be the parent of a write key");
// The trait is also false for a constructor that exists but is not public, so this checks what
// outside code can do, not whether such a constructor is declared.
static_assert(!std::is_constructible_v<RegistryWriteKey, RegistryKey>,
              "only the profile's opener makes a write key");
static_assert(!std::is_constructible_v<RegistryReadKey, RegistryKey>);
static_assert(!DeletesByName<RegistryServices>::value, "no key is deleted by name");

TEST_F(RegistryShapes, AKeyOpenedToReadCanOnlyRead) {
    desktop.registry.createLink(SlotKey(3), FakeKernelPathOf(kVictimKey));
    const RegistryProfile profile(desktop, kProfileCompanyName, u"Orvandel");
    {
        // The inner block ends the life of the read key before the open handles are counted at the
        // end of the test.
        const RegistryReadKey slot = profile.OpenSectionToRead(u"location#3");
        ASSERT_TRUE(slot);
        EXPECT_EQ(profile.ReadIntIn(slot, u"Data", 0), 7) << "a read follows the link";
        // Even the handle itself, handed to the platform, cannot write.
        const std::uint8_t byte = 1;
        // This goes around the key types and hands the raw handle to the platform call. The
        // refusal shows that the protection lies in the rights the handle was opened with, and not
        // only in the C++ types.
        EXPECT_EQ(
            desktop.WriteRegistryValue(desktop.registry.lastHandle(), u"New", kRegBinary, &byte, 1),
            kErrorAccessDenied);
    }
    expectNeighboursUntouched();
    expectEveryKeyClosed();
}

TEST_F(RegistryShapes, NoNameThatIsNotOneKeyNameMakesAProfile) {
    // The four names are an empty one, one with a parent step in it, one that reaches into another
    // key's subkey, and one of 256 characters, one more than the registry's limit of 255 for a key
    // name.
    for (const WString& name : {WString(), WString(u"Orvandel\\..\\AcceptOtherTool"),
                                WString(u"AcceptOtherTool\\Sub"), WString(256, u'x')}) {
        const RegistryProfile profile(desktop, kProfileCompanyName, name);
        // The snapshot is taken anew for each name, after the profile is constructed, so that a
        // difference points to the calls below and to that name.
        const std::string before = desktop.registry.describeTree(u"");
        EXPECT_FALSE(profile.OpenProfileKey()) << U8(name);
        EXPECT_FALSE(profile.WriteInt(u"Checkbox", u"LOCKWS", 0)) << U8(name);
        EXPECT_FALSE(profile.CanWriteSection(u"Checkbox")) << U8(name);
        // The error must be the invalid name and not a missing key. With an empty profile name and
        // an empty tree name, a plainly joined path would end at the company key, and deleting
        // that would take the neighbours along.
        EXPECT_EQ(profile.DeleteTree(WString()), kErrorInvalidName) << U8(name);
        // No planted key holds -1, so it can only be the default. AcceptOtherTool, which the
        // second name points towards, holds a Data of 5.
        EXPECT_EQ(profile.ReadInt(WString(), u"Data", -1), -1) << U8(name);
        EXPECT_EQ(desktop.registry.describeTree(u""), before) << U8(name);
    }
    expectNeighboursUntouched();
    expectEveryKeyClosed();
}

// ---- An empty application name ----------------------------------------------------------------

TEST(EmptyApplicationName, FallsBackToTheNormalName) {
    // Nothing is left of these paths once the folder and the extension are taken off. C:.EXE has a
    // drive without a backslash, so the colon must end the folder part too, and its extension must
    // match in upper case.
    for (const char16_t* path : {u"C:\\Tools\\.exe", u".exe", u"C:\\Tools\\", u"C:.EXE"}) {
        EXPECT_EQ(U8(ApplicationNameFromPath(path)), "Orvandel") << U8(path);
    }
    // Only the last .exe is the extension. One dot remains before it, which is not empty, so there
    // is no fallback.
    EXPECT_EQ(U8(ApplicationNameFromPath(u"C:\\Tools\\..exe")), ".") << "a name of its own";
}

TEST_F(RegistryShapes, AProgramNamedDotExeLeavesTheCompanyKeyAndItsNeighbourAsTheyWere) {
    const WString name = ApplicationNameFromPath(u"C:\\Tools\\.exe");
    const std::string companyBefore = desktop.registry.describeTree(kCompanyKey, kProfileKey);
    // The run covers a slot switch, an end that saves, a second start that reads, and then the
    // clean-up, so each of these works on the name that the fallback gave.
    startProgram(name);
    press(kIdSlot2Button);
    endAndStartAgain(name);

    press(kIdDeleteRegistryButton);
    // Ending comes after the clean-up on purpose: the saving done at the end must not bring the
    // deleted profile back.
    dlg->OnDestroy();

    EXPECT_EQ(desktop.registry.describeTree(kCompanyKey, kProfileKey), companyBefore);
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list. The same holds for the other checks of this form.
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    expectNeighboursUntouched();
    expectEveryKeyClosed();
}

TEST_F(RegistryShapes, AnEmptyProfileNameWritesNothingAndTheCleanUpSaysItCannotDelete) {
    const std::string companyBefore = desktop.registry.describeTree(kCompanyKey);
    // The empty name is passed straight to the dialog here, without the fallback of
    // ApplicationNameFromPath, to test the profile's own refusal.
    startProgram(WString());
    press(kIdSlot2Button);
    endAndStartAgain(WString());
    // Messages of the second start are dropped, so that the list below holds just what the
    // clean-up reports.
    desktop.messageBoxes.clear();

    press(kIdDeleteRegistryButton);

    EXPECT_EQ(messageTexts(), std::vector<std::string>({kDeleteFailed}));
    EXPECT_FALSE(dlg->RegistryDeleted());
    EXPECT_EQ(logAfterHeader().find(kDoneText), std::string::npos);
    dlg->OnDestroy();
    EXPECT_EQ(desktop.registry.describeTree(kCompanyKey), companyBefore);
    expectNeighboursUntouched();
    expectEveryKeyClosed();
}

// ---- A real key that holds a REG_LINK "SymbolicLinkValue" -----------------------------------

TEST_F(RegistryShapes, ARealSlotKeyWithALinkValueIsWrittenIntoNotReplaced) {
    desktop.registry.setDword(SlotKey(1), u"count", 3);
    desktop.registry.setDword(SlotKey(1), u"DisplayCount", 1);
    // The key is an ordinary one that merely has a value with a link's name, type and content.
    // Whether a key is a link must be decided from the key itself. Code that went by this value
    // would delete the slot as a link.
    desktop.registry.setValue(SlotKey(1), u"SymbolicLinkValue", kRegLink,
                              LinkBytes(FakeKernelPathOf(kVictimKey)));
    startProgram();

    // Switching to slot 2 saves the comment of slot 1, which is why a comment value appears there
    // afterwards. The counts of 3 and 1 survive only if the key was written into and not deleted
    // and made anew.
    press(kIdSlot2Button);

    EXPECT_EQ(desktop.registry.dword(SlotKey(1), u"count"), 3) << "the slot lost its count";
    EXPECT_EQ(desktop.registry.dword(SlotKey(1), u"DisplayCount"), 1);
    EXPECT_TRUE(desktop.registry.value(SlotKey(1), u"comment").has_value());
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    expectNeighboursUntouched();
    expectEveryKeyClosed();
}

TEST_F(RegistryShapes, ARealSlotKeyWithALinkValueAndARecordIsStoredInto) {
    // One record and a comment are planted. The store raises the count from 1 to 2 and must leave
    // the comment as it was, which a replaced key would have lost.
    plantSlot(1, {PlantedRecord{}}, u"朝");
    desktop.registry.setValue(SlotKey(1), u"SymbolicLinkValue", kRegLink,
                              LinkBytes(FakeKernelPathOf(kVictimKey)));
    openNotepad(Rect{100, 100, 500, 400});
    startProgram();

    press(kIdStoreArrangementButton);

    // The dialog and notepad.
    EXPECT_EQ(desktop.registry.dword(SlotKey(1), u"count"), 2);
    EXPECT_EQ(desktop.registry.valueNames(RecordKey(1, 1)).size(), 15u);
    EXPECT_EQ(U8(RegistryProfile(desktop, kProfileCompanyName, u"Orvandel")
                     .ReadString(u"location#1", u"comment", WString())),
              "朝");
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    expectNeighboursUntouched();
    expectEveryKeyClosed();
}

// ---- Creates follow links, as the window system's do -----------------------------------------

TEST_F(RegistryShapes, ASlotLinkedToAMissingMachineKeyNeverCreatesIt) {
    // The target does not exist, so a read through the link finds nothing, but a create that
    // follows the link would make the key in the machine's part of the registry. The save has to
    // replace the link with a real key first.
    desktop.registry.createLink(SlotKey(1), FakeMachineKernelPathOf(u"Software\\VictimNew"));
    openNotepad(Rect{100, 100, 500, 400});
    startProgram();

    // Leaving slot 1 and coming back tries the comment save on the linked slot before the
    // arrangement is stored there, so both kinds of save meet this shape.
    press(kIdSlot2Button);
    press(kIdSlot1Button);
    press(kIdStoreArrangementButton);
    dlg->OnDestroy();

    EXPECT_FALSE(desktop.registry.machineKeyExists(u"Software\\VictimNew"));
    EXPECT_FALSE(desktop.registry.isLink(SlotKey(1)));
    EXPECT_EQ(desktop.registry.dword(SlotKey(1), u"count"), 2);
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    expectEveryKeyClosed();
}

// ---- The delete right --------------------------------------------------------------------------

TEST_F(RegistryShapes, TheCleanUpNeedsNoDeleteRightOnTheCompanyKey) {
    plantEarlierProfile();
    // Only the right on the parent is taken away. Deleting the profile through its own handle
    // needs the delete right on the profile key, so the clean-up must still succeed.
    desktop.registry.denyRights(kCompanyKey, kFakeRightDelete);
    startProgram();

    press(kIdDeleteRegistryButton);

    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
    EXPECT_TRUE(dlg->RegistryDeleted());
    EXPECT_EQ(logAfterHeader(), kDoneText);
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    EXPECT_EQ(desktop.registry.dword(kCompanyKey + u"\\OtherTool", u"Keep"), 1);
    expectEveryKeyClosed();
}

TEST_F(RegistryShapes, WithoutTheDeleteRightOnTheProfileTheCleanUpSaysSo) {
    plantEarlierProfile();
    // The opposite case: the right is missing on the profile key itself, so that key must remain
    // and the dialog must not count the registry as deleted.
    desktop.registry.denyRights(kProfileKey, kFakeRightDelete);
    startProgram();

    press(kIdDeleteRegistryButton);

    EXPECT_EQ(messageTexts(), std::vector<std::string>({kDeleteFailed}));
    EXPECT_FALSE(dlg->RegistryDeleted());
    EXPECT_TRUE(desktop.registry.keyExists(kProfileKey));
    expectEveryKeyClosed();
}

// ---- A link at Software itself -----------------------------------------------------------------

TEST_F(RegistryShapes, ALinkAtSoftwareSendsNoWriteToTheMachine) {
    // Each path of the profile starts with Software, so this one link would redirect all of them,
    // and a check of the last key alone would not notice it.
    desktop.registry.createLink(u"Software", FakeMachineKernelPathOf(u"Software"));
    const std::string machineBefore = desktop.registry.describeMachineTree();
    openNotepad(Rect{100, 100, 500, 400});
    startProgram();

    press(kIdStoreArrangementButton);
    press(kIdDeleteRegistryButton);
    dlg->OnDestroy();

    EXPECT_EQ(desktop.registry.describeMachineTree(), machineBefore);
    EXPECT_FALSE(desktop.registry.machineKeyExists(u"Software\\Pelmark"));
    // The order is that of the run: the settings are reported at the start, then the store, then
    // the clean-up. Ending the dialog adds no fourth box.
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>({kSettingsNotSaved, kStoreNotSaved, kDeleteFailed}));
    EXPECT_FALSE(dlg->RegistryDeleted());
    expectEveryKeyClosed();
}

// ---- Shapes that are repaired, and saves that cannot be made ----------------------------------

TEST_F(RegistryShapes, AProfileLinkWithoutATargetIsReplacedAndTheSettingsSaved) {
    // The company key is made as a real key first, so that the dead link at the profile is the
    // only odd shape on the path.
    desktop.registry.createKey(kCompanyKey);
    desktop.registry.createLinkWithoutTarget(kProfileKey);
    startProgram();
    desktop.setCheck(kIdLockOnMonitorOff, 0);

    // The end of the first run writes the box's state and the second start reads it. The registry
    // value and the box then show both halves of the round trip.
    endAndStartAgain();

    EXPECT_FALSE(desktop.registry.isLink(kProfileKey));
    EXPECT_EQ(desktop.registry.dword(kCheckboxKey, u"LOCKWS"), 0);
    EXPECT_EQ(desktop.ButtonCheckState(kIdLockOnMonitorOff), 0u) << "read back at the next start";
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    expectEveryKeyClosed();
}

TEST_F(RegistryShapes, ASectionLinkWithoutATargetIsReplacedAndTheSettingsSaved) {
    // This value makes the profile a real key with a readable section, so just the Checkbox
    // section is broken here, one level lower than in the test before.
    desktop.registry.setDword(kOptionKey, u"RegVersionNumber", 102);
    desktop.registry.createLinkWithoutTarget(kCheckboxKey);
    startProgram();
    desktop.setCheck(kIdLockOnMonitorOff, 0);

    endAndStartAgain();

    EXPECT_FALSE(desktop.registry.isLink(kCheckboxKey));
    EXPECT_EQ(desktop.ButtonCheckState(kIdLockOnMonitorOff), 0u) << "read back at the next start";
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    expectEveryKeyClosed();
}

TEST_F(RegistryShapes, AStoreAndASlotSwitchThatCannotBeSavedSaySo) {
    desktop.registry.protect(SlotKey(1));
    openNotepad(Rect{100, 100, 500, 400});
    startProgram();

    press(kIdStoreArrangementButton);
    EXPECT_EQ(messageTexts(), std::vector<std::string>({kStoreNotSaved}));
    // The boxes are not cleared between the two presses, so the list grows from one message to
    // two. Leaving slot 1 has to save its comment, and the protected key refuses that as well.
    press(kIdSlot2Button);

    EXPECT_EQ(messageTexts(), std::vector<std::string>({kStoreNotSaved, kCommentNotSaved}));
    for (const FakeMessageBox& box : desktop.messageBoxes) {
        EXPECT_EQ(box.caption, u"Orvandel");
    }
    const std::string logged = logAfterHeader();
    EXPECT_NE(logged.find(kStoreNotSaved), std::string::npos) << logged;
    EXPECT_NE(logged.find(kCommentNotSaved), std::string::npos) << logged;
    expectEveryKeyClosed();
}

TEST_F(RegistryShapes, SettingsThatCannotBeSavedAreReportedAtTheStartNotAtTheEnd) {
    // The link target exists and could be written, so a save that followed it would succeed in the
    // wrong place. The program must report a failure instead, and the neighbour check confirms
    // that nothing landed there.
    desktop.registry.createLink(kCompanyKey, FakeKernelPathOf(kVictimKey));
    startProgram();
    EXPECT_EQ(messageTexts(), std::vector<std::string>({kSettingsNotSaved}));
    // Clearing here separates the two moments: a box found after OnDestroy can only have come from
    // the end of the run.
    desktop.messageBoxes.clear();

    dlg->OnDestroy();

    EXPECT_TRUE(desktop.messageBoxes.empty()) << "a box held up the end: " << messageTexts()[0];
    EXPECT_NE(logAfterHeader().find(kSettingsNotSaved), std::string::npos) << logAfterHeader();
    expectNeighboursUntouched();
    expectEveryKeyClosed();
}

TEST_F(RegistryShapes, ARunEndedByItselfIsNeverHeldUpByTheSettingsMessage) {
    desktop.registry.createLink(kCompanyKey, FakeKernelPathOf(kVictimKey));
    // The option must be on the command line before the start. The shape is the same as in the
    // test above, but now not even the start may show a box, which would wait for a user, so the
    // log is the one place that tells of the problem.
    desktop.commandLine += u" /E1";
    startProgram();

    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    EXPECT_NE(logAfterHeader().find(kSettingsNotSaved), std::string::npos) << logAfterHeader();
    dlg->OnDestroy();
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    expectEveryKeyClosed();
}

}  // namespace
}  // namespace orv::test
