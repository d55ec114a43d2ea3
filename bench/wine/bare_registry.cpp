// The bare loop's registry: keys, values and the deletion of a slot, as the program does them.
#include "bare_registry.h"

#include <cstring>

namespace bench {

const wchar_t kBareProfile[] = L"Software\\Pelmark\\OrvandelBareBench";
const wchar_t* const kStringNames[kStringCount] = {L"exeName", L"title", L"className",
                                                   L"addressURLName", L"fullPathName"};

std::wstring BareSlotKey(int slot) {
    return std::wstring(kBareProfile) + L"\\location#" + std::to_wstring(slot);
}

std::wstring BareRecordKey(size_t record) {
    return L"app#" + std::to_wstring(record);
}

std::wstring FromBuffer(const wchar_t* text, size_t capacity) {
    size_t n = 0;
    while (n < capacity && text[n] != L'\0') ++n;
    return std::wstring(text, n);
}

namespace {

// The size first, then the value, as the program reads every value.
bool BareRead(HKEY key, const wchar_t* name, std::vector<BYTE>& data) {
    DWORD size = 0;
    if (::RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
        return false;
    }
    data.assign(size, 0);
    return ::RegQueryValueExW(key, name, nullptr, nullptr, data.empty() ? nullptr : data.data(),
                              &size) == ERROR_SUCCESS;
}

}  // namespace

long BareReadInt(HKEY key, const wchar_t* name, long fallback) {
    std::vector<BYTE> data;
    if (!BareRead(key, name, data) || data.size() > 4) return fallback;
    DWORD v = 0;
    if (!data.empty()) std::memcpy(&v, data.data(), data.size());
    return static_cast<LONG>(v);
}

std::wstring BareReadString(HKEY key, const wchar_t* name) {
    std::vector<BYTE> data;
    if (!BareRead(key, name, data)) return std::wstring();
    return FromBuffer(reinterpret_cast<const wchar_t*>(data.data()), data.size() / 2);
}

void BareWriteInt(HKEY key, const wchar_t* name, long value) {
    const DWORD v = static_cast<DWORD>(value);
    ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4);
}

void BareWriteString(HKEY key, const wchar_t* name, const std::wstring& text) {
    ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// Depth first, each key's subkeys before itself, as the program deletes a slot.
void BareDeleteTree(HKEY parent, const std::wstring& name) {
    BareKey key;
    if (!key.Open(parent, name, KEY_ALL_ACCESS)) return;
    for (;;) {
        wchar_t child[261];
        DWORD length = 261;
        if (::RegEnumKeyExW(key.Get(), 0, child, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        BareDeleteTree(key.Get(), std::wstring(child, length));
    }
    ::RegDeleteKeyW(key.Get(), L"");
}

namespace {

// A record's placement values, in the order the program writes them (showCmd comes first).
struct PlacementValue {
    const wchar_t* name;
    LONG& (*field)(WINDOWPLACEMENT&);
};
const PlacementValue kPlacementValues[] = {
    {L"rcNorma_top", [](WINDOWPLACEMENT& p) -> LONG& { return p.rcNormalPosition.top; }},
    {L"rcNorma_bottom", [](WINDOWPLACEMENT& p) -> LONG& { return p.rcNormalPosition.bottom; }},
    {L"rcNorma_left", [](WINDOWPLACEMENT& p) -> LONG& { return p.rcNormalPosition.left; }},
    {L"rcNorma_right", [](WINDOWPLACEMENT& p) -> LONG& { return p.rcNormalPosition.right; }},
    {L"ptMaxPosition_x", [](WINDOWPLACEMENT& p) -> LONG& { return p.ptMaxPosition.x; }},
    {L"ptMaxPosition_y", [](WINDOWPLACEMENT& p) -> LONG& { return p.ptMaxPosition.y; }},
    {L"ptMinPosition_x", [](WINDOWPLACEMENT& p) -> LONG& { return p.ptMinPosition.x; }},
    {L"ptMinPosition_y", [](WINDOWPLACEMENT& p) -> LONG& { return p.ptMinPosition.y; }},
};

}  // namespace

void BareWritePlacement(HKEY record, WINDOWPLACEMENT placement) {
    BareWriteInt(record, L"showCmd", static_cast<long>(placement.showCmd));
    for (const PlacementValue& v : kPlacementValues)
        BareWriteInt(record, v.name, v.field(placement));
}

WINDOWPLACEMENT BareReadPlacement(HKEY record) {
    WINDOWPLACEMENT placement{};
    placement.showCmd = static_cast<UINT>(BareReadInt(record, L"showCmd", 0));
    for (const PlacementValue& v : kPlacementValues)
        v.field(placement) = BareReadInt(record, v.name, 0);
    return placement;
}

}  // namespace bench
