// The registry behind the profile operations. Keys travel through the seam as their handle
// values; HKEY_CURRENT_USER is a predefined handle whose value the window system sign-extends on
// 64-bit systems, so it is mapped explicitly both ways.
#include <windows.h>

#include "platform/win32/convert.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

namespace {

constexpr REGSAM kProfileAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
// A key name is at most 255 characters; the buffer leaves room to spare and the null.
constexpr DWORD kSubkeyNameCapacity = 261;

HKEY ToHkey(KeyHandle key) {
    if (key == kKeyCurrentUser) return HKEY_CURRENT_USER;
    return reinterpret_cast<HKEY>(key);
}

KeyHandle FromHkey(HKEY key) {
    return reinterpret_cast<KeyHandle>(key);
}

}  // namespace

long Win32Platform::OpenRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) {
    HKEY key = nullptr;
    const LONG result = ::RegOpenKeyExW(ToHkey(parent), WidePtr(subkey), 0, kProfileAccess, &key);
    out = result == ERROR_SUCCESS ? FromHkey(key) : 0;
    return result;
}

long Win32Platform::CreateRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) {
    HKEY key = nullptr;
    const LONG result =
        ::RegCreateKeyExW(ToHkey(parent), WidePtr(subkey), 0, nullptr, REG_OPTION_NON_VOLATILE,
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

// RegDeleteKeyW with an empty name deletes the key that the handle itself names.
long Win32Platform::DeleteRegistryKey(KeyHandle key, const WString& subkey) {
    return ::RegDeleteKeyW(ToHkey(key), WidePtr(subkey));
}

}  // namespace orv::win32
