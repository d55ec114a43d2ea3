// Files: the short form of a path.
#include <windows.h>

#include <vector>

#include "platform/win32/convert.h"
#include "platform/win32/win32_platform.h"

namespace orv::win32 {

// GetShortPathNameW answers the size it needs when the buffer is too small; the buffer grows to
// it, a few times at most, since the file may be renamed between the calls.
bool Win32Platform::ShortPathName(const WString& path, WString& shortPath) {
    std::vector<wchar_t> buffer(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 3; ++attempt) {
        const DWORD capacity = static_cast<DWORD>(buffer.size());
        const DWORD length = ::GetShortPathNameW(WidePtr(path), buffer.data(), capacity);
        if (length == 0) return false;
        if (length < capacity) {
            shortPath = FromWide(buffer.data(), length);
            return true;
        }
        buffer.assign(static_cast<std::size_t>(length) + 1, L'\0');
    }
    return false;
}

}  // namespace orv::win32
