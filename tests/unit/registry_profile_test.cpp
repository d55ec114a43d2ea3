// Deleting key trees of the registry profile.
#include "unit/scene.h"

namespace orv::test {
namespace {

// DeleteTree is called here directly, with no dialog running. The base class builds the fake
// desktop before the profile member that refers to it, and SetUp then plants the keys, so
// constructing the profile cannot depend on them.
class DeleteTreeScene : public Scene {
  protected:
    void SetUp() override {
        desktop.addMonitor(kFullHd);
        plantEarlierProfile();
    }

    RegistryProfile profile{desktop, kProfileCompanyName, u"Orvandel"};
};

TEST_F(DeleteTreeScene, EmptyNameRemovesTheWholeProfileAndKeepsTheCompanyKey) {
    const long result = profile.DeleteTree(u"");

    EXPECT_EQ(result, kErrorSuccess);
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
    EXPECT_TRUE(desktop.registry.keyExists(kCompanyKey));
    // This value sits under the same company key, one level beside the profile. Reading 1 back
    // shows that the deletion ended at the profile key and did not climb to its parent.
    EXPECT_EQ(desktop.registry.dword(kCompanyKey + u"\\OtherTool", u"Keep"), 1);
    ORV_FROM_HERE(expectEveryKeyClosed());
}

TEST_F(DeleteTreeScene, NamedKeyIsRemovedWithEverythingBelowIt) {
    // The name is relative to the profile key. The planted tree below it is
    // location#1\app#0\detail, so success needs the deepest key to go first.
    const long result = profile.DeleteTree(u"location#1");

    EXPECT_EQ(result, kErrorSuccess);
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey + u"\\location#1"));
    EXPECT_TRUE(desktop.registry.keyExists(kPlantedSecondSlotRecord));
    EXPECT_EQ(desktop.registry.dword(kCheckboxKey, u"LOCKWS"), 0);
    ORV_FROM_HERE(expectEveryKeyClosed());
}

TEST_F(DeleteTreeScene, ProtectedSubkeyStopsTheDeletionAndKeepsWhatWasDeleted) {
    // Subkeys go in enumeration order: Checkbox, location#1, location#2, OptionParams.
    desktop.registry.protect(kPlantedSecondSlotRecord);

    // The protected key is location#2\app#0. Checkbox and location#1 are gone by the time it
    // refuses, OptionParams is never reached, and the ancestors stay because they still have a
    // child. Nothing is rolled back.
    const long result = profile.DeleteTree(u"");

    EXPECT_EQ(result, kErrorAccessDenied);
    EXPECT_FALSE(desktop.registry.keyExists(kCheckboxKey));
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey + u"\\location#1"));
    EXPECT_TRUE(desktop.registry.keyExists(kPlantedSecondSlotRecord));
    EXPECT_TRUE(desktop.registry.keyExists(kOptionKey));
    EXPECT_TRUE(desktop.registry.keyExists(kProfileKey));
    ORV_FROM_HERE(expectEveryKeyClosed());
}

TEST_F(DeleteTreeScene, MissingKeyReportsItsOpenError) {
    EXPECT_EQ(profile.DeleteTree(u"location#8"), kErrorFileNotFound);
    EXPECT_TRUE(desktop.registry.keyExists(kCheckboxKey));
    ORV_FROM_HERE(expectEveryKeyClosed());
}

TEST_F(DeleteTreeScene, SecondDeletionOfTheProfileFindsNothingAndCreatesNothing) {
    // This has to be an ASSERT: the second call says nothing about a missing profile unless the
    // first one removed it.
    ASSERT_EQ(profile.DeleteTree(u""), kErrorSuccess);
    EXPECT_EQ(profile.DeleteTree(u""), kErrorFileNotFound);
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
    ORV_FROM_HERE(expectEveryKeyClosed());
}

// Reads never create keys: a missing section or value gives the default and the registry stays as
// it was, whatever is asked for.
class ProfileReadScene : public Scene {
  protected:
    RegistryProfile profile{desktop, kProfileCompanyName, u"Orvandel"};
};

TEST_F(ProfileReadScene, ReadsOfMissingSectionsCreateNothing) {
    // A default of 7 is stored nowhere, so getting 7 back proves that the value came from the
    // caller.
    EXPECT_EQ(profile.ReadInt(u"location#3\\app#4294967295", u"isValid", 7), 7);
    EXPECT_EQ(U8(profile.ReadString(u"OptionParams", u"x", u"既定")), "既定");
    EXPECT_FALSE(profile.OpenSectionToRead(u""));
    EXPECT_FALSE(desktop.registry.keyExists(kCompanyKey)) << "not even the company key";

    // Now part of the path exists. The count reads as the stored 2 and not as the default 0, while
    // app#0 below it is still missing and must not appear through being asked for.
    desktop.registry.setDword(kProfileKey + u"\\location#3", u"count", 2);
    EXPECT_EQ(profile.ReadInt(u"location#3", u"count", 0), 2);
    EXPECT_EQ(profile.ReadInt(u"location#3\\app#0", u"isValid", 0), 0);
    EXPECT_EQ(desktop.registry.subkeyNames(kProfileKey + u"\\location#3"), std::vector<WString>{});
    ORV_FROM_HERE(expectEveryKeyClosed());
}

TEST_F(ProfileReadScene, WritesCreateTheSectionWithItsParents) {
    // This scene plants nothing, so one write has to create the company key, the profile,
    // location#2 and app#0. The value is checked in the registry itself and again through the
    // profile, where a default of 0 would expose a failed read.
    EXPECT_TRUE(profile.WriteInt(u"location#2\\app#0", u"isValid", 1));
    EXPECT_EQ(desktop.registry.dword(kProfileKey + u"\\location#2\\app#0", u"isValid"), 1);
    EXPECT_EQ(profile.ReadInt(u"location#2\\app#0", u"isValid", 0), 1);
    ORV_FROM_HERE(expectEveryKeyClosed());
}

}  // namespace
}  // namespace orv::test
