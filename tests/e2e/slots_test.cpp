// The arrangement slots with the real program: the stored format as another program reads it,
// windows put back after their programs were closed and started again (new handles), the slot
// popup, and the start-up options that apply a slot and end the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace {

using e2e::Describe;
using e2e::SameRect;
using e2e::Utf8;

const RECT kHome{120, 110, 520, 410};
const RECT kAway{760, 480, 1060, 700};
const RECT kNotepadHome{700, 420, 1200, 800};

// One value of a registry key as RegEnumValueW lists it.
struct Value {
    std::wstring name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// Every value of a key below the profile, in the registry's own order; empty when it is missing.
std::vector<Value> ValuesOf(const std::wstring& section) {
    std::vector<Value> values;
    const std::wstring path = std::wstring(e2e::kProfileKey) + L"\\" + section;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return values;
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        BYTE data[8192];
        DWORD size = sizeof(data);
        DWORD type = REG_NONE;
        if (::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &size) !=
            ERROR_SUCCESS) {
            break;
        }
        values.push_back(
            Value{std::wstring(name, nameLength), type, std::vector<BYTE>(data, data + size)});
    }
    ::RegCloseKey(key);
    return values;
}

const Value* Find(const std::vector<Value>& values, const wchar_t* name) {
    for (const Value& v : values) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

// A REG_SZ as text, without its terminating null.
std::wstring Text(const Value* v) {
    if (v == nullptr || v->type != REG_SZ) return L"(not a REG_SZ)";
    std::wstring text(reinterpret_cast<const wchar_t*>(v->data.data()), v->data.size() / 2);
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

// A REG_DWORD as the signed number it stands for.
long Number(const Value* v) {
    if (v == nullptr || v->type != REG_DWORD || v->data.size() != 4) return -999999;
    DWORD d = 0;
    std::memcpy(&d, v->data.data(), 4);
    return static_cast<LONG>(d);
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(::towlower(c));
    return text;
}

std::wstring OwnProgramPath() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

class SlotsTest : public e2e::OrvandelWithNotepadTest {
  protected:
    // The index of the stored record of the window with this title, or -1.
    static int RecordTitled(int slot, const std::wstring& title) {
        const std::wstring key = L"location#" + std::to_wstring(slot);
        const long count = Number(Find(ValuesOf(key), L"count"));
        for (long j = 0; j < count && j < 2000; ++j) {
            const std::vector<Value> record = ValuesOf(key + L"\\app#" + std::to_wstring(j));
            if (Text(Find(record, L"title")) == title) return static_cast<int>(j);
        }
        return -1;
    }

    bool SetComment(const std::wstring& text) {
        DWORD_PTR ignored = 0;
        return ::SendMessageTimeoutW(m_app.Control(IDC_SLOT_COMMENT), WM_SETTEXT, 0,
                                     reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                                     e2e::kAnswerTimeoutMs, &ignored) != 0;
    }

    HWND OpenPopup() {
        ::PostMessageW(m_app.Dialog(), WM_CONTEXTMENU,
                       reinterpret_cast<WPARAM>(m_app.Control(IDC_APPLY_ARRANGEMENT)),
                       MAKELPARAM(0xFFFF, 0xFFFF));  // from the keyboard
        HWND popup = nullptr;
        e2e::WaitUntil([&] { return (popup = FindSlotPopup()) != nullptr; }, e2e::kActionTimeoutMs);
        return popup;
    }
};

TEST_F(SlotsTest, TheStoreWritesTheSlotFormatAsAnotherProgramReadsIt) {
    const RECT leftEdge{-40, 120, 360, 420};  // reaching past the left edge of the screen
    e2e::WitnessWindow witness(L"Orvandel slot witness", leftEdge);
    ASSERT_NE(witness.Handle(), nullptr);
    const WINDOWPLACEMENT expected = e2e::PlacementOf(witness.Handle());
    ASSERT_NE(StartOrvandel(), nullptr);

    ASSERT_TRUE(m_app.Command(IDC_STORE_ARRANGEMENT)) << "the store did not end";

    // Wine's registry lists values by name, not in the order written (the unit tests check that
    // order): the names are compared as sets.
    const std::vector<Value> slot = ValuesOf(L"location#1");
    std::set<std::string> slotNames;
    for (const Value& v : slot) slotNames.insert(Utf8(v.name));
    EXPECT_EQ(slotNames,
              (std::set<std::string>{"DisplayCount", "count", "comment", "DoMinimizeAnyApp"}));
    EXPECT_EQ(Number(Find(slot, L"DisplayCount")), 1);
    EXPECT_GE(Number(Find(slot, L"count")), 2) << "the witness and the program's own dialog";
    EXPECT_EQ(Utf8(Text(Find(slot, L"comment"))), "1:コメント");
    EXPECT_EQ(Number(Find(slot, L"DoMinimizeAnyApp")), 0);

    const int index = RecordTitled(1, L"Orvandel slot witness");
    ASSERT_GE(index, 0) << "no record of the witness";
    const std::vector<Value> record = ValuesOf(L"location#1\\app#" + std::to_wstring(index));
    const wchar_t* const strings[] = {L"exeName", L"title", L"className", L"addressURLName",
                                      L"fullPathName"};
    const wchar_t* const numbers[] = {L"showCmd",         L"rcNorma_top",     L"rcNorma_bottom",
                                      L"rcNorma_left",    L"rcNorma_right",   L"ptMaxPosition_x",
                                      L"ptMaxPosition_y", L"ptMinPosition_x", L"ptMinPosition_y",
                                      L"isValid"};
    EXPECT_EQ(record.size(), 15u);
    for (const wchar_t* name : strings) {
        const Value* v = Find(record, name);
        EXPECT_TRUE(v != nullptr && v->type == REG_SZ) << Utf8(name) << " is not a REG_SZ";
    }
    for (const wchar_t* name : numbers) {
        const Value* v = Find(record, name);
        EXPECT_TRUE(v != nullptr && v->type == REG_DWORD && v->data.size() == 4)
            << Utf8(name) << " is not a REG_DWORD";
    }
    EXPECT_EQ(Lower(Text(Find(record, L"exeName"))), L"orvandel_e2e_tests.exe");
    EXPECT_EQ(Utf8(Text(Find(record, L"className"))), "OrvandelE2EWitness");
    EXPECT_EQ(Utf8(Text(Find(record, L"addressURLName"))), "*");
    EXPECT_EQ(Lower(Text(Find(record, L"fullPathName"))), Lower(OwnProgramPath()));
    EXPECT_EQ(Number(Find(record, L"showCmd")), SW_SHOWNORMAL);
    EXPECT_EQ(Number(Find(record, L"rcNorma_left")), expected.rcNormalPosition.left)
        << "a negative left edge reads back unchanged";
    EXPECT_LT(Number(Find(record, L"rcNorma_left")), 0);
    EXPECT_EQ(Number(Find(record, L"rcNorma_top")), expected.rcNormalPosition.top);
    EXPECT_EQ(Number(Find(record, L"rcNorma_right")), expected.rcNormalPosition.right);
    EXPECT_EQ(Number(Find(record, L"rcNorma_bottom")), expected.rcNormalPosition.bottom);
    EXPECT_EQ(Number(Find(record, L"isValid")), 1);

    const int own = RecordTitled(1, e2e::kDialogCaption);
    ASSERT_GE(own, 0) << "no record of the program's own dialog";
    const std::vector<Value> ownRecord = ValuesOf(L"location#1\\app#" + std::to_wstring(own));
    EXPECT_EQ(Lower(Text(Find(ownRecord, L"exeName"))), L"orvandel.exe");
    EXPECT_EQ(Number(Find(ownRecord, L"isValid")), 1) << "check box 1019 is ticked by default";
}

TEST_F(SlotsTest, ProgramsClosedAndStartedAgainComeBackWhereTheyWereStored) {
    HWND notepad = StartNotepadAt(kNotepadHome);
    ASSERT_NE(notepad, nullptr);
    auto witness = std::make_unique<e2e::WitnessWindow>(L"Orvandel returning witness", kHome);
    ASSERT_NE(witness->Handle(), nullptr);
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.Command(IDC_STORE_ARRANGEMENT)) << "the store did not end";

    // Both programs' windows go away, and come again as new windows elsewhere.
    const HWND oldNotepad = notepad;
    const HWND oldWitness = witness->Handle();
    m_notepad.Process().Stop();
    witness.reset();
    notepad = StartNotepadAt(RECT{40, 500, 440, 760});
    ASSERT_NE(notepad, nullptr);
    witness = std::make_unique<e2e::WitnessWindow>(L"Orvandel returning witness", kAway);
    ASSERT_NE(witness->Handle(), nullptr);
    EXPECT_NE(notepad, oldNotepad);
    EXPECT_NE(witness->Handle(), oldWitness);

    ASSERT_TRUE(m_app.PostCommand(IDC_APPLY_ARRANGEMENT));
    const bool back = e2e::WaitUntil(
        [&] {
            return SameRect(e2e::RectOf(notepad), kNotepadHome) &&
                   SameRect(e2e::RectOf(witness->Handle()), kHome);
        },
        e2e::kActionTimeoutMs);
    EXPECT_TRUE(back) << "notepad: expected " << Describe(kNotepadHome) << ", got "
                      << Describe(e2e::RectOf(notepad)) << "; witness: expected " << Describe(kHome)
                      << ", got " << Describe(e2e::RectOf(witness->Handle()));
    EXPECT_EQ(e2e::FindMessageBox(m_app.Dialog()), nullptr) << "the apply showed a message";
    EXPECT_EQ(Utf8(e2e::WindowText(m_app.Control(IDC_SLOT_NUMBER))), "#1");
}

TEST_F(SlotsTest, ThePopupShowsTheCommentsAndAppliesTheChosenSlot) {
    ASSERT_TRUE(e2e::WriteProfileString(L"location#1", L"comment", L"朝の配置"));
    e2e::WitnessWindow witness(L"Orvandel popup witness", kHome);
    ASSERT_NE(witness.Handle(), nullptr);
    HWND dialog = StartOrvandel();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(m_app.Command(IDC_SLOT3));
    ASSERT_TRUE(SetComment(L"夜"));
    ASSERT_TRUE(m_app.Command(IDC_STORE_ARRANGEMENT));
    ASSERT_TRUE(e2e::MoveWindowTo(witness.Handle(), kAway));
    // The folded dialog is smaller than the popup: away from the screen's edges the popup is
    // centred exactly, near them it is kept on the work area.
    ::SetWindowPos(dialog, nullptr, 700, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return e2e::RectOf(dialog).left == 700; }, e2e::kActionTimeoutMs));

    HWND popup = OpenPopup();
    ASSERT_NE(popup, nullptr) << "no popup opened on the apply button";
    const std::pair<int, const char*> captions[] = {
        {IDC_POPUP_SLOT1, "朝の配置"}, {IDC_POPUP_SLOT2, "****"}, {IDC_POPUP_SLOT3, "夜"},
        {IDC_POPUP_SLOT4, "****"},     {IDC_POPUP_SLOT5, "****"}, {IDC_POPUP_SLOT6, "****"},
        {IDC_POPUP_SLOT7, "****"},     {IDC_POPUP_SLOT8, "****"}, {IDC_POPUP_CANCEL, "キャンセル"}};
    for (const auto& [id, text] : captions) {
        EXPECT_EQ(Utf8(e2e::WindowText(::GetDlgItem(popup, id))), text) << "button " << id;
    }
    EXPECT_EQ(::GetDlgItem(popup, 1033), nullptr);
    const RECT outer = e2e::RectOf(dialog);
    const RECT inner = e2e::RectOf(popup);
    EXPECT_LE(std::abs((outer.left + outer.right) - (inner.left + inner.right)), 2)
        << "dialog " << Describe(outer) << ", popup " << Describe(inner);
    EXPECT_LE(std::abs((outer.top + outer.bottom) - (inner.top + inner.bottom)), 2)
        << "dialog " << Describe(outer) << ", popup " << Describe(inner);
    EXPECT_FALSE(::IsWindowEnabled(dialog)) << "the dialog is disabled while the popup is open";

    ::PostMessageW(::GetDlgItem(popup, IDC_POPUP_SLOT3), BM_CLICK, 0, 0);
    EXPECT_TRUE(e2e::WaitUntil([&] { return !::IsWindow(popup); }, e2e::kActionTimeoutMs));
    EXPECT_TRUE(e2e::WaitUntil([&] { return SameRect(e2e::RectOf(witness.Handle()), kHome); },
                               e2e::kActionTimeoutMs))
        << "the chosen slot was not applied: " << Describe(e2e::RectOf(witness.Handle()));
    EXPECT_TRUE(e2e::WaitUntil(
        [&] { return Utf8(e2e::WindowText(m_app.Control(IDC_SLOT_NUMBER))) == "#3"; },
        e2e::kActionTimeoutMs))
        << "slot 3 is the only named slot";

    // Esc closes the popup and nothing happens.
    ASSERT_TRUE(e2e::MoveWindowTo(witness.Handle(), kAway));
    popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    HWND focused = ::GetDlgItem(popup, IDC_POPUP_SLOT1);
    ::PostMessageW(focused, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    ::PostMessageW(focused, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    EXPECT_TRUE(e2e::WaitUntil([&] { return !::IsWindow(popup); }, e2e::kActionTimeoutMs))
        << "Esc did not close the popup";
    EXPECT_TRUE(
        e2e::WaitUntil([&] { return ::IsWindowEnabled(dialog) != FALSE; }, e2e::kActionTimeoutMs));
    // A right-click on another control opens nothing; a click posted behind it shows when it
    // was handled.
    ::PostMessageW(dialog, WM_CONTEXTMENU,
                   reinterpret_cast<WPARAM>(m_app.Control(IDC_STORE_ARRANGEMENT)),
                   MAKELPARAM(0xFFFF, 0xFFFF));
    ASSERT_TRUE(m_app.ClickCheckBox(IDC_DRAW_GRID_LINES, BST_CHECKED));
    EXPECT_EQ(FindSlotPopup(), nullptr);
    EXPECT_TRUE(SameRect(e2e::RectOf(witness.Handle()), kAway))
        << "a window moved: " << Describe(e2e::RectOf(witness.Handle()));
    EXPECT_EQ(Utf8(e2e::WindowText(m_app.Control(IDC_SLOT_NUMBER))), "#3");
}

TEST_F(SlotsTest, StartupOptionsCountDownApplyTheSlotAndEndTheProgram) {
    e2e::WitnessWindow witness(L"Orvandel start-up witness", kHome);
    ASSERT_NE(witness.Handle(), nullptr);
    // A first run stores slot 2 and ends normally.
    ASSERT_NE(StartOrvandel(), nullptr);
    ASSERT_TRUE(m_app.Command(IDC_SLOT2));
    ASSERT_TRUE(m_app.Command(IDC_STORE_ARRANGEMENT));
    ASSERT_TRUE(::PostMessageW(m_app.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0));
    ASSERT_TRUE(m_app.Process().WaitForExit(e2e::kActionTimeoutMs));
    // What the run with options must write again: the settings version and slot 1's controls
    // (slot 2's comment is gone, so after the apply no slot is named and slot 1 is current).
    const std::wstring options = std::wstring(e2e::kProfileKey) + L"\\OptionParams";
    ASSERT_EQ(::RegDeleteKeyValueW(HKEY_CURRENT_USER, options.c_str(), L"RegVersionNumber"),
              ERROR_SUCCESS);
    const std::wstring slot1 = std::wstring(e2e::kProfileKey) + L"\\location#1";
    ASSERT_EQ(::RegDeleteTreeW(HKEY_CURRENT_USER, slot1.c_str()), ERROR_SUCCESS);
    const std::wstring slot2 = std::wstring(e2e::kProfileKey) + L"\\location#2";
    ASSERT_EQ(::RegDeleteKeyValueW(HKEY_CURRENT_USER, slot2.c_str(), L"comment"), ERROR_SUCCESS);
    ASSERT_TRUE(e2e::MoveWindowTo(witness.Handle(), kAway));

    HWND dialog = m_app.Start(/*visible=*/true, L"/R2 /W1 /E4");
    ASSERT_NE(dialog, nullptr) << m_app.Error();
    const ULONGLONG started = ::GetTickCount64();
    std::vector<std::string> captions;
    ULONGLONG firstTick = 0;
    ULONGLONG back = 0;
    ULONGLONG ended = 0;
    e2e::WaitUntil(
        [&] {
            const ULONGLONG now = ::GetTickCount64();
            if (!m_app.Process().Running()) {
                ended = now;
                return true;
            }
            bool answered = false;
            const std::string caption = Utf8(e2e::WindowText(dialog, &answered));
            if (answered && (captions.empty() || captions.back() != caption)) {
                captions.push_back(caption);
                if (caption == "0 3") firstTick = now;
            }
            if (back == 0 && SameRect(e2e::RectOf(witness.Handle()), kHome)) back = now;
            return false;
        },
        20000, 10);

    ASSERT_NE(ended, 0u) << "the program did not end by itself";
    DWORD code = 1;
    ASSERT_TRUE(m_app.Process().WaitForExit(e2e::kActionTimeoutMs, &code));
    EXPECT_EQ(code, 0u);
    std::string seen;
    for (const std::string& c : captions) seen += " [" + c + "]";
    EXPECT_EQ(captions, (std::vector<std::string>{"Orvandel V1.04a", "0 3", "0 2", "0 1", "0 0"}))
        << "captions seen:" << seen;
    ASSERT_NE(firstTick, 0u) << "captions seen:" << seen;
    ASSERT_NE(back, 0u) << "slot 2 was not applied: " << Describe(e2e::RectOf(witness.Handle()));
    // Applied on the second tick, ended on the fifth: one and four seconds after the first.
    std::printf("  first tick %.1f s after the start, applied %.1f s and ended %.1f s after it\n",
                (firstTick - started) / 1000.0, (static_cast<LONGLONG>(back - firstTick)) / 1000.0,
                (ended - firstTick) / 1000.0);
    EXPECT_GE(back, firstTick + 500);
    EXPECT_LE(back, firstTick + 2500);
    EXPECT_GE(ended, firstTick + 3000);
    EXPECT_LE(ended, firstTick + 6000);

    DWORD version = 0;
    EXPECT_TRUE(e2e::ReadProfileDword(L"OptionParams", L"RegVersionNumber", &version));
    EXPECT_EQ(version, 102u) << "the settings were saved at the end";
    std::wstring comment;
    EXPECT_TRUE(e2e::ReadProfileString(L"location#1", L"comment", &comment));
    EXPECT_EQ(Utf8(comment), "1:コメント") << "the slot controls were saved at the end";
}

TEST_F(SlotsTest, AnEndThatFallsWhileTheApplysBoxIsOpenEndsTheProgramCleanly) {
    // Nothing is stored: the apply of the first tick reports, and the end falls two seconds
    // later while its box is still open.
    HWND dialog = m_app.Start(/*visible=*/true, L"/R5 /E2");
    ASSERT_NE(dialog, nullptr) << m_app.Error();
    HWND box = e2e::WaitForMessageBox(dialog, e2e::kActionTimeoutMs);
    ASSERT_NE(box, nullptr) << "the apply showed no message";
    EXPECT_EQ(Utf8(e2e::MessageBoxText(box)), "ウインド整列情報が未登録です。");
    EXPECT_TRUE(e2e::WaitUntil([&] { return !::IsWindowVisible(dialog); }, e2e::kActionTimeoutMs))
        << "the end did not come while the box was open";
    EXPECT_TRUE(m_app.Process().Running()) << "the box is still open";

    ASSERT_TRUE(e2e::CloseMessageBox(box));
    DWORD code = 1;
    ASSERT_TRUE(m_app.Process().WaitForExit(e2e::kActionTimeoutMs, &code))
        << "the program did not end after the box";
    EXPECT_EQ(code, 0u);
    DWORD version = 0;
    EXPECT_TRUE(e2e::ReadProfileDword(L"OptionParams", L"RegVersionNumber", &version));
    EXPECT_EQ(version, 102u);
}

TEST_F(SlotsTest, AStartupSlotRefusedForItsMonitorsKeepsItsComment) {
    // Slot 2 as a run on a desktop of 99 monitors would have stored it; slot 1 has a comment.
    ASSERT_TRUE(e2e::WriteProfileDword(L"location#2", L"DisplayCount", 99));
    ASSERT_TRUE(e2e::WriteProfileDword(L"location#2", L"count", 1));
    ASSERT_TRUE(e2e::WriteProfileString(L"location#2", L"comment", L"二"));
    ASSERT_TRUE(e2e::WriteProfileString(L"location#1", L"comment", L"一"));

    HWND dialog = m_app.Start(/*visible=*/true, L"/R2 /E2");
    ASSERT_NE(dialog, nullptr) << m_app.Error();
    HWND box = e2e::WaitForMessageBox(dialog, e2e::kActionTimeoutMs);
    ASSERT_NE(box, nullptr) << "the apply showed no message";
    EXPECT_EQ(Utf8(e2e::MessageBoxText(box)), "ディスプレーの数が一致しません");
    EXPECT_EQ(Utf8(e2e::WindowText(m_app.Control(IDC_SLOT_COMMENT))), "二")
        << "the comment edit shows the slot the apply moved to";
    ASSERT_TRUE(e2e::CloseMessageBox(box));
    DWORD code = 1;
    ASSERT_TRUE(m_app.Process().WaitForExit(e2e::kActionTimeoutMs, &code))
        << "the program did not end after the box";
    EXPECT_EQ(code, 0u);

    std::wstring comment;
    EXPECT_TRUE(e2e::ReadProfileString(L"location#2", L"comment", &comment));
    EXPECT_EQ(Utf8(comment), "二") << "slot 2's comment is unchanged";
    EXPECT_TRUE(e2e::ReadProfileString(L"location#1", L"comment", &comment));
    EXPECT_EQ(Utf8(comment), "一");
}

}  // namespace
