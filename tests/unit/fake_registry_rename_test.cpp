// The fake registry's renames and key names, as the window system has them: a rename through the
// key's own handle moves its whole tree and is refused as RegRenameKey's page says; a key tells
// the full name of its own place, so a link opened as it is and the key it leads to never give
// one name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/text.h"
#include "fake/fake_clock.h"
#include "fake/fake_registry.h"

namespace orv {
namespace {

const WString kTool = u"Software\\Tool";
const WString kSlot = u"Software\\Tool\\Slot";
const WString kOther = u"Software\\Other";

std::string U8(const WString& text) {
    return Utf8FromWide(text);
}

// A tree of three levels to rename, a sibling whose name is taken, and another program's key.
void PlantTree(FakeRegistry& r) {
    r.setDword(kSlot, u"count", 2);
    r.setDword(kSlot + u"\\A", u"isValid", 1);
    r.setString(kSlot + u"\\B\\C", u"title", u"深い");
    r.createKey(kTool + u"\\Taken");
    r.setDword(kOther, u"Data", 7);
}

struct RenameCase {
    const char* name;
    std::function<void(FakeRegistry&)> prepare;
    RegistryAccess access;
    WString newName;
    long expected;
    // The tree at Software afterwards, when the rename succeeded.
    std::function<void(const FakeRegistry&)> check;
};

void MovedWhole(const FakeRegistry& r) {
    EXPECT_FALSE(r.keyExists(kSlot));
    EXPECT_EQ(r.dword(kTool + u"\\Moved", u"count"), 2);
    EXPECT_EQ(r.dword(kTool + u"\\Moved\\A", u"isValid"), 1);
    EXPECT_TRUE(r.value(kTool + u"\\Moved\\B\\C", u"title").has_value());
}

const RenameCase kRenameCases[] = {
    {"AWholeTreeMovesUnderItsNewName", nullptr, RegistryAccess::Rename, u"Moved", kErrorSuccess,
     MovedWhole},
    {"AHandleOpenedToReadMayNotRename", nullptr, RegistryAccess::Read, u"Moved", kErrorAccessDenied,
     nullptr},
    // Wine 8 answers the same for KEY_READ | DELETE: the handle needs KEY_WRITE.
    {"AHandleOpenedToDeleteMayNotRename", nullptr, RegistryAccess::Delete, u"Moved",
     kErrorAccessDenied, nullptr},
    {"AKeyDeepInTheTreeThatRefusesDeleteRefusesTheRename",
     [](FakeRegistry& r) { r.denyRights(kSlot + u"\\B\\C", kFakeRightDelete); },
     RegistryAccess::Rename, u"Moved", kErrorAccessDenied, nullptr},
    {"AsWine8DoesTheTreeIsRenamedWhateverItsKeysSecurity",
     [](FakeRegistry& r) {
         r.denyRights(kSlot + u"\\B\\C", kFakeRightDelete);
         r.renameWithoutTreeCheck(true);
     },
     RegistryAccess::Rename, u"Moved", kErrorSuccess, MovedWhole},
    {"AParentThatRefusesNewSubkeysRefusesTheRename",
     [](FakeRegistry& r) { r.denyRights(kTool, kFakeRightWrite); }, RegistryAccess::Rename,
     u"Moved", kErrorAccessDenied, nullptr},
    {"ANameTakenInAnotherCaseIsRefused", nullptr, RegistryAccess::Rename, u"TAKEN",
     kErrorAccessDenied, nullptr},
    {"ItsOwnNameIsTakenToo", nullptr, RegistryAccess::Rename, u"slot", kErrorAccessDenied, nullptr},
    {"ANameWithABackslashIsNoName", nullptr, RegistryAccess::Rename, u"Moved\\Deeper",
     kErrorInvalidParameter, nullptr},
    {"AnInjectedFailureChangesNothing",
     [](FakeRegistry& r) { r.failNth(FakeRegOp::Rename, 1, kErrorAccessDenied); },
     RegistryAccess::Rename, u"Moved", kErrorAccessDenied, nullptr},
    {"ALinkOpenedAsItIsMovesAsALinkAndItsTargetStays",
     // The case renames the link, a sibling of the tree.
     [](FakeRegistry& r) { r.createLink(kTool + u"\\Link", FakeKernelPathOf(kOther)); },
     RegistryAccess::Rename, u"Moved", kErrorSuccess,
     [](const FakeRegistry& r) {
         EXPECT_TRUE(r.isLink(kTool + u"\\Moved"));
         EXPECT_FALSE(r.keyExists(kTool + u"\\Link"));
         EXPECT_EQ(r.dword(kOther, u"Data"), 7);
         EXPECT_EQ(r.dword(kSlot, u"count"), 2);
     }},
};

class FakeRename : public ::testing::TestWithParam<RenameCase> {};

TEST_P(FakeRename, RenamesThroughTheKeysOwnHandleAsDocumented) {
    const RenameCase& c = GetParam();
    FakeRegistry registry;
    PlantTree(registry);
    if (c.prepare) c.prepare(registry);
    const bool ofTheLink = registry.keyExists(kTool + u"\\Link");
    const std::string before = registry.describeTree(u"Software");
    KeyHandle key = 0;
    ASSERT_EQ(
        registry.OpenAsIs(kKeyCurrentUser, ofTheLink ? kTool + u"\\Link" : kSlot, c.access, key),
        kErrorSuccess);

    const long renamed = registry.Rename(key, c.newName);

    EXPECT_EQ(renamed, c.expected) << "renamed to " << U8(c.newName);
    if (c.expected == kErrorSuccess) {
        c.check(registry);
        WString name;
        ASSERT_EQ(registry.QueryName(key, name), kErrorSuccess);
        EXPECT_EQ(U8(name), U8(FakeKernelPathOf(kTool + u"\\Moved")))
            << "the handle names the key where it is now";
    } else {
        EXPECT_EQ(registry.describeTree(u"Software"), before)
            << "a refused rename changed the tree";
    }
    registry.Close(key);
    EXPECT_EQ(registry.openHandleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FakeRename, ::testing::ValuesIn(kRenameCases),
                         [](const ::testing::TestParamInfo<RenameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FakeKeyNames, AKeyNamesItsOwnPlaceALinkAsItIsItselfAndThroughItTheTarget) {
    FakeRegistry registry;
    PlantTree(registry);
    registry.createLink(kTool + u"\\Link", FakeKernelPathOf(kOther));
    struct Open {
        const char* what;
        WString path;
        bool asIs;
        WString expected;
    };
    const Open opens[] = {
        {"a real key", kSlot, false, FakeKernelPathOf(kSlot)},
        {"a real key as it is", kSlot, true, FakeKernelPathOf(kSlot)},
        {"a real key in other letters", u"SOFTWARE\\tool\\SLOT", false, FakeKernelPathOf(kSlot)},
        {"a link as it is", kTool + u"\\Link", true, FakeKernelPathOf(kTool + u"\\Link")},
        {"a link followed", kTool + u"\\Link", false, FakeKernelPathOf(kOther)},
    };
    for (const Open& o : opens) {
        KeyHandle key = 0;
        const long opened =
            o.asIs ? registry.OpenAsIs(kKeyCurrentUser, o.path, RegistryAccess::Read, key)
                   : registry.Open(kKeyCurrentUser, o.path, key);
        ASSERT_EQ(opened, kErrorSuccess) << o.what;
        WString name;
        EXPECT_EQ(registry.QueryName(key, name), kErrorSuccess) << o.what;
        EXPECT_EQ(U8(name), U8(o.expected)) << o.what;
        registry.Close(key);
    }
    WString name;
    EXPECT_EQ(registry.QueryName(kKeyCurrentUser, name), kFakeErrorInvalidHandle)
        << "the predefined root has no kernel handle";
    EXPECT_EQ(registry.openHandleCount(), 0);
}

TEST(FakeKeyNames, ADeletedKeyHasNoNameLeft) {
    FakeRegistry registry;
    registry.createKey(kTool + u"\\Gone");
    KeyHandle key = 0;
    ASSERT_EQ(registry.OpenAsIs(kKeyCurrentUser, kTool + u"\\Gone", RegistryAccess::Delete, key),
              kErrorSuccess);
    ASSERT_EQ(registry.Delete(key), kErrorSuccess);
    WString name;
    EXPECT_EQ(registry.QueryName(key, name), kFakeErrorKeyDeleted);
    registry.Close(key);
}

// Every change within one tick of the clock gets the tick's stamp.
TEST(FakeStamps, ChangesWithinOneTickShareAStampAndTheNextTickMovesIt) {
    FakeClock clock;
    FakeRegistry registry;
    registry.takeTimeFrom(&clock);
    struct Step {
        std::uint64_t advanceMs;
        std::uint64_t expectedTicks;  // whole ticks since the clock's 0
    };
    // 15.625 ms a tick: 15 ms is still the first, 16 the second, 31 the second, 32 the third.
    const Step steps[] = {{0, 0}, {15, 0}, {1, 1}, {15, 1}, {1, 2}, {1000, 66}};
    std::uint64_t now = 0;
    for (const Step& step : steps) {
        clock.advance(step.advanceMs);
        now += step.advanceMs;
        registry.setDword(kTool, u"v", 1);
        KeyHandle key = 0;
        ASSERT_EQ(registry.Open(kKeyCurrentUser, kTool, key), kErrorSuccess);
        RegistryKeyInfo info;
        ASSERT_EQ(registry.QueryInfo(key, info), kErrorSuccess);
        registry.Close(key);
        EXPECT_EQ(info.lastWriteTime, kFakeBootFileTime + step.expectedTicks * kFakeStampTick)
            << "at " << now << " ms: " << (info.lastWriteTime - kFakeBootFileTime) / kFakeStampTick
            << " ticks";
    }
}

}  // namespace
}  // namespace orv
