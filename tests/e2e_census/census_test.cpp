// The window census on the real window system: the real process list, module lists and shell
// window list, reached through the program's own Win32 services and census code, without the
// dialog (the store button that shows the census to a user comes later).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/message_reporter.h"
#include "common/text.h"
#include "e2e_support.h"
#include "platform/win32/win32_platform.h"
#include "snapshot/diagnostic_log.h"
#include "snapshot/window_census.h"
#include "snapshot/window_enumeration.h"

namespace {

std::wstring Wide(const orv::WString& text) {
    return std::wstring(text.begin(), text.end());
}
std::string U8(const orv::WString& text) {
    return e2e::Utf8(Wide(text));
}

std::wstring OwnProgramPath() {
    wchar_t buffer[MAX_PATH * 2] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, MAX_PATH * 2);
    return std::wstring(buffer, length);
}

std::wstring FileNameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool SamePathIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// The census of a non-empty list with a process list reports nothing.
class FailingReporter : public orv::MessageReporter {
  public:
    void ReportMessage(const orv::WString& text) override {
        ADD_FAILURE() << "reported: " << orv::Utf8FromWide(text);
    }
};

class CensusTest : public ::testing::Test {
  protected:
    void TearDown() override { m_notepad.Process().Stop(); }

    // Captures every window and runs the census on the list, as the store does.
    orv::WindowList Census() {
        orv::win32::Win32Platform platform(::GetModuleHandleW(nullptr));
        // No dialog: the log has no pane and stays off, and nothing may be reported.
        orv::CDiagnosticLog log(platform, platform);
        orv::CWindowWalk walk(platform, log);
        orv::CWindowCensus census(platform, log);
        walk.SetMaxHWNDCount(1000);
        FailingReporter reporter;
        orv::WindowList list;
        walk.EnumerateWindows(list);
        census.GetRelocationInfoPC(list, reporter);
        return list;
    }

    static const orv::WindowEntry* Find(const orv::WindowList& list, HWND window) {
        for (const orv::WindowEntry& entry : list) {
            if (entry.hWnd == reinterpret_cast<orv::WndHandle>(window)) return &entry;
        }
        return nullptr;
    }

    e2e::Notepad m_notepad;
};

TEST_F(CensusTest, OwnWindowsAndNotepadGetTheirExecutableAndPath) {
    e2e::WitnessWindow first(L"Census witness one", RECT{40, 40, 340, 240});
    e2e::WitnessWindow second(L"Census witness two", RECT{400, 40, 700, 240});
    HWND notepad = m_notepad.Start();
    ASSERT_NE(notepad, nullptr) << "notepad.exe showed no window";

    const orv::WindowList list = Census();

    const std::wstring ownPath = OwnProgramPath();
    for (HWND own : {first.Handle(), second.Handle()}) {
        const orv::WindowEntry* entry = Find(list, own);
        ASSERT_NE(entry, nullptr) << "the witness window was not captured";
        EXPECT_TRUE(SamePathIgnoringCase(Wide(entry->exeName), FileNameOf(ownPath)))
            << "exeName " << U8(entry->exeName) << ", expected " << e2e::Utf8(FileNameOf(ownPath));
        EXPECT_TRUE(SamePathIgnoringCase(Wide(entry->fullPathName), ownPath))
            << "fullPathName " << U8(entry->fullPathName) << ", expected " << e2e::Utf8(ownPath);
        EXPECT_EQ(U8(entry->addressURLName), "*");
    }

    const orv::WindowEntry* note = Find(list, notepad);
    ASSERT_NE(note, nullptr) << "notepad's window was not captured";
    EXPECT_EQ(U8(note->exeName), "notepad.exe");
    const std::wstring notepadPath = Wide(note->fullPathName);
    EXPECT_TRUE(SamePathIgnoringCase(FileNameOf(notepadPath), L"notepad.exe"))
        << "fullPathName " << U8(note->fullPathName);
    EXPECT_NE(::GetFileAttributesW(notepadPath.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the module path names no file: " << U8(note->fullPathName);
    EXPECT_EQ(U8(note->addressURLName), "*");

    // The shell's window list is empty here, so no window has an address of its own.
    for (const orv::WindowEntry& entry : list) {
        if (!entry.exeName.empty()) {
            EXPECT_EQ(U8(entry.addressURLName), "*") << U8(entry.title);
        }
    }
}

}  // namespace
