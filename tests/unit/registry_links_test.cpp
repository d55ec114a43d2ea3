// Registry links in the profile: the clean-up deletes a link as a key of its own and never
// follows it, so nothing outside the profile is touched; and the fake registry's links behave
// as the window system's do.
#include "unit/scene.h"

namespace orv::test {
namespace {

// Another program's data beside the profile.
const WString kVictimKey = u"Software\\Victim";
const WString kDoneText = u"\r\nレジストリー削除が完了しました。そのまま終了して下さい。\r\n";

void PlantVictim(FakeRegistry& registry) {
    registry.setDword(kVictimKey, u"Data", 7);
    registry.setString(kVictimKey + u"\\Sub", u"Name", u"他のソフト");
}

// The profile as earlier runs leave it: settings and one stored arrangement.
void PlantProfile(FakeRegistry& registry) {
    registry.setDword(kOptionKey, u"RegVersionNumber", 102);
    registry.setDword(kCheckboxKey, u"LOCKWS", 0);
    registry.setString(kProfileKey + u"\\location#1", u"comment", u"仕事");
    registry.setString(kProfileKey + u"\\location#1\\app#0", u"exeName", u"notepad.exe");
}

const int kDepthBound = RegistryProfile::TreeBounds().maxDepth;

// The path of the last key of a chain "Deep\\L2\\...\\Ln" of n levels below the profile key.
WString ChainBelowProfile(int levels) {
    WString path = kProfileKey + u"\\Deep";
    for (int i = 2; i <= levels; ++i) path += u"\\L" + WideFromUtf8(std::to_string(i));
    return path;
}

struct LinkCase {
    const char* name;
    void (*plant)(FakeRegistry& registry);
    bool succeeds;
    bool withProfile = true;  // the settings and a slot planted first
};

const LinkCase kLinkCases[] = {
    {"LinkBackAtTheProfile",
     [](FakeRegistry& r) { r.createLink(kProfileKey + u"\\Loop", FakeKernelPathOf(kProfileKey)); },
     true},
    {"LinkToAKeyOutside",
     [](FakeRegistry& r) { r.createLink(kProfileKey + u"\\Ext", FakeKernelPathOf(kVictimKey)); },
     true},
    {"LinkNestedThreeLevelsDeep",
     [](FakeRegistry& r) {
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
         r.createLink(kProfileKey + u"\\Ext", FakeKernelPathOf(u"Software\\Nowhere"));
     },
     true},
    {"TreeAtTheDepthBound",
     [](FakeRegistry& r) {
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
         r.protect(kProfileKey + u"\\Ext");
     },
     false},
    {"CompanyKeyALink",
     // The profile would then live below the victim, but nothing was stored there: there is
     // nothing to delete, and nothing is created there either.
     [](FakeRegistry& r) { r.createLink(u"Software\\Pelmark", FakeKernelPathOf(kVictimKey)); },
     true, false},
};

class CleanupWithLinks : public Scene, public ::testing::WithParamInterface<LinkCase> {
  protected:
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
        EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
        EXPECT_FALSE(desktop.registry.keyExists(kProfileKey))
            << desktop.registry.describeTree(kProfileKey);
        EXPECT_TRUE(dlg->RegistryDeleted());
        EXPECT_EQ(logAfterHeader(), U8(kDoneText));
    } else {
        EXPECT_EQ(messageTexts(), std::vector<std::string>({"レジストリー削除失敗"}));
        EXPECT_FALSE(dlg->RegistryDeleted());
        EXPECT_EQ(logAfterHeader(), "");
    }
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
    EXPECT_EQ(desktop.registry.badCloseCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Links, CleanupWithLinks, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                             return std::string(info.param.name);
                         });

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

    RegistryProfile profile{desktop, kProfileCompanyName, u"Orvandel"};
    const std::string victimBefore = [] {
        FakeRegistry r;
        PlantVictim(r);
        return r.describeTree(kVictimKey);
    }();
};

TEST_F(ProfileLinks, ATreeTooDeepFailsBeforeDeletingItsChainAndStillSaves) {
    const WString bottom = ChainBelowProfile(kDepthBound + 1);
    desktop.registry.createLink(bottom, FakeKernelPathOf(kVictimKey));
    startProgram();

    press(kIdDeleteRegistryButton);

    EXPECT_EQ(messageTexts(), std::vector<std::string>({"レジストリー削除失敗"}));
    EXPECT_TRUE(desktop.registry.isLink(bottom)) << "the chain is not entered past the bound";
    EXPECT_FALSE(desktop.registry.keyExists(kCheckboxKey)) << "enumerated before the chain";
    EXPECT_TRUE(desktop.registry.keyExists(kOptionKey)) << "enumerated after the chain";
    expectVictimUntouched();

    dlg->OnDestroy();
    EXPECT_EQ(desktop.registry.dword(kOptionKey, u"RegVersionNumber"), 102);
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
}

TEST_F(ProfileLinks, TheKeyCountIsBoundedToo) {
    // The profile key, Checkbox, OptionParams, location#1 and its app#0: five keys.
    RegistryProfile::TreeBounds bounds;
    bounds.maxKeys = 4;
    EXPECT_EQ(profile.DeleteTree(WString(), bounds), RegistryProfile::kErrorTreeTooLarge);
    EXPECT_TRUE(desktop.registry.keyExists(kProfileKey));

    bounds.maxKeys = 5;
    EXPECT_EQ(profile.DeleteTree(WString(), bounds), kErrorSuccess);
    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey));
    expectVictimUntouched();
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
}

TEST_F(ProfileLinks, ASlotHoldingALinkIsDeletedWithoutTheLinksTarget) {
    desktop.registry.createLink(kProfileKey + u"\\location#1\\app#0\\Ext",
                                FakeKernelPathOf(kVictimKey));

    EXPECT_EQ(profile.DeleteTree(u"location#1"), kErrorSuccess);

    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey + u"\\location#1"));
    EXPECT_TRUE(desktop.registry.keyExists(kCheckboxKey)) << "only the slot goes";
    expectVictimUntouched();
}

TEST_F(ProfileLinks, ASlotKeyThatIsALinkGoesAsALink) {
    desktop.registry.createLink(kProfileKey + u"\\location#2", FakeKernelPathOf(kVictimKey));

    EXPECT_EQ(profile.DeleteTree(u"location#2"), kErrorSuccess);

    EXPECT_FALSE(desktop.registry.keyExists(kProfileKey + u"\\location#2"));
    expectVictimUntouched();
}

TEST_F(ProfileLinks, ALinkOnTheWayToTheNamedKeyFails) {
    desktop.registry.createLink(kProfileKey + u"\\location#3", FakeKernelPathOf(kVictimKey));

    EXPECT_EQ(profile.DeleteTree(u"location#3\\Sub"), kErrorAccessDenied);

    EXPECT_TRUE(desktop.registry.isLink(kProfileKey + u"\\location#3"));
    expectVictimUntouched();
    EXPECT_EQ(desktop.registry.openHandleCount(), 0);
}

// ---- The fake registry's links -------------------------------------------------------------

class FakeRegistryLinks : public ::testing::Test {
  protected:
    void SetUp() override {
        PlantVictim(registry);
        registry.createLink(u"Software\\Link", FakeKernelPathOf(kVictimKey));
    }

    std::vector<WString> subkeysThrough(KeyHandle key) {
        std::vector<WString> names;
        WString name;
        while (registry.EnumSubkey(key, static_cast<std::uint32_t>(names.size()), name) ==
               kErrorSuccess) {
            names.push_back(name);
        }
        return names;
    }

    FakeRegistry registry;
};

TEST_F(FakeRegistryLinks, OpeningThroughALinkFollowsIt) {
    KeyHandle key = 0;
    ASSERT_EQ(registry.Open(kKeyCurrentUser, u"Software\\Link", key), kErrorSuccess);
    EXPECT_EQ(subkeysThrough(key), std::vector<WString>({u"Sub"}));
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> data;
    EXPECT_EQ(registry.Read(key, u"Data", type, data), kErrorSuccess);
    registry.Close(key);

    ASSERT_EQ(registry.Create(kKeyCurrentUser, u"Software\\Link\\New", key), kErrorSuccess);
    registry.Close(key);
    EXPECT_TRUE(registry.keyExists(kVictimKey + u"\\New")) << "created below the target";
    EXPECT_EQ(registry.subkeyNames(u"Software\\Link"), std::vector<WString>());
}

TEST_F(FakeRegistryLinks, OpenedUnfollowedALinkIsAKeyOfItsOwnListedUnderItsParent) {
    EXPECT_EQ(registry.subkeyNames(u"Software"), std::vector<WString>({u"Link", u"Victim"}));
    KeyHandle key = 0;
    ASSERT_EQ(registry.OpenUnfollowed(kKeyCurrentUser, u"Software\\Link", key), kErrorSuccess);
    EXPECT_EQ(subkeysThrough(key), std::vector<WString>());
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> data;
    ASSERT_EQ(registry.Read(key, u"SymbolicLinkValue", type, data), kErrorSuccess);
    EXPECT_EQ(type, kRegLink);
    EXPECT_EQ(data.size(), FakeKernelPathOf(kVictimKey).size() * 2) << "no terminating null";
    registry.Close(key);
}

TEST_F(FakeRegistryLinks, DeletingTheUnfollowedHandleDeletesOnlyTheLink) {
    KeyHandle key = 0;
    ASSERT_EQ(registry.OpenUnfollowed(kKeyCurrentUser, u"Software\\Link", key), kErrorSuccess);
    EXPECT_EQ(registry.Delete(key, WString()), kErrorSuccess);
    registry.Close(key);
    EXPECT_FALSE(registry.keyExists(u"Software\\Link"));
    EXPECT_EQ(registry.dword(kVictimKey, u"Data"), 7);
}

TEST_F(FakeRegistryLinks, DeletingALinkByNameDeletesItsTarget) {
    registry.createLink(u"Software\\ToSub", FakeKernelPathOf(kVictimKey + u"\\Sub"));
    KeyHandle software = 0;
    ASSERT_EQ(registry.Open(kKeyCurrentUser, u"Software", software), kErrorSuccess);
    EXPECT_EQ(registry.Delete(software, u"ToSub"), kErrorSuccess);
    EXPECT_FALSE(registry.keyExists(kVictimKey + u"\\Sub"));
    EXPECT_TRUE(registry.isLink(u"Software\\ToSub")) << "the link stays, leading nowhere";
    KeyHandle key = 0;
    EXPECT_EQ(registry.Open(software, u"ToSub", key), kErrorFileNotFound);
    registry.Close(software);
}

TEST_F(FakeRegistryLinks, AHandleThatFollowedCannotDeleteItself) {
    KeyHandle key = 0;
    ASSERT_EQ(registry.Open(kKeyCurrentUser, u"Software\\Link", key), kErrorSuccess);
    EXPECT_EQ(registry.Delete(key, WString()), kErrorAccessDenied);
    registry.Close(key);
    EXPECT_TRUE(registry.keyExists(kVictimKey));
}

TEST_F(FakeRegistryLinks, ALoopOfLinksFailsInsteadOfRunningAway) {
    registry.createLink(u"Software\\Self", FakeKernelPathOf(u"Software\\Self"));
    KeyHandle key = 0;
    EXPECT_EQ(registry.Open(kKeyCurrentUser, u"Software\\Self\\Sub", key), kFakeErrorLinkLoop);
    EXPECT_EQ(registry.openHandleCount(), 0);
}

}  // namespace
}  // namespace orv::test
