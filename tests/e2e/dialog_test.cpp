// The main dialog as a user meets it: the defaults of a first run, the log header, Esc, the
// close box and Enter with the settings they save, and the settings-version warning.
#include <gtest/gtest.h>

#include <cwchar>

#include "e2e_fixture.h"

namespace {

using e2e::Utf8;

struct ExpectedValue {
    const wchar_t* section;
    const wchar_t* name;
    DWORD value;
};

// The seventeen values a normal end writes on a first run, before any change by the user.
const ExpectedValue kFirstRunValues[] = {
    {L"Checkbox", L"LOCKWS", 1},
    {L"Checkbox", L"DisableAutoWindowGet", 0},
    {L"Checkbox", L"DisableAutoRestore", 0},
    {L"Checkbox", L"UnlockWaitLong", 0},
    {L"Checkbox", L"ChangeRelocationButton", 0},
    {L"Checkbox", L"EnableMoveOrvandel", 1},
    {L"Checkbox", L"EnableDebugLog", 1},
    {L"Checkbox", L"m_bEnableDrawGridMesh", 0},
    {L"Checkbox", L"m_bEnableGridByAppli", 1},
    {L"OptionParams", L"DisableAddressGet", 0},
    {L"OptionParams", L"MaxHWNDCount", 1000},
    {L"OptionParams", L"RegVersionNumber", 102},
    {L"OptionParams", L"DisableFullPathCheck", 0},
    {L"OptionParams", L"GridPitch", 80},
    {L"OptionParams", L"DisableCompareByClassName", 0},
    {L"OptionParams", L"AutoRestoreOnDisplayReturn", 0},
    {L"OptionParams", L"DisplayReturnSettleMs", 3000},
};

// Expects the seventeen values, with changedName (if any) holding changedValue instead.
void ExpectSavedSettings(const wchar_t* changedName, DWORD changedValue) {
    for (const ExpectedValue& expected : kFirstRunValues) {
        DWORD want = expected.value;
        if (changedName != nullptr && std::wcscmp(changedName, expected.name) == 0) {
            want = changedValue;
        }
        DWORD got = 0xDEADBEEF;
        const bool exists = e2e::ReadProfileDword(expected.section, expected.name, &got);
        EXPECT_TRUE(exists) << Utf8(expected.section) << "\\" << Utf8(expected.name)
                            << " was not written (or is not a REG_DWORD)";
        if (exists) {
            EXPECT_EQ(got, want) << Utf8(expected.section) << "\\" << Utf8(expected.name);
        }
    }
}

class DialogTest : public e2e::OrvandelTest {
  protected:
    // Ends the program the given way and waits until it has ended.
    void EndAndWait(UINT message, WPARAM wParam) {
        ASSERT_TRUE(::PostMessageW(m_app.Dialog(), message, wParam, 0));
        DWORD code = 0;
        ASSERT_TRUE(m_app.Process().WaitForExit(e2e::kActionTimeoutMs, &code))
            << "the program is still running";
    }
};

TEST_F(DialogTest, FirstRunShowsTheDefaultsAndTheLogHeader) {
    HWND dialog = StartOrvandel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(e2e::FindMessageBox(dialog), nullptr) << "a first run shows no message box";

    struct Box {
        int id;
        int checked;
    };
    const Box boxes[] = {
        {IDC_LOCK_ON_OFF, 1},      {IDC_NO_CAPTURE_ON_OFF, 0}, {IDC_NO_AUTO_RESTORE, 0},
        {IDC_UNLOCK_WAIT_LONG, 0}, {IDC_COMMENT_CAPTION, 0},   {IDC_INCLUDE_SELF, 1},
        {IDC_DEBUG_LOG, 1},        {IDC_DRAW_GRID_LINES, 0},   {IDC_GRID_BY_APPLI, 1}};
    for (const Box& box : boxes) {
        EXPECT_EQ(e2e::CheckState(dialog, box.id), box.checked) << "check box " << box.id;
    }

    const std::wstring expected =
        L"Orvandel V1.04a(64bit) Windows V" + e2e::WindowsVersionText() + L"\r\n";
    bool answered = false;
    const std::wstring log = e2e::WindowText(m_app.Control(IDC_LOG), &answered);
    ASSERT_TRUE(answered) << "the log pane 1003 does not answer";
    EXPECT_EQ(Utf8(log), Utf8(expected));
}

TEST_F(DialogTest, EscapeLeavesTheDialogOpen) {
    HWND dialog = StartOrvandel();
    ASSERT_NE(dialog, nullptr);

    ::PostMessageW(dialog, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    ::PostMessageW(dialog, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Posted messages are handled in order: once this click shows, the Escapes were handled.
    ASSERT_TRUE(m_app.ClickCheckBox(IDC_UNLOCK_WAIT_LONG, BST_CHECKED))
        << "the dialog stopped handling messages after Esc";
    EXPECT_TRUE(m_app.Process().Running()) << "Esc ended the program";
    EXPECT_TRUE(::IsWindowVisible(dialog)) << "Esc hid the dialog";
    EXPECT_TRUE(e2e::Answers(dialog));
}

TEST_F(DialogTest, CloseBoxEndsTheProgramAndSavesTheSettings) {
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.ClickCheckBox(IDC_UNLOCK_WAIT_LONG, BST_CHECKED))
        << "check box 1009 did not toggle";
    EndAndWait(WM_SYSCOMMAND, SC_CLOSE);
    ExpectSavedSettings(L"UnlockWaitLong", 1);

    // The next run shows the toggled box, and no warning.
    HWND dialog = StartOrvandel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(e2e::CheckState(dialog, IDC_UNLOCK_WAIT_LONG), BST_CHECKED)
        << "the toggled check box came back";
    EXPECT_EQ(e2e::FindMessageBox(dialog), nullptr);
}

TEST_F(DialogTest, EnterEndsTheProgramAndSavesTheSettings) {
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.ClickCheckBox(IDC_DRAW_GRID_LINES, BST_CHECKED))
        << "check box 1039 did not toggle";
    EndAndWait(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    ExpectSavedSettings(L"m_bEnableDrawGridMesh", 1);
}

TEST_F(DialogTest, AnotherSettingsVersionShowsTheWarning) {
    ASSERT_TRUE(e2e::WriteProfileDword(L"OptionParams", L"RegVersionNumber", 101));

    HWND dialog = m_app.Start(/*visible=*/false);
    ASSERT_NE(dialog, nullptr) << m_app.Error();
    HWND box = e2e::WaitForMessageBox(dialog, e2e::kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << "no message box \"Orvandel\" owned by the dialog appeared";
    EXPECT_EQ(Utf8(e2e::MessageBoxText(box)),
              Utf8(L"最後に実行した時とソフトバージョンが異なりレジストリー構成に\r\n"
                   L"変更があります。\r\n[使用レジストリー全削除]を行うことをお勧めします。"));
    ASSERT_TRUE(e2e::CloseMessageBox(box));

    // Loading goes on after the box: the dialog comes up with the defaults.
    ASSERT_NE(m_app.WaitShown(e2e::kStartTimeoutMs), nullptr) << "the dialog never came up";
    EXPECT_EQ(e2e::CheckState(dialog, IDC_LOCK_ON_OFF), BST_CHECKED);
    EndAndWait(WM_SYSCOMMAND, SC_CLOSE);
    DWORD version = 0;
    ASSERT_TRUE(e2e::ReadProfileDword(L"OptionParams", L"RegVersionNumber", &version));
    EXPECT_EQ(version, 102u);

    // After a normal end the next start warns no more: the box would come before the dialog.
    dialog = StartOrvandel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(e2e::FindMessageBox(dialog), nullptr) << "the warning came again";
}

}  // namespace

TEST_F(DialogTest, AFloodOfPostedRestoresOpensOneBoxAndTheProgramGoesOn) {
    HWND dialog = StartOrvandel();
    ASSERT_NE(dialog, nullptr);

    // Before any capture every restore would report; they are all posted before the first runs.
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(m_app.PostCommand(IDC_RESTORE));
    HWND box = e2e::WaitForMessageBox(dialog, 10000);
    ASSERT_NE(box, nullptr) << "the first restore showed no box";
    EXPECT_EQ(Utf8(e2e::MessageBoxText(box)), "位置が登録されていません");
    // A click posted behind the flood shows when every restore of it was handled.
    ASSERT_TRUE(m_app.ClickCheckBox(IDC_UNLOCK_WAIT_LONG, BST_CHECKED))
        << "the dialog stopped handling the flood";
    int boxes = 0;
    for (HWND w = ::GetWindow(::GetDesktopWindow(), GW_CHILD); w != nullptr;
         w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (::GetWindow(w, GW_OWNER) == dialog && e2e::ClassName(w) == L"#32770") ++boxes;
    }
    EXPECT_EQ(boxes, 1) << "boxes open at once";

    ASSERT_TRUE(e2e::CloseMessageBox(box));
    EXPECT_TRUE(m_app.Process().Running());
    EXPECT_TRUE(e2e::Answers(dialog));
    ASSERT_TRUE(m_app.PostCommand(IDC_RESTORE));
    HWND again = e2e::WaitForMessageBox(dialog, 10000);
    EXPECT_NE(again, nullptr) << "a later restore reports again";
    if (again != nullptr) e2e::CloseMessageBox(again);
}
