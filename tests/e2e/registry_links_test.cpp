// Registry links in the profile, on the real registry: the clean-up deletes a link as a key of its
// own, and the key it leads to, another program's data, keeps its values; the writes of a run
// never go through a link, not even to create the missing key a link leads to.
#include <gtest/gtest.h>
#include <windows.h>
// sddl.h needs windows.h first
#include <sddl.h>

#include <string>

#include "e2e_fixture.h"
#include "registry_cleanup_e2e.h"

namespace {

using e2e::kDeleteRegistry;
using e2e::kDoneText;
using e2e::kLogEdit;
using e2e::Utf8;

constexpr wchar_t kWitnessKey[] = L"Software\\OrvandelLinkWitness";
constexpr wchar_t kWitnessSubkey[] = L"Software\\OrvandelLinkWitness\\Sub";
// A leaf of another program with one value, to which a link is made at once: the link holds as
// many subkeys and values as it, written within the same moment.
constexpr wchar_t kLeafKey[] = L"Software\\OrvandelLinkLeaf";
// Below HKEY_LOCAL_MACHINE; it must not exist.
constexpr wchar_t kMachineVictimKey[] = L"Software\\OrvandelLinkVictimM";

// \Registry\User\<SID>: HKEY_CURRENT_USER as the kernel names it, from the process token.
std::wstring CurrentUserKernelPath() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    std::wstring path;
    alignas(TOKEN_USER) BYTE buffer[256] = {};
    DWORD size = 0;
    LPWSTR sid = nullptr;
    if (::GetTokenInformation(token, TokenUser, buffer, sizeof(buffer), &size) &&
        ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid)) {
        path = std::wstring(L"\\Registry\\User\\") + sid;
        ::LocalFree(sid);
    }
    ::CloseHandle(token);
    return path;
}

bool KeyOpens(const wchar_t* path, DWORD options = 0, HKEY root = HKEY_CURRENT_USER) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, options, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    ::RegCloseKey(key);
    return true;
}

bool IsLink(HKEY key) {
    DWORD type = REG_NONE;
    return ::RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr) ==
               ERROR_SUCCESS &&
           type == REG_LINK;
}

// A link at path (below HKEY_CURRENT_USER) to the key with that kernel path.
LSTATUS CreateLink(const std::wstring& path, const std::wstring& target) {
    HKEY key = nullptr;
    LSTATUS status =
        ::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_CREATE_LINK,
                          KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    // The target without a terminating null, as the kernel wants it.
    status = ::RegSetValueExW(key, L"SymbolicLinkValue", 0, REG_LINK,
                              reinterpret_cast<const BYTE*>(target.c_str()),
                              static_cast<DWORD>(target.size() * sizeof(wchar_t)));
    ::RegCloseKey(key);
    return status;
}

// Deletes a tree without following any link in it, as the test's own clean-up: the fixture's
// RegDeleteTreeW follows links, and under Wine it deletes a link's target that way.
LSTATUS DeleteUnfollowed(HKEY parent, const wchar_t* name, int depth = 0) {
    HKEY key = nullptr;
    LSTATUS status = ::RegOpenKeyExW(parent, name, REG_OPTION_OPEN_LINK, KEY_READ | DELETE, &key);
    if (status != ERROR_SUCCESS) return status;
    DWORD type = REG_NONE;
    const bool isLink = ::RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, &type, nullptr,
                                           nullptr) == ERROR_SUCCESS &&
                        type == REG_LINK;
    while (!isLink && depth < 16) {
        wchar_t child[256] = {};
        DWORD length = 256;
        if (::RegEnumKeyExW(key, 0, child, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        status = DeleteUnfollowed(key, child, depth + 1);
        if (status != ERROR_SUCCESS) break;
    }
    using NtDeleteKeyFunction = LONG(WINAPI*)(HANDLE);
    const auto ntDeleteKey = reinterpret_cast<NtDeleteKeyFunction>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtDeleteKey")));
    if (status == ERROR_SUCCESS) {
        status =
            ntDeleteKey != nullptr && ntDeleteKey(key) == 0 ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    }
    ::RegCloseKey(key);
    return status;
}

void RemoveTestKeys() {
    DeleteUnfollowed(HKEY_CURRENT_USER, e2e::kProfileKey);
    DeleteUnfollowed(HKEY_CURRENT_USER, kWitnessKey);
    DeleteUnfollowed(HKEY_CURRENT_USER, kLeafKey);
    // Left only by a run that wrote through a link.
    ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kMachineVictimKey);
}

class RegistryLinksTest : public e2e::OrvandelTest {
  protected:
    void SetUp() override {
        // Links left by an interrupted run would lead the fixture's deletion out of the profile.
        RemoveTestKeys();
        e2e::OrvandelTest::SetUp();
        if (HasFatalFailure()) return;
        m_userPath = CurrentUserKernelPath();
        ASSERT_FALSE(m_userPath.empty()) << "no SID in the process token";
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kWitnessSubkey, 0, nullptr, 0,
                                    KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const DWORD data = 7;
        ::RegSetValueExW(key, L"Data", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                         sizeof(data));
        ::RegCloseKey(key);
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, kWitnessKey, L"Name", REG_SZ, L"witness",
                                    sizeof(L"witness")),
                  ERROR_SUCCESS);
    }

    void TearDown() override {
        m_app.Process().Stop();
        RemoveTestKeys();
        e2e::OrvandelTest::TearDown();
    }

    std::wstring KernelPath(const wchar_t* path) const { return m_userPath + L"\\" + path; }

    // Presses the clean-up (posted: a failure opens a message box) and waits for its outcome;
    // then closes the dialog and waits for the end of the program.
    void CleanUpAndClose() {
        ASSERT_NE(StartOrvandel(), nullptr);
        ASSERT_TRUE(m_app.PostCommand(kDeleteRegistry));
        std::wstring log;
        HWND box = nullptr;
        const bool finished = e2e::WaitUntil(
            [&] {
                box = e2e::FindMessageBox(m_app.Dialog());
                log = e2e::WindowText(m_app.Control(kLogEdit));
                return box != nullptr || log.find(kDoneText) != std::wstring::npos;
            },
            e2e::kActionTimeoutMs);
        ASSERT_TRUE(finished) << "the clean-up showed neither its text nor a message box; "
                              << (m_app.Process().Running() ? "the program still runs"
                                                            : "the program has ended")
                              << "; log: " << Utf8(log);
        if (box != nullptr) {
            // Failed: still closed normally, so that the caller sees what was deleted.
            ADD_FAILURE() << "the clean-up failed: " << Utf8(e2e::MessageBoxText(box));
            ASSERT_TRUE(e2e::CloseMessageBox(box));
        }
        ASSERT_TRUE(::PostMessageW(m_app.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0));
        ASSERT_TRUE(m_app.Process().WaitForExit(e2e::kActionTimeoutMs));
    }

    void ExpectWitnessIntact() {
        DWORD data = 0;
        EXPECT_TRUE(e2e::ReadUserDword(kWitnessSubkey, L"Data", &data))
            << "the witness's subkey lost its value";
        EXPECT_EQ(data, 7u);
        std::wstring name;
        EXPECT_TRUE(e2e::ReadUserString(kWitnessKey, L"Name", &name))
            << "the witness lost its value";
        EXPECT_EQ(Utf8(name), "witness");
    }

    void ExpectProfileGone() {
        EXPECT_FALSE(KeyOpens(e2e::kProfileKey, REG_OPTION_OPEN_LINK)) << "the profile is there";
        EXPECT_TRUE(KeyOpens(L"Software\\Pelmark")) << "the company key stays";
    }

    std::wstring m_userPath;
};

TEST_F(RegistryLinksTest, ALinkToAnotherKeyGoesAndTheKeyKeepsItsValues) {
    const std::wstring link = std::wstring(e2e::kProfileKey) + L"\\Ext";
    ASSERT_EQ(CreateLink(link, KernelPath(kWitnessKey)), ERROR_SUCCESS);
    // The link really leads to the witness: its subkey is seen through it.
    ASSERT_TRUE(KeyOpens((link + L"\\Sub").c_str())) << "the link does not lead to the witness";

    ASSERT_NO_FATAL_FAILURE(CleanUpAndClose());

    ExpectWitnessIntact();
    ExpectProfileGone();
}

TEST_F(RegistryLinksTest, ALinkBackAtTheProfileEndsTheCleanUp) {
    const std::wstring link = std::wstring(e2e::kProfileKey) + L"\\Loop";
    ASSERT_EQ(CreateLink(link, KernelPath(e2e::kProfileKey)), ERROR_SUCCESS);
    ASSERT_TRUE(KeyOpens((link + L"\\Loop\\Loop").c_str())) << "the link does not loop";
    // Enumerated after the loop, so that a clean-up caught in the loop never reaches it.
    ASSERT_EQ(CreateLink(std::wstring(e2e::kProfileKey) + L"\\Witness", KernelPath(kWitnessKey)),
              ERROR_SUCCESS);

    ASSERT_NO_FATAL_FAILURE(CleanUpAndClose());

    ExpectWitnessIntact();
    ExpectProfileGone();
}

TEST_F(RegistryLinksTest, ASlotLinkedToAMissingMachineKeyNeverCreatesIt) {
    ASSERT_FALSE(KeyOpens(kMachineVictimKey, 0, HKEY_LOCAL_MACHINE)) << "left by an earlier run";
    const std::wstring slot = std::wstring(e2e::kProfileKey) + L"\\location#1";
    ASSERT_EQ(CreateLink(slot, std::wstring(L"\\Registry\\Machine\\") + kMachineVictimKey),
              ERROR_SUCCESS);
    ASSERT_TRUE(KeyOpens(slot.c_str(), REG_OPTION_OPEN_LINK));

    ASSERT_NE(StartOrvandel(), nullptr);
    // Leaving slot 1 writes its comment and minimise flag.
    ASSERT_TRUE(m_app.Command(IDC_SLOT2));
    EXPECT_FALSE(KeyOpens(kMachineVictimKey, 0, HKEY_LOCAL_MACHINE))
        << "the slot switch created the machine key";
    ASSERT_TRUE(::PostMessageW(m_app.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0));
    ASSERT_TRUE(m_app.Process().WaitForExit(e2e::kActionTimeoutMs));

    EXPECT_FALSE(KeyOpens(kMachineVictimKey, 0, HKEY_LOCAL_MACHINE))
        << "the end of the run created the machine key";
    // The link gave way to a real slot key that holds what the switch wrote.
    HKEY key = nullptr;
    ASSERT_EQ(
        ::RegOpenKeyExW(HKEY_CURRENT_USER, slot.c_str(), REG_OPTION_OPEN_LINK, KEY_READ, &key),
        ERROR_SUCCESS);
    EXPECT_FALSE(IsLink(key)) << "location#1 is still a link";
    wchar_t comment[64] = {};
    DWORD size = sizeof(comment);
    EXPECT_EQ(::RegGetValueW(key, nullptr, L"comment", RRF_RT_REG_SZ, nullptr, comment, &size),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
    EXPECT_EQ(Utf8(comment), "1:コメント");
    DWORD version = 0;
    size = sizeof(version);
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Pelmark\\Orvandel\\OptionParams",
                             L"RegVersionNumber", RRF_RT_REG_DWORD, nullptr, &version, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(version, 102u) << "the settings were written at the end";
    ExpectWitnessIntact();
}

TEST_F(RegistryLinksTest, ALinkToALeafMadeInTheSameMomentIsNeverWrittenThrough) {
    const DWORD data = 8;
    ASSERT_EQ(
        ::RegSetKeyValueW(HKEY_CURRENT_USER, kLeafKey, L"Data", REG_DWORD, &data, sizeof(data)),
        ERROR_SUCCESS);
    const std::wstring section = std::wstring(e2e::kProfileKey) + L"\\Checkbox";
    ASSERT_EQ(CreateLink(section, KernelPath(kLeafKey)), ERROR_SUCCESS);
    ASSERT_TRUE(KeyOpens(section.c_str())) << "the link does not lead to the leaf";

    ASSERT_NE(StartOrvandel(), nullptr);
    // The end of the run writes the check boxes into the section.
    ASSERT_TRUE(::PostMessageW(m_app.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0));
    ASSERT_TRUE(m_app.Process().WaitForExit(e2e::kActionTimeoutMs));

    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kLeafKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD values = 0;
    DWORD subkeys = 0;
    ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                       nullptr, nullptr, nullptr);
    ::RegCloseKey(key);
    EXPECT_EQ(values, 1u) << "the settings were written through the link into the leaf";
    EXPECT_EQ(subkeys, 0u);
    ASSERT_EQ(
        ::RegOpenKeyExW(HKEY_CURRENT_USER, section.c_str(), REG_OPTION_OPEN_LINK, KEY_READ, &key),
        ERROR_SUCCESS);
    EXPECT_FALSE(IsLink(key)) << "Checkbox is still a link";
    ::RegCloseKey(key);
    DWORD lock = 99;
    EXPECT_TRUE(e2e::ReadProfileDword(L"Checkbox", L"LOCKWS", &lock));
    EXPECT_EQ(lock, 1u) << "the default of check box 1004, written into a real section";
}

}  // namespace
