// The per-user registry profile: HKEY_CURRENT_USER\software\<company>\<application>, and the
// operations by which every part of the program reads and writes it. A section is a key path
// below the profile key. Only writes create keys: a read of a missing section or value gives the
// default and leaves the registry as it was.
//
// Reads and writes use keys of different types (registry_key.h). A read key is opened KEY_READ
// in one call and follows links: a read changes nothing, wherever it leads. A write key is made
// only here, by walking the names from Software down one at a time: each existing name is
// opened as it is (a link as the link, never its target), a link is told from a real key by the
// key itself (opened again following links, the two handles must give one full name), and only
// a missing name is created, below a key already known to be real. So every write key lies inside
// HKEY_CURRENT_USER\Software\<company>\<application>, whatever links the registry holds.
#pragma once

#include <cstdint>
#include <vector>

#include "common/registry_key.h"
#include "platform/registry_services.h"

namespace orv {

// The company key under HKEY_CURRENT_USER\software that holds the program's profile.
inline const WString kProfileCompanyName = u"Pelmark";

class RegistryProfile {
  public:
    // An empty application name makes no profile at all: it would make the company key the
    // profile. Nor does a name that is not one key name (a backslash in it, more than 255
    // characters). Every write and deletion then fails, and every read gives its default.
    RegistryProfile(RegistryServices& platform, WString companyName, WString applicationName);

    // ---- Opening keys to write ----------------------------------------------------------------
    // The profile key, created with its parents when missing; empty on failure. Software and the
    // company key are not the program's: a link at either fails the open and is left alone. A
    // link at the profile key or a section is removed, as a key of its own, and a real key
    // created in its place. Nothing outside the profile is created, changed or deleted, except
    // the company key created when missing.
    RegistryWriteKey OpenProfileKey() const;
    // A section below the profile key (the empty name: the profile key), in the same way.
    RegistryWriteKey OpenSection(const WString& section) const;
    // A subkey path below a write key, in the same way.
    RegistryWriteKey CreateSubkey(const RegistryWriteKey& parent, const WString& name) const;
    // Whether a write of section would land inside the profile now, looked at without creating,
    // changing or deleting anything: every existing key on the way opens for writing, Software
    // and the company key are real keys, and a link at or below the profile can be removed.
    bool CanWriteSection(const WString& section) const;

    // ---- Opening keys to read -----------------------------------------------------------------
    // An existing section (the empty name: the profile key itself), opened in one call; empty
    // when it or a key above it is missing. Creates nothing.
    RegistryReadKey OpenSectionToRead(const WString& section) const;
    RegistryReadKey OpenSubkeyToRead(const RegistryReadKey& parent, const WString& name) const;
    // The name of the subkey of an open key at index: kErrorSuccess, kErrorNoMoreItems past the
    // last, or another error code.
    long EnumSubkeyIn(const RegistryReadKey& parent, std::uint32_t index, WString& name) const;

    // ---- Values -------------------------------------------------------------------------------
    // The default when the section is missing, the value is missing or is longer than 4 bytes;
    // a shorter value is zero-extended. The type is not checked. Reads create nothing.
    std::int32_t ReadInt(const WString& section, const WString& name, std::int32_t def) const;
    bool WriteInt(const WString& section, const WString& name, std::int32_t value) const;
    // The data up to its first null character; the default on any failure.
    WString ReadString(const WString& section, const WString& name, const WString& def) const;

    // The same on a section that the caller opened once for many values.
    std::int32_t ReadIntIn(const RegistryReadKey& section, const WString& name,
                           std::int32_t def) const;
    WString ReadStringIn(const RegistryReadKey& section, const WString& name,
                         const WString& def) const;
    bool WriteIntIn(const RegistryWriteKey& section, const WString& name, std::int32_t value) const;
    bool WriteStringIn(const RegistryWriteKey& section, const WString& name,
                       const WString& text) const;

    // The names of the keys directly below the profile key, as the registry lists them (a link
    // among them by its own name); empty when the profile key is missing.
    std::vector<WString> SubkeyNamesOfProfile() const;

    // ---- Renaming -----------------------------------------------------------------------------
    // Gives the key of that name directly below the profile key, with its whole tree, the name
    // newName beside it: the key as it is, so that a link is renamed as a key of its own and its
    // target is neither entered nor touched. Both names are one key name each. Returns the
    // window system's error code: kErrorFileNotFound when no key of that name is there, an
    // error when newName is taken or a key of the tree may not be deleted.
    long RenameKey(const WString& keyName, const WString& newName) const;

    // ---- Deleting -----------------------------------------------------------------------------
    // How far one tree deletion goes: levels below the named key, and keys in all.
    struct TreeBounds {
        int maxDepth = 32;
        long maxKeys = 262144;
    };
    // ERROR_CANTOPEN: a key beyond the bounds is not opened.
    static constexpr long kErrorTreeTooLarge = 1011;

    // Deletes the key of that name below the profile key, depth first; an empty name deletes
    // the profile key itself. Returns the window system's error code: kErrorFileNotFound when
    // the key is not there, kErrorInvalidName for a profile without a name. Only the keys being
    // deleted are opened with the right to delete. The deletion never leaves the profile: a
    // registry link inside it is deleted as a key of its own, its target is not touched, and a
    // link standing for a key on the way (Software and the company key included) fails it.
    // A tree deeper or larger than the bounds fails with kErrorTreeTooLarge, keeping what was
    // deleted before.
    long DeleteTree(const WString& keyName) const;
    long DeleteTree(const WString& keyName, const TreeBounds& bounds) const;

  private:
    enum class AtALink { Refuse, Replace };
    // Software, the company key, the profile key, then the names of path.
    std::vector<WString> ChainTo(const WString& path) const;
    // Each name from index first of names, below parent, opened for writing as a real key (the
    // ones before the last only to read), or created when missing; empty on failure.
    RegistryKey WalkToWrite(KeyHandle parent, const std::vector<WString>& names,
                            size_t firstReplaced) const;
    // One name below parent: the real key opened with access, or created when missing; a link
    // found there is refused or replaced by a real key. Empty on failure.
    RegistryKey StepDown(KeyHandle parent, const WString& name, RegistryAccess access,
                         AtALink atALink) const;
    // Whether the key opened as it is at name below parent is a registry link: the same name
    // opened following links leads to a key of another full name, or to none.
    bool IsLinkAt(KeyHandle parent, const WString& name, KeyHandle asIs) const;
    // Deletes the link of that name below parent, the link alone; true when no link is left.
    bool RemoveLink(KeyHandle parent, const WString& name) const;
    long DeleteTreeOf(KeyHandle key, bool isLink, int depthLeft, long& keysLeft) const;

    RegistryServices& m_platform;
    WString m_companyName;
    WString m_applicationName;
    bool m_hasName;
};

}  // namespace orv
