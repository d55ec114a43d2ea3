// A store into a slot of 3,001 records, one of whose record keys another program keeps from being
// deleted, on the real registry: the slot is afterwards one whole arrangement, the old one (and
// the store said it could not save) or the new one, never part of each; its "count" matches its
// records, and the next apply brings back every window of that arrangement without a word in the
// log about missing records.
#include <gtest/gtest.h>
#include <windows.h>
// sddl.h needs windows.h first
#include <sddl.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace {

using e2e::Describe;
using e2e::SameRect;
using e2e::Utf8;

constexpr int kWitnesses = 3;
constexpr DWORD kLargeSlot = 3001;
constexpr DWORD kUndeletableRecord = 1114;
constexpr wchar_t kSlotKey[] = L"Software\\Pelmark\\Orvandel\\location#1";
constexpr wchar_t kStoreNotSaved[] = L"ウインド整列情報をレジストリーに保存できません";
constexpr wchar_t kMissingRecords[] = L"しか記録がありません";

RECT OldPlace(int i) {
    return RECT{120 + 60 * i, 110, 520 + 60 * i, 410};
}
RECT NewPlace(int i) {
    return RECT{760 + 60 * i, 420, 1060 + 60 * i, 700};
}
RECT AwayPlace(int i) {
    return RECT{300 + 60 * i, 500, 600 + 60 * i, 780};
}
std::wstring WitnessTitle(int i) {
    return L"Orvandel store witness " + std::to_wstring(i);
}

std::wstring RecordPath(const std::wstring& slotKey, DWORD j) {
    return slotKey + L"\\app#" + std::to_wstring(j);
}

bool ReadDword(const std::wstring& key, const wchar_t* name, DWORD* value) {
    return e2e::ReadUserDword(key.c_str(), name, value);
}

// One record of another program, gone since the slot was stored.
bool WriteGoneRecord(HKEY slot, DWORD j) {
    HKEY key = nullptr;
    const std::wstring name = L"app#" + std::to_wstring(j);
    if (::RegCreateKeyExW(slot, name.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS) {
        return false;
    }
    bool ok = true;
    const auto text = [&](const wchar_t* value, const std::wstring& data) {
        ok = ok && ::RegSetValueExW(
                       key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    };
    const auto number = [&](const wchar_t* value, DWORD data) {
        ok = ok && ::RegSetValueExW(key, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                                    sizeof(data)) == ERROR_SUCCESS;
    };
    text(L"exeName", L"gone.exe");
    text(L"title", L"Gone " + std::to_wstring(j));
    text(L"className", L"GoneWindow");
    text(L"addressURLName", L"*");
    text(L"fullPathName", L"C:\\Gone\\gone.exe");
    for (const wchar_t* value : {L"showCmd", L"isValid"}) number(value, 1);
    for (const wchar_t* value :
         {L"rcNorma_top", L"rcNorma_bottom", L"rcNorma_left", L"rcNorma_right", L"ptMaxPosition_x",
          L"ptMaxPosition_y", L"ptMinPosition_x", L"ptMinPosition_y"}) {
        number(value, 0);
    }
    ::RegCloseKey(key);
    return ok;
}

// Sets a key's DACL from SDDL.
bool SetDacl(const std::wstring& path, const wchar_t* sddl) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), REG_OPTION_OPEN_LINK, WRITE_DAC, &key) !=
        ERROR_SUCCESS) {
        return false;
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    bool set = false;
    if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor,
                                                               nullptr)) {
        set = ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
        ::LocalFree(descriptor);
    }
    ::RegCloseKey(key);
    return set;
}

// What the other program does: everyone may do anything with the key but delete it.
bool DenyDelete(const std::wstring& path) {
    return SetDacl(path, L"D:P(D;;SD;;;WD)(A;;KA;;;WD)");
}

// Gives the delete right back to every key of the profile, wherever a store moved the key that
// refused it, so that the fixture can delete the profile.
void AllowDeleteEverywhere(const std::wstring& path, int depth = 0) {
    SetDacl(path, L"D:P(A;;KA;;;WD)");
    if (depth > 3) return;
    for (const std::wstring& name : e2e::ListUserKey(path).subkeys) {
        if (depth == 0 && name.rfind(L"location#1", 0) != 0) continue;
        AllowDeleteEverywhere(path + L"\\" + name, depth + 1);
    }
}

class RegistryStoreTest : public e2e::OrvandelTest {
  protected:
    void SetUp() override {
        AllowDeleteEverywhere(e2e::kProfileKey);
        e2e::OrvandelTest::SetUp();
    }

    void TearDown() override {
        m_app.Process().Stop();
        m_witnesses.clear();
        AllowDeleteEverywhere(e2e::kProfileKey);
        e2e::OrvandelTest::TearDown();
    }

    // The witnesses' records of slot 1, by title: their stored left edges.
    std::vector<long> StoredLeftEdges(DWORD count) const {
        std::vector<long> lefts(kWitnesses, -99999);
        for (DWORD j = 0; j < count; ++j) {
            std::wstring title;
            const std::wstring record = RecordPath(kSlotKey, j);
            if (!e2e::ReadUserString(record.c_str(), L"title", &title)) continue;
            for (int i = 0; i < kWitnesses; ++i) {
                DWORD left = 0;
                if (title == WitnessTitle(i) && ReadDword(record, L"rcNorma_left", &left)) {
                    lefts[static_cast<size_t>(i)] = static_cast<LONG>(left);
                }
            }
        }
        return lefts;
    }

    // "count" against the record keys of slot 1: app#0 .. app#count-1, and no other.
    void ExpectCountMatchesRecords(DWORD* countOut) const {
        DWORD count = 0;
        ASSERT_TRUE(ReadDword(kSlotKey, L"count", &count)) << "slot 1 has no count";
        std::set<std::wstring> expected;
        for (DWORD j = 0; j < count; ++j) expected.insert(L"app#" + std::to_wstring(j));
        const std::vector<std::wstring> listed = e2e::ListUserKey(kSlotKey).subkeys;
        const std::set<std::wstring> present(listed.begin(), listed.end());
        EXPECT_EQ(present.size(), listed.size());
        EXPECT_TRUE(present == expected)
            << "count " << count << " against " << present.size() << " record keys";
        *countOut = count;
    }

    // Posts a command that may open a message box, and a click behind it: when the click has
    // been handled, the command has ended or its box is open. The box, or null.
    HWND RunPosted(int id) {
        EXPECT_TRUE(m_app.PostCommand(id));
        const int state = e2e::CheckState(m_app.Dialog(), IDC_NO_CAPTURE_ON_OFF);
        EXPECT_TRUE(m_app.ClickCheckBox(IDC_NO_CAPTURE_ON_OFF, state == 1 ? 0 : 1, 120000))
            << "the dialog did not come back from command " << id;
        return e2e::FindMessageBox(m_app.Dialog());
    }

    bool WitnessesAt(RECT (*place)(int)) const {
        for (int i = 0; i < kWitnesses; ++i) {
            if (!SameRect(e2e::RectOf(m_witnesses[i]->Handle()), place(i))) return false;
        }
        return true;
    }

    std::string WitnessPlaces() const {
        std::string out;
        for (const auto& w : m_witnesses) out += " " + Describe(e2e::RectOf(w->Handle()));
        return out;
    }

    std::vector<std::unique_ptr<e2e::WitnessWindow>> m_witnesses;
};

TEST_F(RegistryStoreTest, AStoreOverARecordThatCannotBeDeletedLeavesOneWholeArrangement) {
    for (int i = 0; i < kWitnesses; ++i) {
        m_witnesses.push_back(std::make_unique<e2e::WitnessWindow>(WitnessTitle(i), OldPlace(i)));
        ASSERT_NE(m_witnesses.back()->Handle(), nullptr);
    }
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.Command(IDC_STORE_ARRANGEMENT)) << "the first store did not end";

    // The old arrangement: what that store wrote, and records of a program gone since up to
    // 3,001 records, one of them kept from being deleted by another program.
    DWORD stored = 0;
    ASSERT_TRUE(ReadDword(kSlotKey, L"count", &stored));
    ASSERT_GE(stored, static_cast<DWORD>(kWitnesses));
    {
        HKEY slot = nullptr;
        ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kSlotKey, 0,
                                  KEY_SET_VALUE | KEY_CREATE_SUB_KEY, &slot),
                  ERROR_SUCCESS);
        for (DWORD j = stored; j < kLargeSlot; ++j) {
            ASSERT_TRUE(WriteGoneRecord(slot, j)) << "record " << j;
        }
        const DWORD count = kLargeSlot;
        ASSERT_EQ(::RegSetValueExW(slot, L"count", 0, REG_DWORD,
                                   reinterpret_cast<const BYTE*>(&count), sizeof(count)),
                  ERROR_SUCCESS);
        ::RegCloseKey(slot);
    }
    const std::wstring undeletable = RecordPath(kSlotKey, kUndeletableRecord);
    ASSERT_TRUE(DenyDelete(undeletable));
    {
        HKEY probe = nullptr;
        ASSERT_EQ(
            ::RegOpenKeyExW(HKEY_CURRENT_USER, undeletable.c_str(), 0, KEY_READ | DELETE, &probe),
            ERROR_ACCESS_DENIED)
            << "the record can still be deleted";
    }
    for (int i = 0; i < kWitnesses; ++i) {
        ASSERT_TRUE(e2e::MoveWindowTo(m_witnesses[i]->Handle(), NewPlace(i)));
    }

    HWND box = RunPosted(IDC_STORE_ARRANGEMENT);

    // Windows documents that a rename asks DELETE of every key it moves: the slot stays as it
    // was and the store says so. Wine 8 renames it all the same: the new slot takes its place
    // whole, and what could not be deleted of the old one stays beside it.
    const bool refused = box != nullptr;
    if (refused) {
        EXPECT_EQ(Utf8(e2e::MessageBoxText(box)), Utf8(kStoreNotSaved));
        ASSERT_TRUE(e2e::CloseMessageBox(box));
    }
    DWORD count = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectCountMatchesRecords(&count));
    const std::vector<long> lefts = StoredLeftEdges(count);
    for (int i = 0; i < kWitnesses; ++i) {
        EXPECT_EQ(lefts[static_cast<size_t>(i)], (refused ? OldPlace(i) : NewPlace(i)).left)
            << "witness " << i << " in the " << (refused ? "old" : "new") << " arrangement";
    }
    if (refused) {
        EXPECT_EQ(count, kLargeSlot);
    } else {
        EXPECT_LT(count, 16u) << "the windows on the screen now";
        const std::wstring aside = std::wstring(e2e::kProfileKey) + L"\\location#1.old";
        HKEY kept = nullptr;
        EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, RecordPath(aside, kUndeletableRecord).c_str(),
                                  0, KEY_READ, &kept),
                  ERROR_SUCCESS)
            << "the record that could not be deleted is not beside the slot";
        if (kept != nullptr) ::RegCloseKey(kept);
    }
    std::printf("[ NOTE     ] the store %s\n",
                refused ? "was refused: the old slot stayed whole"
                        : "renamed the old slot away: the new slot is whole, the rest beside it");

    for (int i = 0; i < kWitnesses; ++i) {
        ASSERT_TRUE(e2e::MoveWindowTo(m_witnesses[i]->Handle(), AwayPlace(i)));
    }
    box = RunPosted(IDC_APPLY_ARRANGEMENT);
    EXPECT_EQ(box, nullptr) << "the apply showed: " << Utf8(e2e::MessageBoxText(box));
    if (box != nullptr) e2e::CloseMessageBox(box);
    const bool back = e2e::WaitUntil([&] { return WitnessesAt(refused ? OldPlace : NewPlace); },
                                     e2e::kActionTimeoutMs);
    EXPECT_TRUE(back) << "the witnesses stand at" << WitnessPlaces();
    const std::wstring log = e2e::WindowText(m_app.Control(IDC_LOG));
    EXPECT_EQ(log.find(kMissingRecords), std::wstring::npos) << Utf8(log);

    if (refused) return;
    // The next store tries the leftover again and replaces the slot beside it.
    box = RunPosted(IDC_STORE_ARRANGEMENT);
    EXPECT_EQ(box, nullptr) << "the second store showed: " << Utf8(e2e::MessageBoxText(box));
    if (box != nullptr) e2e::CloseMessageBox(box);
    ASSERT_NO_FATAL_FAILURE(ExpectCountMatchesRecords(&count));
    std::set<std::wstring> aside;
    for (const std::wstring& name : e2e::ListUserKey(e2e::kProfileKey).subkeys) {
        if (name.rfind(L"location#1.", 0) == 0) aside.insert(name);
    }
    EXPECT_TRUE(aside == std::set<std::wstring>{L"location#1.old"})
        << aside.size() << " keys beside slot 1";
}

}  // namespace
