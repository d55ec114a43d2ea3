// The registry as the bare loop of the slots writes and reads it: the profile of its own
// (deleted after the run), the keys of a slot and its records, and their values in the program's
// format and order.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace bench {

// The bare loop's profile below HKEY_CURRENT_USER, in place of the program's.
extern const wchar_t kBareProfile[];

// Slot n's key below HKEY_CURRENT_USER, in the bare loop's profile.
std::wstring BareSlotKey(int slot);
// A record's key below its slot.
std::wstring BareRecordKey(size_t record);

// An open registry key, closed with its owner.
class BareKey {
  public:
    BareKey() = default;
    BareKey(const BareKey&) = delete;
    BareKey& operator=(const BareKey&) = delete;
    ~BareKey() {
        if (m_key != nullptr) ::RegCloseKey(m_key);
    }

    bool Open(HKEY parent, const std::wstring& name, REGSAM access) {
        return Took(::RegOpenKeyExW(parent, name.c_str(), 0, access, &m_key));
    }
    bool Create(HKEY parent, const std::wstring& name) {
        return Took(::RegCreateKeyExW(parent, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                      &m_key, nullptr));
    }
    HKEY Get() const { return m_key; }

  private:
    bool Took(LSTATUS status) {
        if (status != ERROR_SUCCESS) m_key = nullptr;
        return m_key != nullptr;
    }
    HKEY m_key = nullptr;
};

// The text in a buffer of capacity characters, up to its first L'\0' if any.
std::wstring FromBuffer(const wchar_t* text, size_t capacity);

// The size first, then the value, as the program reads every value; fallback (or empty) when
// the value is missing or is no number.
long BareReadInt(HKEY key, const wchar_t* name, long fallback);
std::wstring BareReadString(HKEY key, const wchar_t* name);
void BareWriteInt(HKEY key, const wchar_t* name, long value);
void BareWriteString(HKEY key, const wchar_t* name, const std::wstring& text);

// Depth first, each key's subkeys before itself, as the program deletes a slot.
void BareDeleteTree(HKEY parent, const std::wstring& name);

// A record's identity strings, in the order the program writes them.
enum BareString { kExe, kTitle, kClass, kAddress, kPath, kStringCount };
extern const wchar_t* const kStringNames[kStringCount];

// A record's placement: showCmd first, then the positions, in the order the program writes them.
void BareWritePlacement(HKEY record, WINDOWPLACEMENT placement);
WINDOWPLACEMENT BareReadPlacement(HKEY record);

}  // namespace bench
