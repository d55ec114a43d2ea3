// The registry behind the profile operations. Keys travel through the seam as their handle
// values; HKEY_CURRENT_USER is a predefined handle whose value the window system sign-extends on
// 64-bit systems, so it is mapped explicitly both ways.
#include <windows.h>

#include "platform/win32/convert.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

namespace {

constexpr REGSAM kProfileAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
// A key opened for deleting it is deleted through its own handle, which needs DELETE.
constexpr REGSAM kDeletionAccess = KEY_READ | DELETE;
// A key name is at most 255 characters; the buffer leaves room to spare and the null.
constexpr DWORD kSubkeyNameCapacity = 261;

HKEY ToHkey(KeyHandle key) {
    if (key == kKeyCurrentUser) return HKEY_CURRENT_USER;
    return reinterpret_cast<HKEY>(key);
}

KeyHandle FromHkey(HKEY key) {
    return reinterpret_cast<KeyHandle>(key);
}

// The registry API has no call that deletes the key a handle names: RegDeleteKeyW opens the name
// again relative to the handle, and an open relative to a link's handle may lead to the link's
// target. ntdll's NtDeleteKey deletes exactly the handle's key; it is looked up once.
using NtDeleteKeyFunction = LONG(WINAPI*)(HANDLE key);
using NtStatusToErrorFunction = ULONG(WINAPI*)(LONG status);

struct NtRegistryEntries {
    NtDeleteKeyFunction deleteKey = nullptr;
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
            found.statusToError =
                NtdllEntry<NtStatusToErrorFunction>(ntdll, "RtlNtStatusToDosError");
        }
        return found;
    }();
    return entries;
}

}  // namespace

long Win32Platform::OpenRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) {
    HKEY key = nullptr;
    const LONG result = ::RegOpenKeyExW(ToHkey(parent), WidePtr(subkey), 0, kProfileAccess, &key);
    out = result == ERROR_SUCCESS ? FromHkey(key) : 0;
    return result;
}

// REG_OPTION_OPEN_LINK keeps only the last name of the path unfollowed.
long Win32Platform::OpenRegistryKeyUnfollowed(KeyHandle parent, const WString& subkey,
                                              KeyHandle& out) {
    HKEY key = nullptr;
    const LONG result = ::RegOpenKeyExW(ToHkey(parent), WidePtr(subkey), REG_OPTION_OPEN_LINK,
                                        kDeletionAccess, &key);
    out = result == ERROR_SUCCESS ? FromHkey(key) : 0;
    return result;
}

// REG_OPTION_OPEN_LINK on a create, as on an open, keeps the last name unfollowed: an existing
// link is opened as the link, and a link whose target is missing does not create the target.
long Win32Platform::CreateRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) {
    HKEY key = nullptr;
    const LONG result = ::RegCreateKeyExW(ToHkey(parent), WidePtr(subkey), 0, nullptr,
                                          REG_OPTION_NON_VOLATILE | REG_OPTION_OPEN_LINK,
                                          kProfileAccess, nullptr, &key, nullptr);
    out = result == ERROR_SUCCESS ? FromHkey(key) : 0;
    return result;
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

// A name is deleted by RegDeleteKeyW, which follows a link to its target. The empty name deletes
// the handle's own key through the handle (see NtRegistry), a link as a key of its own.
long Win32Platform::DeleteRegistryKey(KeyHandle key, const WString& subkey) {
    if (!subkey.empty()) return ::RegDeleteKeyW(ToHkey(key), WidePtr(subkey));
    const NtRegistryEntries& nt = NtRegistry();
    if (key == 0 || key == kKeyCurrentUser || nt.deleteKey == nullptr) {
        return ERROR_ACCESS_DENIED;
    }
    const LONG status = nt.deleteKey(ToHkey(key));
    if (status == 0) return ERROR_SUCCESS;
    return nt.statusToError != nullptr ? static_cast<long>(nt.statusToError(status))
                                       : ERROR_ACCESS_DENIED;
}

}  // namespace orv::win32
