// The per-user registry profile: HKEY_CURRENT_USER\software\<company>\<application>, and the
// operations by which every part of the program reads and writes it. A section is a key path
// below the profile key. Only writes create keys: a read of a missing section or value gives the
// default and leaves the registry as it was.
#pragma once

#include <cstdint>

#include "common/registry_key.h"
#include "platform/registry_services.h"

namespace orv {

// The company key under HKEY_CURRENT_USER\software that holds the program's profile.
inline const WString kProfileCompanyName = u"Pelmark";

class RegistryProfile {
  public:
    RegistryProfile(RegistryServices& platform, WString companyName, WString applicationName);

    // The profile key, created with its parents when missing; empty on failure. For writing:
    // every key from the company key down is opened without following a registry link, and a
    // link is never written into. A link at the company key, which is not the program's own,
    // fails the open; a link at the profile key or a section is removed, as a key of its own,
    // and a real key created in its place. Nothing outside the profile is created, changed or
    // deleted, except the company key created when missing.
    RegistryKey OpenProfileKey() const;
    // A section below the profile key, created when missing, in the same way; empty on failure.
    // For writing.
    RegistryKey OpenSection(const WString& section) const;
    // An existing section (the empty name: the profile key itself), opened in one call; empty
    // when it or a key above it is missing. Creates nothing. For reading.
    RegistryKey OpenSectionToRead(const WString& section) const;
    // Whether something stands at the profile's place, looked at without following a link and
    // without creating anything: kErrorSuccess for the profile key, a link in its place, or a
    // link at the company key (behind which the profile would lie elsewhere); kErrorFileNotFound
    // when nothing was stored yet; or why it cannot be opened.
    long ProbeProfileKey() const;
    // A subkey of an open key: existing only, for reading (links followed, as every read does),
    // or created when missing, for writing, as a section is (a link there replaced by a real
    // key); the parent of a write is a key of OpenSection or CreateSubkey.
    RegistryKey OpenSubkeyToRead(const RegistryKey& parent, const WString& name) const;
    RegistryKey CreateSubkey(const RegistryKey& parent, const WString& name) const;
    // The name of the subkey of an open key at index: kErrorSuccess, kErrorNoMoreItems past the
    // last, or another error code.
    long EnumSubkeyIn(const RegistryKey& parent, std::uint32_t index, WString& name) const;

    // The default when the section is missing, the value is missing or is longer than 4 bytes;
    // a shorter value is zero-extended. The type is not checked. Reads create nothing.
    std::int32_t ReadInt(const WString& section, const WString& name, std::int32_t def) const;
    bool WriteInt(const WString& section, const WString& name, std::int32_t value) const;
    // The data up to its first null character; the default on any failure.
    WString ReadString(const WString& section, const WString& name, const WString& def) const;

    // The same on a section that the caller opened once for many values.
    std::int32_t ReadIntIn(const RegistryKey& section, const WString& name, std::int32_t def) const;
    bool WriteIntIn(const RegistryKey& section, const WString& name, std::int32_t value) const;
    WString ReadStringIn(const RegistryKey& section, const WString& name, const WString& def) const;
    bool WriteStringIn(const RegistryKey& section, const WString& name, const WString& text) const;

    // How far one tree deletion goes: levels below the named key, and keys in all.
    struct TreeBounds {
        int maxDepth = 32;
        long maxKeys = 262144;
    };
    // ERROR_CANTOPEN: a key beyond the bounds is not opened.
    static constexpr long kErrorTreeTooLarge = 1011;

    // Deletes the key of that name below the profile key, depth first; an empty name deletes
    // the profile key itself. Returns the window system's error code. The deletion never leaves
    // the profile: a registry link inside it is deleted as a key of its own, its target is not
    // touched, and a link standing for a key on the way to the named key fails the deletion.
    // A tree deeper or larger than the bounds fails with kErrorTreeTooLarge, keeping what was
    // deleted before.
    long DeleteTree(const WString& keyName) const;
    long DeleteTree(const WString& keyName, const TreeBounds& bounds) const;

  private:
    enum class AtALink { Refuse, Replace };
    // Each name of path created below parent as a real key; empty on failure.
    RegistryKey CreateRealPath(const RegistryKey& parent, const WString& path) const;
    // One name below parent, opened or created without following a link; a link found there is
    // refused or replaced by a real key. Empty on failure.
    RegistryKey CreateRealKey(const RegistryKey& parent, const WString& name,
                              AtALink atALink) const;
    // Deletes the link of that name below parent, the link alone; true when no link is left.
    bool RemoveLink(const RegistryKey& parent, const WString& name) const;
    long DeleteTreeOf(KeyHandle key, int depthLeft, long& keysLeft) const;
    bool IsLink(KeyHandle key) const;

    RegistryServices& m_platform;
    WString m_companyName;
    WString m_applicationName;
};

}  // namespace orv
