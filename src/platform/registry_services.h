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

class RegistryServices {
  public:
    virtual ~RegistryServices() = default;

    // ---- Registry ----------------------------------------------------------------------------
    // Opens an existing subkey (read, create-subkey and set-value access). A registry link on
    // the way or at the end is followed to its target.
    virtual long OpenRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) = 0;
    // Opens an existing subkey as it is, for deleting it: when it is a registry link, the link
    // itself, never its target (links on the way to it are still followed). Read and delete
    // access; an open relative to a link's handle leads to the link's target.
    virtual long OpenRegistryKeyUnfollowed(KeyHandle parent, const WString& subkey,
                                           KeyHandle& out) = 0;
    // Opens or creates a subkey with the same access. A registry link at the last name is opened
    // as it is, the link itself, and nothing is created at its target; links on the way are still
    // followed, so a writer creates one name at a time and looks whether it got a link.
    virtual long CreateRegistryKey(KeyHandle parent, const WString& subkey, KeyHandle& out) = 0;
    virtual void CloseRegistryKey(KeyHandle key) = 0;
    // Reads a value whole, whatever its size; type and bytes exactly as stored.
    virtual long ReadRegistryValue(KeyHandle key, const WString& name, std::uint32_t& type,
                                   std::vector<std::uint8_t>& data) = 0;
    virtual long WriteRegistryValue(KeyHandle key, const WString& name, std::uint32_t type,
                                    const std::uint8_t* data, std::uint32_t size) = 0;
    // Name of the subkey at index; kErrorNoMoreItems past the last.
    virtual long EnumRegistrySubkey(KeyHandle key, std::uint32_t index, WString& name) = 0;
    // Deletes a subkey that has no subkeys; a link in the name is followed, so that its target
    // goes. An empty name deletes the key that a handle of OpenRegistryKeyUnfollowed names
    // itself (a link as a key of its own, its target untouched); other handles lack the access.
    virtual long DeleteRegistryKey(KeyHandle key, const WString& subkey) = 0;
};

}  // namespace orv
