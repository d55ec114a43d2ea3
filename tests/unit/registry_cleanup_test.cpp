// Deleting the whole registry profile, and what the end of that run then saves.
#include "unit/scene.h"

namespace orv::test {
namespace {

// The profile is planted before the program starts, so the start reads stored settings and the
// deletion has real keys to remove.
class CleanupScene : public Scene {
  protected:
    void SetUp() override {
        desktop.addMonitor(kFullHd);
        plantEarlierProfile();
        startProgram();
    }
};

// The line breaks at both ends belong to the text, because the tests compare everything after the
// log's header; two clean-ups must give exactly two copies back to back.
const std::string kDoneText = "\r\nレジストリー削除が完了しました。そのまま終了して下さい。\r\n";

TEST_F(CleanupScene, DeletesTheWholeProfileAndSavesNothingAtTheEnd) {
    press(kIdDeleteRegistryButton);

    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
    EXPECT_TRUE(desktop.registry.keyExists(u"Software\\Pelmark")) << "the company key stays";
    EXPECT_TRUE(desktop.messageBoxes.empty());
    EXPECT_EQ(logAfterHeader(), kDoneText);
    EXPECT_TRUE(dlg->RegistryDeleted());

    // OnDestroy normally saves the settings, as the protected-subkey test shows, so the key's
    // absence afterwards means the successful deletion has switched that save off.
    dlg->OnDestroy();
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey)) << "the end of the run wrote again";
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
}

TEST_F(CleanupScene, EndOfSessionSavesNothingAfterACleanUp) {
    press(kIdDeleteRegistryButton);
    // Both steps of an ending session run before the key is checked, so a write by either one
    // would show.
    dlg->OnEndSession(true);
    dlg->OnDestroy();
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
}

TEST_F(CleanupScene, SecondCleanUpDeletesTheFreshKeyAndSucceedsAgain) {
    press(kIdDeleteRegistryButton);
    press(kIdDeleteRegistryButton);
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
    EXPECT_TRUE(desktop.messageBoxes.empty());
    EXPECT_EQ(logAfterHeader(), kDoneText + kDoneText);
}

TEST_F(CleanupScene, WithTheLogDisabledItDeletesSilently) {
    desktop.setCheck(kIdEnableDebugLog, 0);
    press(kIdEnableDebugLog);
    // Taken after the box has been cleared and clicked, so anything the click itself logs does not
    // count against the clean-up.
    const std::string before = log();
    press(kIdDeleteRegistryButton);
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
    EXPECT_EQ(log(), before);
}

TEST_F(CleanupScene, ProtectedSubkeyFailsKeepsThePartialDeletionAndStillSaves) {
    // Subkeys go in enumeration order; the protected one comes after the first slot.
    desktop.registry.protect(kPlantedSecondSlotRecord);

    press(kIdDeleteRegistryButton);

    EXPECT_EQ(messageTexts(), std::vector<std::string>({"レジストリー削除失敗"}));
    EXPECT_EQ(desktop.messageBoxes.front().caption, u"Orvandel");
    EXPECT_FALSE(dlg->RegistryDeleted());
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey + u"\\location#1")) << "deleted before";
    EXPECT_TRUE(desktop.registry.keyExists(kPlantedSecondSlotRecord));
    EXPECT_TRUE(desktop.registry.keyExists(kProfileKey + u"\\OptionParams"))
        << "keys after the failure are untouched";
    EXPECT_EQ(logAfterHeader(), "");

    // With RegistryDeleted still false, the end of the run saves as usual and the settings are
    // complete again despite the partial deletion.
    dlg->OnDestroy();
    EXPECT_EQ(desktop.registry.dword(kOptionKey, u"RegVersionNumber"), 102);
    EXPECT_EQ(desktop.registry.dword(kCheckboxKey, u"LOCKWS"), 0);
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
}

// The clean-up cannot tell whether a profile it cannot open is there: it says that it failed.
TEST_F(CleanupScene, AProfileThatCannotBeOpenedIsNotReportedDeleted) {
    // Only the press meets failing opens: the program has already started normally, and the 0
    // afterwards ends the failure before the results are read.
    desktop.registry.failOpensWith(kErrorAccessDenied);
    press(kIdDeleteRegistryButton);
    desktop.registry.failOpensWith(0);
    EXPECT_EQ(messageTexts(), std::vector<std::string>({"レジストリー削除失敗"}));
    EXPECT_EQ(logAfterHeader(), "");
    EXPECT_FALSE(dlg->RegistryDeleted());
    EXPECT_TRUE(desktop.registry.keyExists(kProfileKey));
}

}  // namespace
}  // namespace orv::test
