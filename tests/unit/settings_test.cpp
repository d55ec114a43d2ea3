// Settings: what a start finds in the registry profile, what the end of a run writes back, and
// how values of the wrong type or size are read.
#include <optional>

#include "unit/scene.h"

namespace orv::test {
namespace {

const char kVersionWarning[] =
    "最後に実行した時とソフトバージョンが異なりレジストリー構成に\r\n"
    "変更があります。\r\n"
    "[使用レジストリー全削除]を行うことをお勧めします。";

struct CheckboxSetting {
    int id;
    const char16_t* name;
    unsigned byDefault;
};

const CheckboxSetting kCheckboxes[] = {
    {1004, u"LOCKWS", 1},
    {1005, u"DisableAutoWindowGet", 0},
    {1007, u"DisableAutoRestore", 0},
    {1009, u"UnlockWaitLong", 0},
    {1018, u"ChangeRelocationButton", 0},
    {1019, u"EnableMoveOrvandel", 1},
    {1037, u"EnableDebugLog", 1},
    {1039, u"m_bEnableDrawGridMesh", 0},
    {1040, u"m_bEnableGridByAppli", 1},
};

class SettingsScene : public Scene {
  protected:
    void SetUp() override { desktop.addMonitor(kFullHd); }

    void endProgram() {
        dlg->OnDestroy();
        dlg.reset();
    }

    std::string stored(const WString& key, const WString& name) const {
        const std::optional<std::int32_t> v = desktop.registry.dword(key, name);
        return v ? std::to_string(*v) : std::string("(no 4-byte REG_DWORD)");
    }
};

TEST_F(SettingsScene, FirstRunShowsTheDefaults) {
    startProgram();

    for (const CheckboxSetting& c : kCheckboxes) {
        EXPECT_EQ(desktop.checkState(c.id), c.byDefault) << "check box " << c.id;
    }
    EXPECT_TRUE(dlg->Log().IsEnabled());
    EXPECT_EQ(dlg->CurrentSettings().maxHWNDCount, 1000);
    EXPECT_EQ(dlg->CurrentSettings().gridPitch, 80);
    EXPECT_FALSE(dlg->CurrentSettings().disableAddressGet);
    EXPECT_FALSE(dlg->CurrentSettings().disableFullPathCheck);
    EXPECT_FALSE(dlg->CurrentSettings().disableCompareByClassName);
    EXPECT_FALSE(dlg->CurrentSettings().autoRestoreOnDisplayReturn);
    EXPECT_EQ(dlg->CurrentSettings().displayReturnSettleMs, 3000);
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    EXPECT_FALSE(desktop.registry.keyExists(u"Software\\Pelmark"))
        << "a start only reads: it creates no key";
    ORV_FROM_HERE(expectEveryKeyClosed());
}

TEST_F(SettingsScene, StoredValuesBecomeCheckStatesAndOptions) {
    for (const CheckboxSetting& c : kCheckboxes) {
        desktop.registry.setDword(kCheckboxKey, c.name, c.byDefault == 1 ? 0 : 1);
    }
    desktop.registry.setDword(kOptionKey, u"MaxHWNDCount", -3);
    desktop.registry.setDword(kOptionKey, u"GridPitch", 0);
    desktop.registry.setDword(kOptionKey, u"DisableFullPathCheck", -1);
    desktop.registry.setDword(kOptionKey, u"DisableCompareByClassName", 2);
    startProgram();

    for (const CheckboxSetting& c : kCheckboxes) {
        EXPECT_EQ(desktop.checkState(c.id), c.byDefault == 1 ? 0u : 1u) << "check box " << c.id;
    }
    EXPECT_FALSE(dlg->Log().IsEnabled());
    EXPECT_EQ(dlg->CurrentSettings().maxHWNDCount, -3) << "options are taken as stored";
    EXPECT_EQ(dlg->CurrentSettings().gridPitch, 0);
    EXPECT_TRUE(dlg->CurrentSettings().disableFullPathCheck);
    EXPECT_TRUE(dlg->CurrentSettings().disableCompareByClassName);
}

TEST_F(SettingsScene, TheDisplayReturnOptionsAreReadAsStoredAndWrittenBack) {
    desktop.registry.setDword(kOptionKey, u"AutoRestoreOnDisplayReturn", 7);
    desktop.registry.setDword(kOptionKey, u"DisplayReturnSettleMs", 1500);
    startProgram();
    EXPECT_TRUE(dlg->CurrentSettings().autoRestoreOnDisplayReturn);
    EXPECT_EQ(dlg->CurrentSettings().displayReturnSettleMs, 1500);
    endProgram();
    EXPECT_EQ(stored(kOptionKey, u"AutoRestoreOnDisplayReturn"), "1");
    EXPECT_EQ(stored(kOptionKey, u"DisplayReturnSettleMs"), "1500");
}

TEST_F(SettingsScene, NamesAreFoundWhateverTheirLetterCase) {
    desktop.registry.setDword(u"SOFTWARE\\pelmark\\ORVANDEL\\checkbox", u"lockws", 0);
    startProgram();
    EXPECT_EQ(desktop.checkState(kIdLockOnMonitorOff), 0u);
}

struct VersionCase {
    std::int32_t stored;
    bool warned;
};

class VersionWarningTable : public SettingsScene,
                            public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionWarningTable, WarnsOnceForAnUnknownVersionAndGoesOnLoading) {
    const VersionCase& c = GetParam();
    if (c.stored != 0) desktop.registry.setDword(kOptionKey, u"RegVersionNumber", c.stored);
    desktop.registry.setDword(kCheckboxKey, u"LOCKWS", 0);
    desktop.registry.setDword(kOptionKey, u"GridPitch", 64);

    startProgram();

    if (c.warned) {
        ASSERT_EQ(messageTexts(), std::vector<std::string>{kVersionWarning});
        EXPECT_EQ(U8(desktop.messageBoxes[0].caption), "Orvandel");
    } else {
        EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
    }
    EXPECT_EQ(desktop.checkState(kIdLockOnMonitorOff), 0u) << "loading went on";
    EXPECT_EQ(dlg->CurrentSettings().gridPitch, 64);
    EXPECT_EQ(stored(kOptionKey, u"RegVersionNumber"),
              c.stored != 0 ? std::to_string(c.stored) : "(no 4-byte REG_DWORD)")
        << "nothing is migrated at start";

    // After a normal end the next start is quiet.
    endProgram();
    desktop.messageBoxes.clear();
    startProgram();
    EXPECT_TRUE(desktop.messageBoxes.empty()) << messageTexts().front();
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionWarningTable,
                         ::testing::Values(VersionCase{101, true}, VersionCase{0, false},
                                           VersionCase{102, false}, VersionCase{103, true},
                                           VersionCase{-1, true}));

TEST_F(SettingsScene, EndOfRunWritesAllSeventeenValues) {
    desktop.registry.setDword(kOptionKey, u"DisableAddressGet", 5);
    desktop.registry.setDword(kOptionKey, u"RegVersionNumber", 102);
    startProgram();
    // The user changes two boxes during the run.
    desktop.setCheck(kIdLockOnMonitorOff, 0);
    desktop.setCheck(kIdUnlockWaitLong, 1);

    endProgram();

    struct Expected {
        const WString& key;
        const char16_t* name;
        std::int32_t value;
    };
    const Expected expected[] = {
        {kCheckboxKey, u"LOCKWS", 0},
        {kCheckboxKey, u"DisableAutoWindowGet", 0},
        {kCheckboxKey, u"DisableAutoRestore", 0},
        {kCheckboxKey, u"UnlockWaitLong", 1},
        {kCheckboxKey, u"ChangeRelocationButton", 0},
        {kCheckboxKey, u"EnableMoveOrvandel", 1},
        {kCheckboxKey, u"EnableDebugLog", 1},
        {kCheckboxKey, u"m_bEnableDrawGridMesh", 0},
        {kCheckboxKey, u"m_bEnableGridByAppli", 1},
        {kOptionKey, u"DisableAddressGet", 1},
        {kOptionKey, u"MaxHWNDCount", 1000},
        {kOptionKey, u"RegVersionNumber", 102},
        {kOptionKey, u"DisableFullPathCheck", 0},
        {kOptionKey, u"GridPitch", 80},
        {kOptionKey, u"DisableCompareByClassName", 0},
        {kOptionKey, u"AutoRestoreOnDisplayReturn", 0},
        {kOptionKey, u"DisplayReturnSettleMs", 3000},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(stored(e.key, e.name), std::to_string(e.value)) << U8(e.name);
    }
    EXPECT_EQ(desktop.registry.valueNames(kCheckboxKey).size(), 9u);
    EXPECT_EQ(desktop.registry.valueNames(kOptionKey).size(), 8u);
    ORV_FROM_HERE(expectEveryKeyClosed());
}

TEST_F(SettingsScene, OptionChangedInTheRegistryDuringTheRunIsOverwritten) {
    desktop.registry.setDword(kOptionKey, u"MaxHWNDCount", 50);
    startProgram();
    desktop.registry.setDword(kOptionKey, u"MaxHWNDCount", 7);
    desktop.registry.setDword(kOptionKey, u"GridPitch", 9);

    endProgram();

    EXPECT_EQ(stored(kOptionKey, u"MaxHWNDCount"), "50");
    EXPECT_EQ(stored(kOptionKey, u"GridPitch"), "80");
}

TEST_F(SettingsScene, ProfileThatCannotBeOpenedGivesTheDefaultsAndNoFault) {
    desktop.registry.setDword(kCheckboxKey, u"LOCKWS", 0);
    desktop.registry.failOpensWith(kErrorAccessDenied);

    startProgram();
    endProgram();

    EXPECT_EQ(desktop.checkState(kIdLockOnMonitorOff), 1u);
    desktop.registry.failOpensWith(0);
    EXPECT_EQ(stored(kCheckboxKey, u"LOCKWS"), "0") << "nothing could be written";
    ORV_FROM_HERE(expectEveryKeyClosed());
}

struct IntegerCase {
    const char* name;
    std::uint32_t type;
    std::vector<std::uint8_t> bytes;
    std::int32_t read;  // with the default 1000
};

class StoredIntegerTable : public SettingsScene,
                           public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(StoredIntegerTable, IsReadWithinWhatWasStored) {
    const IntegerCase& c = GetParam();
    desktop.registry.setValue(kOptionKey, u"MaxHWNDCount", c.type, c.bytes);

    startProgram();

    EXPECT_EQ(dlg->CurrentSettings().maxHWNDCount, c.read);
    ORV_FROM_HERE(expectEveryKeyClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StoredIntegerTable,
    ::testing::Values(IntegerCase{"Dword", kRegDword, {0x2C, 0x01, 0x00, 0x00}, 300},
                      IntegerCase{"NegativeDword", kRegDword, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
                      IntegerCase{"OneByte", kRegBinary, {0x05}, 5},
                      IntegerCase{"TwoBytes", kRegBinary, {0x34, 0x12}, 0x1234},
                      IntegerCase{"ThreeBytes", kRegBinary, {0x01, 0x02, 0x03}, 0x030201},
                      IntegerCase{"NoBytes", kRegBinary, {}, 0},
                      IntegerCase{"EightBytes", 11 /* REG_QWORD */, {1, 0, 0, 0, 0, 0, 0, 0}, 1000},
                      IntegerCase{"ShortStringTakenAsBytes", kRegSz, {u'7', 0, 0, 0}, 0x37},
                      IntegerCase{"LongString", kRegSz, {u'1', 0, u'2', 0, u'3', 0, 0, 0}, 1000}),
    [](const ::testing::TestParamInfo<IntegerCase>& info) { return info.param.name; });

struct StringCase {
    const char* name;
    std::uint32_t type;
    std::vector<std::uint8_t> bytes;
    WString read;
};

class StoredStringTable : public SettingsScene, public ::testing::WithParamInterface<StringCase> {};

TEST_P(StoredStringTable, IsReadUpToItsFirstNullAndNeverPastItsData) {
    const StringCase& c = GetParam();
    desktop.registry.setValue(kProfileKey + u"\\location#1", u"comment", c.type, c.bytes);
    startProgram();

    const WString text = dlg->Profile().ReadString(u"location#1", u"comment", u"(default)");

    EXPECT_EQ(U8(text), U8(c.read));
    EXPECT_EQ(text.size(), c.read.size());
    ORV_FROM_HERE(expectEveryKeyClosed());
}

std::vector<std::uint8_t> Utf16Bytes(const WString& s, bool terminated) {
    std::vector<std::uint8_t> out;
    for (char16_t c : s) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    if (terminated) out.insert(out.end(), {0, 0});
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StoredStringTable,
    ::testing::Values(StringCase{"Terminated", kRegSz, Utf16Bytes(u"整列", true), u"整列"},
                      StringCase{"NotTerminated", kRegSz, Utf16Bytes(u"AB", false), u"AB"},
                      StringCase{"OddByteCount", kRegSz, {u'A', 0, u'B'}, u"A"},
                      StringCase{"SingleByte", kRegSz, {u'A'}, u""},
                      StringCase{"Empty", kRegSz, {}, u""},
                      StringCase{"EmbeddedNull", kRegSz, Utf16Bytes(WString(u"AB\0CD", 5), true),
                                 u"AB"},
                      StringCase{"Dword", kRegDword, {u'O', 0, u'K', 0}, u"OK"},
                      StringCase{"Huge", kRegSz, Utf16Bytes(WString(70000, u'長'), false),
                                 WString(70000, u'長')}),
    [](const ::testing::TestParamInfo<StringCase>& info) { return info.param.name; });

TEST_F(SettingsScene, MissingStringGivesTheDefault) {
    startProgram();
    EXPECT_EQ(U8(dlg->Profile().ReadString(u"location#1", u"comment", u"なし")), "なし");
    ORV_FROM_HERE(expectEveryKeyClosed());
}

}  // namespace
}  // namespace orv::test
