// The registry behind the profile operations. Keys travel through the seam as their handle
// values; HKEY_CURRENT_USER is a predefined handle whose value the window system sign-extends on
// 64-bit systems, so it is mapped explicitly both ways.
#include <windows.h>

#include <cstring>
#include <vector>

#include "platform/win32/convert.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

namespace {

// No more access than a use needs: reading takes KEY_READ, writing adds the setting of values
// and the creating of subkeys, and only a key about to be deleted is opened with DELETE.
REGSAM AccessMask(RegistryAccess access) {
    switch (access) {
        case RegistryAccess::Read:
            return KEY_READ;
        case RegistryAccess::Write:
            return KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
        case RegistryAccess::Delete:
            return KEY_READ | DELETE;
        case RegistryAccess::Rename:
            // RegRenameKey asks KEY_WRITE of the handle and DELETE of every key of the tree it
            // renames, this key first.
            return KEY_READ | KEY_WRITE | DELETE;
    }
    return KEY_READ;
}
// A key name is at most 255 characters; the buffer leaves room to spare and the null.
constexpr DWORD kSubkeyNameCapacity = 261;

WString ErrorCodeText(long code) {
    WString digits;
    unsigned long value =
        code < 0 ? 0ul - static_cast<unsigned long>(code) : static_cast<unsigned long>(code);
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return code < 0 ? u"-" + digits : digits;
}

HKEY ToHkey(KeyHandle key) {
    if (key == kKeyCurrentUser) return HKEY_CURRENT_USER;
    return reinterpret_cast<HKEY>(key);
}

KeyHandle FromHkey(HKEY key) {
    return reinterpret_cast<KeyHandle>(key);
}

// The registry API has no call that deletes the key a handle names: RegDeleteKeyExW opens the
// name again, following a link to its target. NtDeleteKey (ZwDeleteKey in the driver kit's
// documentation, under the name user mode calls it by) deletes exactly the key its handle names,
// and needs only DELETE on it. Nor does it tell a key's own name: NtQueryKey (ZwQueryKey) with
// KeyNameInformation gives the full name of the key the handle names, whatever way it was
// opened. Both are looked up once.
using NtDeleteKeyFunction = LONG(WINAPI*)(HANDLE key);
using NtQueryKeyFunction = LONG(WINAPI*)(HANDLE key, int informationClass, PVOID information,
                                         ULONG length, PULONG resultLength);
using NtStatusToErrorFunction = ULONG(WINAPI*)(LONG status);

// KEY_INFORMATION_CLASS: KeyBasicInformation, KeyNodeInformation, KeyFullInformation, then this.
constexpr int kKeyNameInformation = 3;
// The buffer was too small for all of the name (STATUS_BUFFER_OVERFLOW), or for any of it
// (STATUS_BUFFER_TOO_SMALL): both say how large it must be.
constexpr LONG kStatusBufferOverflow = static_cast<LONG>(0x80000005u);
constexpr LONG kStatusBufferTooSmall = static_cast<LONG>(0xC0000023u);
// KEY_NAME_INFORMATION: a ULONG NameLength in bytes, then the name's UTF-16 units, no null.
constexpr ULONG kKeyNameOffset = sizeof(ULONG);

struct NtRegistryEntries {
    NtDeleteKeyFunction deleteKey = nullptr;
    NtQueryKeyFunction queryKey = nullptr;
    NtStatusToErrorFunction statusToError = nullptr;
};

template <typename Function>
Function NtdllEntry(HMODULE ntdll, const char* name) {
    // Through the generic function pointer type, which converts to and from any other.
    using Generic = void (*)();
    return reinterpret_cast<Function>(reinterpret_cast<Generic>(::GetProcAddress(ntdll, name)));
}

const NtRegistryEntries& NtRegistry() {
    static const NtRegistryEntries entries = [] {
        NtRegistryEntries found;
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        if (ntdll != nullptr) {
            found.deleteKey = NtdllEntry<NtDeleteKeyFunction>(ntdll, "NtDeleteKey");
            found.queryKey = NtdllEntry<NtQueryKeyFunction>(ntdll, "NtQueryKey");
            found.statusToError =
                NtdllEntry<NtStatusToErrorFunction>(ntdll, "RtlNtStatusToDosError");
        }
        return found;
    }();
    return entries;
}

long ErrorOfStatus(const NtRegistryEntries& nt, LONG status) {
    if (status == 0) return ERROR_SUCCESS;
    return nt.statusToError != nullptr ? static_cast<long>(nt.statusToError(status))
                                       : ERROR_ACCESS_DENIED;
}

}  // namespace

long Win32Platform::OpenRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) {
    HKEY key = nullptr;
    const LONG result = ::RegOpenKeyExW(ToHkey(parent), WidePtr(subkey), 0, KEY_READ, &key);
    out = result == ERROR_SUCCESS ? FromHkey(key) : 0;
    TraceRefusedRegistryOpen(u"RegOpenKeyExW", subkey, result);
    return result;
}

// RegOpenKeyExW documents REG_OPTION_OPEN_LINK: the key opened is the link itself. Only the last
// name is kept unfollowed; the profile's callers open one name at a time below real keys.
long Win32Platform::OpenRegistryKeyAsIs(KeyHandle parent, const WString& subkey,
                                        RegistryAccess access, KeyHandle& out) {
    HKEY key = nullptr;
    const LONG result = ::RegOpenKeyExW(ToHkey(parent), WidePtr(subkey), REG_OPTION_OPEN_LINK,
                                        AccessMask(access), &key);
    out = result == ERROR_SUCCESS ? FromHkey(key) : 0;
    TraceRefusedRegistryOpen(u"RegOpenKeyExW", subkey, result);
    return result;
}

// RegCreateKeyExW has no option that keeps a link unfollowed, and none is passed: the caller
// creates only a name that it found missing.
long Win32Platform::CreateRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) {
    HKEY key = nullptr;
    const LONG result =
        ::RegCreateKeyExW(ToHkey(parent), WidePtr(subkey), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          AccessMask(RegistryAccess::Write), nullptr, &key, nullptr);
    out = result == ERROR_SUCCESS ? FromHkey(key) : 0;
    TraceRefusedRegistryOpen(u"RegCreateKeyExW", subkey, result);
    return result;
}

long Win32Platform::QueryRegistryKeyInfo(KeyHandle key, RegistryKeyInfo& info) {
    DWORD subkeys = 0;
    DWORD values = 0;
    FILETIME written{};
    const LONG result =
        ::RegQueryInfoKeyW(ToHkey(key), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                           &values, nullptr, nullptr, nullptr, &written);
    if (result != ERROR_SUCCESS) return result;
    info.subkeys = subkeys;
    info.values = values;
    info.lastWriteTime =
        (static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
    return ERROR_SUCCESS;
}

// The name comes back in a buffer sized by a first answer; a name that grew meanwhile is asked for
// again with the size then given. The length the kernel writes is data: it is checked against
// the buffer before a unit is read.
long Win32Platform::QueryRegistryKeyName(KeyHandle key, WString& fullName) {
    const NtRegistryEntries& nt = NtRegistry();
    // Without it no key can be told from a link: the profile then takes every key for one and
    // writes nothing, rather than write through one.
    if (nt.queryKey == nullptr) return ERROR_INVALID_FUNCTION;
    // A predefined root is no kernel handle (Wine answers STATUS_INVALID_HANDLE for it).
    if (key == 0 || key == kKeyCurrentUser) return ERROR_INVALID_HANDLE;
    std::vector<BYTE> buffer(512);
    for (int round = 0; round < 4; ++round) {
        ULONG needed = 0;
        const LONG status = nt.queryKey(ToHkey(key), kKeyNameInformation, buffer.data(),
                                        static_cast<ULONG>(buffer.size()), &needed);
        if (status == kStatusBufferOverflow || status == kStatusBufferTooSmall) {
            if (needed <= buffer.size() || needed > 1u << 20) return ERROR_MORE_DATA;
            buffer.assign(needed, 0);
            continue;
        }
        if (status != 0) return ErrorOfStatus(nt, status);
        ULONG length = 0;
        std::memcpy(&length, buffer.data(), sizeof(length));
        if (length % 2 != 0 || length > buffer.size() - kKeyNameOffset) return ERROR_MORE_DATA;
        fullName.assign(length / 2, u'\0');
        std::memcpy(fullName.data(), buffer.data() + kKeyNameOffset, length);
        return ERROR_SUCCESS;
    }
    return ERROR_MORE_DATA;
}

// A refusal other than a missing key means a save or a deletion the user asked for will not
// happen; the trace says so once per name.
void Win32Platform::TraceRefusedRegistryOpen(const char16_t* call, const WString& name,
                                             long result) {
    if (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) return;
    if (!m_tracedRegistryNames.insert(name).second) return;
    TraceFailure(WString(u"\r\n") + call + u" \"" + name + u"\" : " + ErrorCodeText(result) +
                 u"\r\n");
}

// The predefined root is not ours to close.
void Win32Platform::CloseRegistryKey(KeyHandle key) {
    if (key == 0 || key == kKeyCurrentUser) return;
    ::RegCloseKey(ToHkey(key));
}

// The size is asked first; when the value grows between the calls the registry answers
// ERROR_MORE_DATA with the new size, and the read is made again with that.
long Win32Platform::ReadRegistryValue(KeyHandle key, const WString& name, std::uint32_t& type,
                                      std::vector<std::uint8_t>& data) {
    HKEY hkey = ToHkey(key);
    DWORD valueType = REG_NONE;
    DWORD size = 0;
    LONG result = ::RegQueryValueExW(hkey, WidePtr(name), nullptr, &valueType, nullptr, &size);
    if (result != ERROR_SUCCESS) {
        data.clear();
        return result;
    }
    for (;;) {
        data.assign(size, 0);
        DWORD read = size;
        result = ::RegQueryValueExW(hkey, WidePtr(name), nullptr, &valueType,
                                    data.empty() ? nullptr : data.data(), &read);
        if (result == ERROR_MORE_DATA) {
            size = read > size ? read : size * 2 + 16;
            continue;
        }
        if (result != ERROR_SUCCESS) {
            data.clear();
            return result;
        }
        data.resize(read);
        type = valueType;
        return ERROR_SUCCESS;
    }
}

long Win32Platform::WriteRegistryValue(KeyHandle key, const WString& name, std::uint32_t type,
                                       const std::uint8_t* data, std::uint32_t size) {
    return ::RegSetValueExW(ToHkey(key), WidePtr(name), 0, type, data, size);
}

long Win32Platform::EnumRegistrySubkey(KeyHandle key, std::uint32_t index, WString& name) {
    wchar_t buffer[kSubkeyNameCapacity] = {};
    DWORD length = kSubkeyNameCapacity;
    const LONG result =
        ::RegEnumKeyExW(ToHkey(key), index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_SUCCESS) {
        name = FromWide(buffer, length < kSubkeyNameCapacity ? length : kSubkeyNameCapacity);
    }
    return result;
}

// The handle's own key, a link as a key of its own (see NtRegistry).
long Win32Platform::DeleteRegistryKey(KeyHandle key) {
    const NtRegistryEntries& nt = NtRegistry();
    if (nt.deleteKey == nullptr) {
        if (!m_tracedMissingDelete) {
            m_tracedMissingDelete = true;
            TraceFailure(u"\r\nNtDeleteKey : not found\r\n");
        }
        return ERROR_ACCESS_DENIED;
    }
    if (key == 0 || key == kKeyCurrentUser) return ERROR_ACCESS_DENIED;
    return ErrorOfStatus(nt, nt.deleteKey(ToHkey(key)));
}

// RegRenameKey with no subkey name renames the key the handle names. Under Wine 8 it also
// renames a tree holding a key that refuses DELETE, which Windows documents it refuses; either
// way the key is whole under one name or the other. A rename by subkey name is never made: under
// Wine 8, renaming by name twice made the wineserver crash at a later deletion.
long Win32Platform::RenameRegistryKey(KeyHandle key, const WString& newName) {
    if (key == 0 || key == kKeyCurrentUser) return ERROR_ACCESS_DENIED;
    return ::RegRenameKey(ToHkey(key), nullptr, WidePtr(newName));
}

}  // namespace orv::win32
