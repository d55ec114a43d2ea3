// Deleting key trees of the registry profile.
#include "unit/scene.h"

namespace orv::test {
namespace {

const WString kCompanyKey = u"Software\\Pelmark";

class DeleteTreeScene : public Scene {
  protected:
    // A profile with settings and two slots, nested three deep, next to another program's
    // profile of the same company.
    void SetUp() override {
        desktop.addMonitor(kFullHd);
        desktop.registry.setDword(kCheckboxKey, u"LOCKWS", 0);
        desktop.registry.setDword(kOptionKey, u"GridPitch", 40);
        desktop.registry.setString(kProfileKey + u"\\location#1", u"comment", u"朝");
        desktop.registry.setDword(kProfileKey + u"\\location#1\\window0\\detail", u"x", 1);
        desktop.registry.setDword(kProfileKey + u"\\location#2\\window0", u"showCmd", 1);
        desktop.registry.setDword(kProfileKey, u"atTop", 1);
        desktop.registry.setDword(kCompanyKey + u"\\OtherTool", u"Keep", 1);
        startProgram();
    }

    void expectEveryKeyClosed() const {
        EXPECT_EQ(desktop.registry.openHandleCount(), 0);
        EXPECT_EQ(desktop.registry.badCloseCount(), 0);
    }
};

TEST_F(DeleteTreeScene, EmptyNameRemovesTheWholeProfileAndKeepsTheCompanyKey) {
    const long result = dlg->Profile().DeleteTree(u"");

    EXPECT_EQ(result, kErrorSuccess);
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
    EXPECT_TRUE(desktop.registry.keyExists(kCompanyKey));
    EXPECT_EQ(desktop.registry.dword(kCompanyKey + u"\\OtherTool", u"Keep"), 1);
    expectEveryKeyClosed();
}

TEST_F(DeleteTreeScene, NamedKeyIsRemovedWithEverythingBelowIt) {
    const long result = dlg->Profile().DeleteTree(u"location#1");

    EXPECT_EQ(result, kErrorSuccess);
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey + u"\\location#1"));
    EXPECT_TRUE(desktop.registry.keyExists(kProfileKey + u"\\location#2\\window0"));
    EXPECT_EQ(desktop.registry.dword(kCheckboxKey, u"LOCKWS"), 0);
    expectEveryKeyClosed();
}

TEST_F(DeleteTreeScene, ProtectedSubkeyStopsTheDeletionAndKeepsWhatWasDeleted) {
    // Subkeys go in enumeration order: Checkbox, location#1, location#2, OptionParams.
    desktop.registry.protect(kProfileKey + u"\\location#2\\window0");

    const long result = dlg->Profile().DeleteTree(u"");

    EXPECT_EQ(result, kErrorAccessDenied);
    EXPECT_FALSE(desktop.registry.keyExists(kCheckboxKey));
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey + u"\\location#1"));
    EXPECT_TRUE(desktop.registry.keyExists(kProfileKey + u"\\location#2\\window0"));
    EXPECT_TRUE(desktop.registry.keyExists(kOptionKey));
    EXPECT_TRUE(desktop.registry.keyExists(kProfileKey));
    expectEveryKeyClosed();
}

TEST_F(DeleteTreeScene, MissingKeyReportsItsOpenError) {
    EXPECT_EQ(dlg->Profile().DeleteTree(u"location#8"), kErrorFileNotFound);
    EXPECT_TRUE(desktop.registry.keyExists(kCheckboxKey));
    expectEveryKeyClosed();
}

TEST_F(DeleteTreeScene, SecondDeletionOfTheProfileSucceedsOnAFreshKey) {
    ASSERT_EQ(dlg->Profile().DeleteTree(u""), kErrorSuccess);
    EXPECT_EQ(dlg->Profile().DeleteTree(u""), kErrorSuccess);
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
    expectEveryKeyClosed();
}

}  // namespace
}  // namespace orv::test
