// The per-user registry: keys opened by handle, values read and written whole.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace orv {

// Registry results are the window system's error codes.
enum : long {
    kErrorSuccess = 0,
    kErrorFileNotFound = 2,
    kErrorAccessDenied = 5,
    kErrorInvalidParameter = 87,
    kErrorInvalidName = 123,
    kErrorMoreData = 234,
    kErrorNoMoreItems = 259,
    kErrorBadKey = 1010,
};

// Registry value types.
enum : std::uint32_t {
    kRegNone = 0,
    kRegSz = 1,
    kRegBinary = 3,
    kRegDword = 4,
    kRegLink = 6,  // the target of a registry link, a kernel path ("SymbolicLinkValue")
};

// The root key HKEY_CURRENT_USER, with the window system's own value.
constexpr KeyHandle kKeyCurrentUser = 0x80000001u;

// What a key is opened for. Read: values and subkeys read (KEY_READ). Write: read, values set
// and subkeys created. Delete: read and the key itself deleted through its handle (DELETE).
// Rename: read, KEY_WRITE and DELETE, what a rename asks of the key it renames.
enum class RegistryAccess { Read, Write, Delete, Rename };

// What the registry says of an open key: the numbers of its subkeys and values and the time it
// was last written. Two handles of one key answer the same.
struct RegistryKeyInfo {
    std::uint32_t subkeys = 0;
    std::uint32_t values = 0;
    std::uint64_t lastWriteTime = 0;
};

class RegistryServices {
  public:
    virtual ~RegistryServices() = default;

    // ---- Registry ----------------------------------------------------------------------------
    // Opens an existing subkey to read it (KEY_READ): a registry link on the way or at the end is
    // followed to its target.
    virtual long OpenRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) = 0;
    // Opens an existing subkey as it is (REG_OPTION_OPEN_LINK of RegOpenKeyExW): when the last
    // name is a registry link, the link itself, never its target; links on the way are followed.
    virtual long OpenRegistryKeyAsIs(KeyHandle parent, const WString& subkey, RegistryAccess access,
                                     KeyHandle& out) = 0;
    // Opens or creates a subkey for writing (RegCreateKeyExW). A link on the way or at the end is
    // followed, and a missing target is created, as the window system does: a writer calls it
    // only for a name it found missing below a key it knows to be real.
    virtual long CreateRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) = 0;
    virtual void CloseRegistryKey(KeyHandle key) = 0;
    virtual long QueryRegistryKeyInfo(KeyHandle key, RegistryKeyInfo& info) = 0;
    // The full name of the key that the handle names, as the kernel has it
    // ("\REGISTRY\USER\<SID>\Software\..."): of a link opened as it is, the link's own name;
    // of a key reached through a link, the target's. Two handles of one key answer the same
    // name; two keys never do. The predefined root has none (an error).
    virtual long QueryRegistryKeyName(KeyHandle key, WString& fullName) = 0;
    // Reads a value whole, whatever its size; type and bytes exactly as stored.
    virtual long ReadRegistryValue(KeyHandle key, const WString& name, std::uint32_t& type,
                                   std::vector<std::uint8_t>& data) = 0;
    virtual long WriteRegistryValue(KeyHandle key, const WString& name, std::uint32_t type,
                                    const std::uint8_t* data, std::uint32_t size) = 0;
    // Name of the subkey at index; kErrorNoMoreItems past the last.
    virtual long EnumRegistrySubkey(KeyHandle key, std::uint32_t index, WString& name) = 0;
    // Deletes the key that the handle names, which has no subkeys: a handle of
    // OpenRegistryKeyAsIs with RegistryAccess::Delete, so that a link goes as a key of its own
    // and its target stays. No key is ever deleted by name.
    virtual long DeleteRegistryKey(KeyHandle key) = 0;
    // Gives the key that the handle names, with its whole tree, the name newName below the same
    // parent (one key name): a handle of OpenRegistryKeyAsIs with RegistryAccess::Rename, so
    // that a link is renamed as a key of its own and its target stays as it is. Fails when a key
    // of that name exists, and, as documented, without DELETE on every key of the tree. No key
    // is ever renamed by name.
    virtual long RenameRegistryKey(KeyHandle key, const WString& newName) = 0;
};

}  // namespace orv
