#include "e2e_support.h"

#include <cstdio>
#include <cwchar>

namespace e2e {

namespace {

std::wstring g_orvandelExe;

struct WindowQuery {
    DWORD processId;
    const wchar_t* className;
    const wchar_t* caption;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
    auto* query = reinterpret_cast<WindowQuery*>(context);
    if (ProcessOf(window) != query->processId) return TRUE;
    if (query->className != nullptr && ClassName(window) != query->className) return TRUE;
    if (query->caption != nullptr) {
        wchar_t text[256] = {};
        ::GetWindowTextW(window, text, 256);  // the caption as the system keeps it, no message
        if (std::wcscmp(text, query->caption) != 0) return TRUE;
    }
    query->found.push_back(window);
    return TRUE;
}

}  // namespace

const std::wstring& OrvandelExePath() {
    return g_orvandelExe;
}
void SetOrvandelExePath(const std::wstring& path) {
    g_orvandelExe = path;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                          nullptr, nullptr);
    return out;
}

std::string Describe(const RECT& r) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

std::string Describe(const WINDOWPLACEMENT& wp) {
    return "show=" + std::to_string(wp.showCmd) + " flags=" + std::to_string(wp.flags) +
           " normal " + Describe(wp.rcNormalPosition);
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::wstring WindowText(HWND window, bool* ok) {
    if (ok != nullptr) *ok = false;
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                               &length)) {
        return {};
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXT, text.size(),
                               reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                               kAnswerTimeoutMs, &copied)) {
        return {};
    }
    text.resize(copied < text.size() ? copied : text.size() - 1);
    if (ok != nullptr) *ok = true;
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    const int length = ::GetClassNameW(window, name, 256);
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

DWORD ProcessOf(HWND window) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    return processId;
}

int CheckState(HWND dialog, int controlId) {
    HWND control = ::GetDlgItem(dialog, controlId);
    if (control == nullptr) return -1;
    DWORD_PTR state = 0;
    if (!::SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                               &state)) {
        return -1;
    }
    return static_cast<int>(state);
}

WINDOWPLACEMENT PlacementOf(HWND window) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    ::GetWindowPlacement(window, &wp);
    return wp;
}

RECT RectOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                                 &result) != 0;
}

std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className,
                                  const wchar_t* caption) {
    WindowQuery query{processId, className, caption, {}};
    ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND FindMessageBox(HWND dialog) {
    for (HWND box : TopLevelWindows(ProcessOf(dialog), L"#32770", kMessageBoxCaption)) {
        if (::GetWindow(box, GW_OWNER) == dialog) return box;
    }
    return nullptr;
}

HWND WaitForMessageBox(HWND dialog, DWORD timeoutMs) {
    HWND box = nullptr;
    WaitUntil([&] { return (box = FindMessageBox(dialog)) != nullptr; }, timeoutMs);
    return box;
}

std::wstring MessageBoxText(HWND box) {
    HWND text = ::GetDlgItem(box, 0xFFFF);
    return text != nullptr ? WindowText(text) : std::wstring();
}

bool CloseMessageBox(HWND box) {
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return WaitUntil([&] { return !::IsWindow(box); }, kActionTimeoutMs);
}

ChildProcess::~ChildProcess() {
    Stop();
}

bool ChildProcess::Start(const std::wstring& commandLine) {
    Stop();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring line = commandLine;  // CreateProcessW may write into it
    return ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &m_info) != FALSE;
}

bool ChildProcess::Running() const {
    return m_info.hProcess != nullptr && ::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

bool ChildProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
    if (m_info.hProcess == nullptr) return false;
    if (::WaitForSingleObject(m_info.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    if (exitCode != nullptr) ::GetExitCodeProcess(m_info.hProcess, exitCode);
    return true;
}

void ChildProcess::Stop() {
    if (m_info.hProcess != nullptr) {
        if (Running()) {
            ::TerminateProcess(m_info.hProcess, 1);
            ::WaitForSingleObject(m_info.hProcess, kActionTimeoutMs);
        }
        ::CloseHandle(m_info.hProcess);
    }
    if (m_info.hThread != nullptr) ::CloseHandle(m_info.hThread);
    m_info = PROCESS_INFORMATION{};
}

HWND Orvandel::Start(bool visible, const std::wstring& arguments) {
    m_dialog = nullptr;
    m_error.clear();
    const std::wstring& exe = OrvandelExePath();
    if (::GetFileAttributesW(exe.c_str()) == INVALID_FILE_ATTRIBUTES) {
        m_error = "the program " + Utf8(exe) + " does not exist";
        return nullptr;
    }
    const std::wstring line =
        L"\"" + exe + L"\"" + (arguments.empty() ? std::wstring() : L" " + arguments);
    if (!m_process.Start(line)) {
        m_error = "CreateProcess failed with error " + std::to_string(::GetLastError());
        return nullptr;
    }
    const DWORD processId = m_process.Id();
    const bool found = WaitUntil(
        [&] {
            const auto dialogs = TopLevelWindows(processId, L"#32770", kDialogCaption);
            if (!dialogs.empty()) m_dialog = dialogs.front();
            return m_dialog != nullptr || !m_process.Running();
        },
        kStartTimeoutMs);
    if (!found || m_dialog == nullptr) {
        m_error = m_process.Running() ? "no dialog \"Orvandel V1.04a\" appeared"
                                      : "the program ended before showing its dialog";
        return nullptr;
    }
    if (visible && WaitShown(kStartTimeoutMs) == nullptr) {
        m_error = "the dialog was found but never shown and painted";
        return nullptr;
    }
    return m_dialog;
}

// Showing the dialog invalidates it in the same step that makes it visible, so a visible dialog
// with nothing left to paint has been through its paint handler at least once.
HWND Orvandel::WaitShown(DWORD timeoutMs) {
    const bool shown = WaitUntil(
        [&] {
            return ::IsWindowVisible(m_dialog) != FALSE &&
                   ::GetUpdateRect(m_dialog, nullptr, FALSE) == FALSE;
        },
        timeoutMs);
    return shown ? m_dialog : nullptr;
}

bool Orvandel::Command(int id, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(Control(id)), SMTO_NORMAL, timeoutMs,
                                 &result) != 0;
}

bool Orvandel::PostCommand(int id) {
    return ::PostMessageW(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(Control(id))) != FALSE;
}

bool Orvandel::ClickCheckBox(int id, int wantedState, DWORD timeoutMs) {
    HWND box = Control(id);
    if (box == nullptr) return false;
    ::PostMessageW(box, BM_CLICK, 0, 0);
    return WaitUntil([&] { return CheckState(m_dialog, id) == wantedState; }, timeoutMs);
}

HWND Notepad::Start() {
    m_window = nullptr;
    if (!m_process.Start(L"notepad.exe")) return nullptr;
    const DWORD processId = m_process.Id();
    WaitUntil(
        [&] {
            for (HWND window : TopLevelWindows(processId, L"Notepad", nullptr)) {
                if (::IsWindowVisible(window)) m_window = window;
            }
            return m_window != nullptr;
        },
        kStartTimeoutMs);
    return m_window;
}

bool MoveWindowTo(HWND window, const RECT& rect) {
    ::SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return WaitUntil([&] { return SameRect(RectOf(window), rect); }, kActionTimeoutMs);
}

bool ShowWindowAndWait(HWND window, int showCmd) {
    ::ShowWindow(window, showCmd);
    return WaitUntil(
        [&] {
            switch (showCmd) {
                case SW_MINIMIZE:
                case SW_SHOWMINIMIZED:
                case SW_SHOWMINNOACTIVE:
                    return ::IsIconic(window) != FALSE;
                case SW_MAXIMIZE:
                    return ::IsZoomed(window) != FALSE;
                default:
                    return !::IsIconic(window) && !::IsZoomed(window);
            }
        },
        kActionTimeoutMs);
}

bool DeleteProfile() {
    const LSTATUS status = ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool ReadUserDword(const wchar_t* key, const wchar_t* name, DWORD* value) {
    DWORD size = sizeof(*value);
    return ::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, value, &size) ==
           ERROR_SUCCESS;
}

KeyListing ListUserKey(const std::wstring& path) {
    KeyListing listing;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return listing;
    }
    for (const bool values : {true, false}) {
        for (DWORD i = 0;; ++i) {
            wchar_t name[256] = {};
            DWORD length = 256;
            const LSTATUS status =
                values ? ::RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr)
                       : ::RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (status != ERROR_SUCCESS) break;
            (values ? listing.values : listing.subkeys).emplace_back(name, length);
        }
    }
    ::RegCloseKey(key);
    return listing;
}

bool ReadProfileDword(const wchar_t* section, const wchar_t* name, DWORD* value) {
    const std::wstring key = std::wstring(kProfileKey) + L"\\" + section;
    return ReadUserDword(key.c_str(), name, value);
}

bool WriteProfileDword(const wchar_t* section, const wchar_t* name, DWORD value) {
    const std::wstring key = std::wstring(kProfileKey) + L"\\" + section;
    HKEY handle = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &handle, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LSTATUS status = ::RegSetValueExW(handle, name, 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&value), sizeof(value));
    ::RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

bool ReadUserString(const wchar_t* key, const wchar_t* name, std::wstring* value) {
    DWORD size = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS) {
        return false;
    }
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
        ERROR_SUCCESS) {
        return false;
    }
    text.resize(::wcsnlen(text.c_str(), text.size()));
    *value = text;
    return true;
}

bool ReadProfileString(const wchar_t* section, const wchar_t* name, std::wstring* value) {
    const std::wstring key = std::wstring(kProfileKey) + L"\\" + section;
    return ReadUserString(key.c_str(), name, value);
}

bool WriteProfileString(const wchar_t* section, const wchar_t* name, const std::wstring& value) {
    const std::wstring key = std::wstring(kProfileKey) + L"\\" + section;
    HKEY handle = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &handle, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LSTATUS status =
        ::RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

std::wstring WindowsVersionText() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    ::GetVersionExW(&version);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    wchar_t text[64];
    std::swprintf(text, 64, L"%lu.%lu.%lu", version.dwMajorVersion, version.dwMinorVersion,
                  version.dwBuildNumber);
    return text;
}

}  // namespace e2e
