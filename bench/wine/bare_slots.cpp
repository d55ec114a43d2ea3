// The bare loops of the store and the apply of slot 1, with the census they both make.
#include "bare_slots.h"

#include <windows.h>
// the shell's headers need windows.h first
#include <exdisp.h>
#include <shldisp.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "bare_registry.h"
#include "bare_snapshot.h"

namespace bench {

namespace {

// What the census gives a window: the executable, its path, whether it takes part.
struct BareIdentity {
    std::wstring exe;
    std::wstring path;
    bool valid = true;
};

bool IsFileManager(const std::wstring& exe) {
    return _wcsicmp(exe.c_str(), L"explorer.exe") == 0;
}

// Each process's executable, from one process list.
std::map<DWORD, std::wstring> BareProcessNames() {
    std::map<DWORD, std::wstring> names;
    HANDLE processes = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (processes == INVALID_HANDLE_VALUE) return names;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(processes, &entry); more;
         more = ::Process32NextW(processes, &entry)) {
        names.emplace(entry.th32ProcessID, FromBuffer(entry.szExeFile, MAX_PATH));
        entry.dwSize = sizeof(entry);
    }
    ::CloseHandle(processes);
    return names;
}

// The full path of a process's executable, its first module; empty when the list is refused.
std::wstring BareModulePath(DWORD processId) {
    std::wstring path;
    HANDLE modules = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
    if (modules == INVALID_HANDLE_VALUE) return path;
    MODULEENTRY32W module{};
    module.dwSize = sizeof(module);
    if (::Module32FirstW(modules, &module)) path = FromBuffer(module.szExePath, MAX_PATH);
    ::CloseHandle(modules);
    return path;
}

// The shell's window list, which gives the file-manager windows their addresses.
void BareListShellWindows() {
    IShellWindows* shell = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                                  reinterpret_cast<void**>(&shell))) ||
        shell == nullptr) {
        return;
    }
    long count = 0;
    shell->get_Count(&count);
    shell->Release();
}

// The start button and the desktop of the file manager never take part.
bool BareTakesPart(const BareRecord& r, const std::wstring& exe) {
    if (!IsFileManager(exe)) return true;
    return !((r.title == L"スタート" && r.className == L"Button") ||
             (r.title == L"Program Manager" && r.className == L"Progman"));
}

// The process list once, each process's first module once, the shell's window list once when a
// file-manager window is there, as the census does.
void BareCensus(const std::vector<BareRecord>& list, std::vector<BareIdentity>& out) {
    const std::map<DWORD, std::wstring> exes = BareProcessNames();
    std::map<DWORD, std::wstring> paths;
    bool comReady = false;
    bool shellListed = false;
    for (const BareRecord& r : list) {
        BareIdentity id;
        DWORD processId = 0;
        ::GetWindowThreadProcessId(r.window, &processId);
        const auto exe = exes.find(processId);
        if (exe != exes.end()) {
            id.exe = exe->second;
            auto path = paths.find(processId);
            if (path == paths.end())
                path = paths.emplace(processId, BareModulePath(processId)).first;
            id.path = path->second;
            if (!comReady) {
                ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
                comReady = true;
            }
            if (IsFileManager(id.exe) && !shellListed) {
                shellListed = true;
                BareListShellWindows();
            }
            id.valid = BareTakesPart(r, id.exe);
        }
        out.push_back(std::move(id));
    }
}

void BareWriteRecord(HKEY slot, size_t index, const BareRecord& r, const BareIdentity& id) {
    BareKey record;
    if (!record.Create(slot, BareRecordKey(index))) return;
    const std::wstring strings[kStringCount] = {id.exe, r.title, r.className, L"*", id.path};
    for (int k = 0; k < kStringCount; ++k)
        BareWriteString(record.Get(), kStringNames[k], strings[k]);
    BareWritePlacement(record.Get(), r.placement);
    BareWriteInt(record.Get(), L"isValid", id.valid ? 1 : 0);
}

}  // namespace

void BareStore() {
    std::vector<BareRecord> list;
    BareWalk(list);
    std::vector<BareIdentity> ids;
    BareCensus(list, ids);
    BareDeleteTree(HKEY_CURRENT_USER, BareSlotKey(1));
    std::vector<RECT> monitors;
    BareDisplays(monitors);
    BareKey slot;
    if (!slot.Create(HKEY_CURRENT_USER, BareSlotKey(1))) return;
    BareWriteInt(slot.Get(), L"DisplayCount", static_cast<long>(monitors.size()));
    BareWriteInt(slot.Get(), L"count", static_cast<long>(list.size()));
    for (size_t j = 0; j < list.size(); ++j) BareWriteRecord(slot.Get(), j, list[j], ids[j]);
    BareWriteString(slot.Get(), L"comment", L"1:コメント");
    BareWriteInt(slot.Get(), L"DoMinimizeAnyApp", 0);
}

namespace {

// The count and comment of the eight slots, as the search for the next named slot reads them.
void BareNextNamedSlot() {
    for (int n = 1; n <= 8; ++n) {
        BareKey slot;
        if (!slot.Open(HKEY_CURRENT_USER, BareSlotKey(n), KEY_READ)) continue;
        BareReadInt(slot.Get(), L"count", 0);
        BareReadString(slot.Get(), L"comment");
    }
}

// The numbers of a slot's records below its count, in order.
std::vector<DWORD> BareRecordNumbers(HKEY slot, DWORD count) {
    std::vector<DWORD> numbers;
    for (DWORD i = 0;; ++i) {
        wchar_t name[261];
        DWORD length = 261;
        if (::RegEnumKeyExW(slot, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        if (length < 5) continue;  // "app#" and a number
        const DWORD number = static_cast<DWORD>(std::wcstoul(name + 4, nullptr, 10));
        if (number < count) numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Short path names, each asked once; empty when there is none.
class BareShortPaths {
  public:
    const std::wstring& Of(const std::wstring& path) {
        auto known = m_names.find(path);
        if (known == m_names.end()) {
            wchar_t buffer[MAX_PATH];
            const DWORD n = ::GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
            const std::wstring name = n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : L"";
            known = m_names.emplace(path, name).first;
        }
        return known->second;
    }

  private:
    std::map<std::wstring, std::wstring> m_names;
};

// The desktop as the apply sees it while it goes through the records.
struct BareApplyScene {
    std::vector<BareRecord> windows;
    std::vector<BareIdentity> ids;
    BareShortPaths shortPaths;
    BareThreads threads;
};

// The program's tests in its order: the executable, the path by its short name, taking part,
// the title, the address (no file-manager window among these), the class.
bool BareMatches(const std::wstring (&stored)[kStringCount], const BareRecord& window,
                 const BareIdentity& id, BareShortPaths& shortPaths) {
    if (stored[kExe] != id.exe) return false;
    if (!id.path.empty() && id.path != L"*") {
        const std::wstring& a = shortPaths.Of(stored[kPath]);
        const std::wstring& b = a.empty() ? a : shortPaths.Of(id.path);
        if (!a.empty() && !b.empty() && a != b) return false;
    }
    if (!id.valid) return false;
    if (stored[kTitle] != L"*" && stored[kTitle] != window.title) return false;
    if (stored[kAddress] != L"*") return false;
    return stored[kClass] == L"*" || stored[kClass] == window.className;
}

// A window to a record's placement: its own placement with the record's show command and
// positions, placed when its thread answers, then invalidated as the program does.
void BarePlaceAtRecord(BareApplyScene& scene, const BareRecord& w, const WINDOWPLACEMENT& target) {
    WINDOWPLACEMENT p = w.placement;
    p.showCmd = target.showCmd;
    p.rcNormalPosition = target.rcNormalPosition;
    p.ptMaxPosition = target.ptMaxPosition;
    p.ptMinPosition = target.ptMinPosition;
    if (scene.threads.Answers(w.window)) BarePlace(w.window, p);
    ::InvalidateRect(w.window, &p.rcNormalPosition, TRUE);
}

// Slot 1 opened as the apply opens it: the count of its records read, the displays taken and
// the stored DisplayCount read. False when there is no slot 1.
bool BareOpenSlotOne(BareKey& slot, DWORD& count) {
    if (!slot.Open(HKEY_CURRENT_USER, BareSlotKey(1), KEY_READ)) return false;
    count = static_cast<DWORD>(BareReadInt(slot.Get(), L"count", 0));
    std::vector<RECT> monitors;
    BareDisplays(monitors);
    BareReadInt(slot.Get(), L"DisplayCount", -1);
    return true;
}

// Every window a record describes goes to the record's placement; the placement is read once,
// at the first match.
void BareApplyRecord(HKEY record, BareApplyScene& scene) {
    if (BareReadInt(record, L"isValid", 0) == 0) return;
    std::wstring stored[kStringCount];
    for (int k = 0; k < kStringCount; ++k) stored[k] = BareReadString(record, kStringNames[k]);
    bool placementRead = false;
    WINDOWPLACEMENT target{};
    for (size_t i = 0; i < scene.windows.size(); ++i) {
        const BareRecord& w = scene.windows[i];
        if (!BareMatches(stored, w, scene.ids[i], scene.shortPaths)) continue;
        if (!placementRead) {
            target = BareReadPlacement(record);
            placementRead = true;
        }
        BarePlaceAtRecord(scene, w, target);
    }
}

void BareApplySlot(BareApplyScene& scene) {
    BareKey slot;
    DWORD count = 0;
    if (!BareOpenSlotOne(slot, count)) return;
    for (DWORD j : BareRecordNumbers(slot.Get(), count)) {
        BareKey record;
        if (record.Open(slot.Get(), BareRecordKey(j), KEY_READ))
            BareApplyRecord(record.Get(), scene);
    }
    BareReadInt(slot.Get(), L"DoMinimizeAnyApp", 0);
}

}  // namespace

// A full snapshot and the census first, then slot 1, then the search for the next named slot.
void BareApply() {
    BareApplyScene scene;
    BareCapture(scene.windows);
    BareCensus(scene.windows, scene.ids);
    BareApplySlot(scene);
    BareNextNamedSlot();
}

void BareApplyEachWindowOnce() {
    BareApplyScene scene;
    BareCapture(scene.windows);
    BareCensus(scene.windows, scene.ids);
    BareKey slot;
    DWORD count = 0;
    if (!BareOpenSlotOne(slot, count)) return;
    std::vector<DWORD> kept(scene.windows.size(), MAXDWORD);
    for (DWORD j : BareRecordNumbers(slot.Get(), count)) {
        BareKey record;
        if (!record.Open(slot.Get(), BareRecordKey(j), KEY_READ)) continue;
        if (BareReadInt(record.Get(), L"isValid", 0) == 0) continue;
        std::wstring stored[kStringCount];
        for (int k = 0; k < kStringCount; ++k)
            stored[k] = BareReadString(record.Get(), kStringNames[k]);
        for (size_t i = 0; i < scene.windows.size(); ++i) {
            if (BareMatches(stored, scene.windows[i], scene.ids[i], scene.shortPaths)) kept[i] = j;
        }
    }
    std::map<DWORD, WINDOWPLACEMENT> targets;
    for (size_t i = 0; i < scene.windows.size(); ++i) {
        if (kept[i] == MAXDWORD) continue;
        auto target = targets.find(kept[i]);
        if (target == targets.end()) {
            BareKey record;
            record.Open(slot.Get(), BareRecordKey(kept[i]), KEY_READ);
            target = targets.emplace(kept[i], BareReadPlacement(record.Get())).first;
        }
        BarePlaceAtRecord(scene, scene.windows[i], target->second);
    }
    BareReadInt(slot.Get(), L"DoMinimizeAnyApp", 0);
    BareNextNamedSlot();
}

}  // namespace bench
