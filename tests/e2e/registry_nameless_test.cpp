// A program file without a base name (".exe") on the real registry: it goes by the normal name,
// so its profile is Software\Pelmark\Orvandel, and a run and a clean-up leave the company key and
// another program's key beside the profile as they were.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "registry_cleanup_e2e.h"

namespace {

using e2e::kDeleteRegistry;
using e2e::kDoneText;
using e2e::kLogEdit;
using e2e::Utf8;

constexpr wchar_t kCompanyKey[] = L"Software\\Pelmark";
constexpr wchar_t kOtherToolKey[] = L"Software\\Pelmark\\AcceptOtherTool";
constexpr wchar_t kOtherToolSubkey[] = L"Software\\Pelmark\\AcceptOtherTool\\Sub";

std::string Joined(const std::vector<std::wstring>& names) {
    std::string out;
    for (const std::wstring& n : names) out += " " + Utf8(n);
    return out;
}

class NamelessProgramTest : public e2e::OrvandelTest {
  protected:
    void SetUp() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kOtherToolKey);
        e2e::OrvandelTest::SetUp();
        if (HasFatalFailure()) return;
        const DWORD data = 5;
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, kOtherToolKey, L"Data", REG_DWORD, &data,
                                    sizeof(data)),
                  ERROR_SUCCESS);
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, kOtherToolSubkey, L"Name", REG_SZ, L"other",
                                    sizeof(L"other")),
                  ERROR_SUCCESS);
        m_companyBefore = e2e::ListUserKey(kCompanyKey);

        // The program copied to a file named ".exe" in a folder of its own.
        wchar_t temp[MAX_PATH] = {};
        ASSERT_NE(::GetTempPathW(MAX_PATH, temp), 0u);
        m_folder = std::wstring(temp) + L"OrvandelNameless";
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
        m_copy = m_folder + L"\\.exe";
        ASSERT_TRUE(::CopyFileW(e2e::OrvandelExePath().c_str(), m_copy.c_str(), FALSE))
            << "could not copy the program: error " << ::GetLastError();
        m_original = e2e::OrvandelExePath();
        e2e::SetOrvandelExePath(m_copy);
    }

    void TearDown() override {
        m_app.Process().Stop();
        if (!m_original.empty()) e2e::SetOrvandelExePath(m_original);
        ::DeleteFileW(m_copy.c_str());
        ::RemoveDirectoryW(m_folder.c_str());
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kOtherToolKey);
        e2e::OrvandelTest::TearDown();
    }

    void Close() {
        ASSERT_TRUE(::PostMessageW(m_app.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0));
        ASSERT_TRUE(m_app.Process().WaitForExit(e2e::kActionTimeoutMs));
    }

    void ExpectCompanyKeyAsBefore(const std::vector<std::wstring>& extraSubkeys) {
        const e2e::KeyListing now = e2e::ListUserKey(kCompanyKey);
        EXPECT_EQ(now.values, m_companyBefore.values)
            << "values of Software\\Pelmark:" << Joined(now.values);
        std::vector<std::wstring> expected = m_companyBefore.subkeys;
        for (const std::wstring& name : extraSubkeys) expected.push_back(name);
        std::vector<std::wstring> got = now.subkeys;
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << "subkeys of Software\\Pelmark:" << Joined(now.subkeys);
        DWORD data = 0;
        EXPECT_TRUE(e2e::ReadUserDword(kOtherToolKey, L"Data", &data))
            << "AcceptOtherTool lost its value";
        EXPECT_EQ(data, 5u);
        std::wstring name;
        EXPECT_TRUE(e2e::ReadUserString(kOtherToolSubkey, L"Name", &name))
            << "AcceptOtherTool lost its subkey";
    }

    e2e::KeyListing m_companyBefore;
    std::wstring m_folder;
    std::wstring m_copy;
    std::wstring m_original;
};

TEST_F(NamelessProgramTest, ARunAndACleanUpLeaveTheCompanyKeyAndItsNeighbourAsTheyWere) {
    // A first run writes its settings into the profile of the normal name at its end.
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Close());
    DWORD version = 0;
    EXPECT_TRUE(e2e::ReadProfileDword(L"OptionParams", L"RegVersionNumber", &version))
        << "the settings were not saved under Software\\Pelmark\\Orvandel";
    EXPECT_EQ(version, 102u);
    const bool hadProfile =
        std::find(m_companyBefore.subkeys.begin(), m_companyBefore.subkeys.end(), L"Orvandel") !=
        m_companyBefore.subkeys.end();
    ExpectCompanyKeyAsBefore(hadProfile ? std::vector<std::wstring>()
                                        : std::vector<std::wstring>{L"Orvandel"});

    // A second run deletes its profile and ends.
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.PostCommand(kDeleteRegistry));
    std::wstring log;
    HWND box = nullptr;
    ASSERT_TRUE(e2e::WaitUntil(
        [&] {
            box = e2e::FindMessageBox(m_app.Dialog());
            log = e2e::WindowText(m_app.Control(kLogEdit));
            return box != nullptr || log.find(kDoneText) != std::wstring::npos;
        },
        e2e::kActionTimeoutMs))
        << "the clean-up showed neither its text nor a message box; log: " << Utf8(log);
    if (box != nullptr) {
        ADD_FAILURE() << "the clean-up failed: " << Utf8(e2e::MessageBoxText(box));
        ASSERT_TRUE(e2e::CloseMessageBox(box));
    }
    ASSERT_NO_FATAL_FAILURE(Close());

    HKEY profile = nullptr;
    EXPECT_NE(::RegOpenKeyExW(HKEY_CURRENT_USER, e2e::kProfileKey, 0, KEY_READ, &profile),
              ERROR_SUCCESS)
        << "the profile is still there";
    if (profile != nullptr) ::RegCloseKey(profile);
    std::vector<std::wstring> before = m_companyBefore.subkeys;
    m_companyBefore.subkeys.clear();
    for (const std::wstring& name : before) {
        if (name != L"Orvandel") m_companyBefore.subkeys.push_back(name);
    }
    ExpectCompanyKeyAsBefore({});
}

}  // namespace
