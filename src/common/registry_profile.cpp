#include "common/registry_profile.h"

#include <cstring>
#include <utility>
#include <vector>

namespace orv {

namespace {

const WString kSoftwareKey = u"software";
// The index of the profile key in a chain from Software: the names before it are not the
// program's.
constexpr size_t kProfileLevel = 2;

// Key names can be up to 255 characters; the enumeration accepts no longer name than this.
constexpr size_t kMaxSubkeyName = 260;
constexpr size_t kMaxKeyName = 255;

// The names of a key path, the empty ones (doubled or trailing backslashes) dropped.
std::vector<WString> KeyNames(const WString& path) {
    std::vector<WString> names;
    WString part;
    for (char16_t c : path + u"\\") {
        if (c != u'\\') {
            part.push_back(c);
        } else if (!part.empty()) {
            names.push_back(std::move(part));
            part.clear();
        }
    }
    return names;
}

// Whether name is one key name: a name with a backslash would be a path, walked through keys that
// were never looked at.
bool IsOneKeyName(const WString& name) {
    return !name.empty() && name.size() <= kMaxKeyName && name.find(u'\\') == WString::npos;
}

}  // namespace

RegistryProfile::RegistryProfile(RegistryServices& platform, WString companyName,
                                 WString applicationName)
    : m_platform(platform),
      m_companyName(std::move(companyName)),
      m_applicationName(std::move(applicationName)),
      m_hasName(IsOneKeyName(m_companyName) && IsOneKeyName(m_applicationName)) {}

std::vector<WString> RegistryProfile::ChainTo(const WString& path) const {
    std::vector<WString> names = {kSoftwareKey, m_companyName, m_applicationName};
    for (WString& name : KeyNames(path)) names.push_back(std::move(name));
    return names;
}

RegistryWriteKey RegistryProfile::OpenProfileKey() const {
    return OpenSection(WString());
}

RegistryWriteKey RegistryProfile::OpenSection(const WString& section) const {
    if (!m_hasName) return {};
    // Software and the company key are not the program's: a link there is refused.
    return RegistryWriteKey(WalkToWrite(kKeyCurrentUser, ChainTo(section), kProfileLevel));
}

RegistryWriteKey RegistryProfile::CreateSubkey(const RegistryWriteKey& parent,
                                               const WString& name) const {
    if (!parent) return {};
    const std::vector<WString> names = KeyNames(name);
    if (names.empty()) return {};
    return RegistryWriteKey(WalkToWrite(parent.get(), names, 0));
}

RegistryKey RegistryProfile::WalkToWrite(KeyHandle parent, const std::vector<WString>& names,
                                         size_t firstReplaced) const {
    // The keys on the way are opened only to read: a create is checked against the security of
    // the key it is made in, not against the access of the handle it is made through.
    RegistryKey key;
    for (size_t i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        RegistryKey next = StepDown(key ? key.get() : parent, names[i],
                                    last ? RegistryAccess::Write : RegistryAccess::Read,
                                    i < firstReplaced ? AtALink::Refuse : AtALink::Replace);
        if (!next) return {};
        key = std::move(next);
    }
    return key;
}

RegistryKey RegistryProfile::StepDown(KeyHandle parent, const WString& name, RegistryAccess access,
                                      AtALink atALink) const {
    // A second round only when the link was removed: a link planted again at once is left.
    for (int round = 0; round < 2; ++round) {
        KeyHandle raw = 0;
        const long opened = m_platform.OpenRegistryKeyAsIs(parent, name, access, raw);
        if (opened == kErrorFileNotFound) {
            // Nothing stands at the name, not even a link: the create makes a real key below a
            // real key.
            raw = 0;
            if (m_platform.CreateRegistryKey(parent, name, raw) != kErrorSuccess) return {};
            return RegistryKey(m_platform, raw);
        }
        if (opened != kErrorSuccess) return {};
        RegistryKey key(m_platform, raw);
        if (!IsLinkAt(parent, name, key.get())) return key;
        key.reset();
        if (atALink == AtALink::Refuse || !RemoveLink(parent, name)) return {};
    }
    return {};
}

bool RegistryProfile::IsLinkAt(KeyHandle parent, const WString& name, KeyHandle asIs) const {
    // A value named like a link's proves nothing: a real key may hold one. What tells a link is
    // where the name leads when it is followed: to another key, or nowhere. Another key is told
    // by its full name, which no two keys share; what a key holds and when it was last written
    // (a stamp of the clock's tick on Windows) can be alike in a link and its target.
    KeyHandle raw = 0;
    if (m_platform.OpenRegistryKey(parent, name, raw) != kErrorSuccess) return true;
    const RegistryKey followed(m_platform, raw);
    WString own;
    WString reached;
    if (m_platform.QueryRegistryKeyName(asIs, own) != kErrorSuccess ||
        m_platform.QueryRegistryKeyName(followed.get(), reached) != kErrorSuccess) {
        return true;
    }
    return own != reached;
}

bool RegistryProfile::RemoveLink(KeyHandle parent, const WString& name) const {
    // Opened again as it is, now with the right to delete; deleted through its own handle, so
    // the link goes alone and its target is never touched. A key that is no longer a link when
    // it is opened again is left to the next round.
    KeyHandle raw = 0;
    if (m_platform.OpenRegistryKeyAsIs(parent, name, RegistryAccess::Delete, raw) !=
        kErrorSuccess) {
        return false;
    }
    const RegistryKey link(m_platform, raw);
    if (!IsLinkAt(parent, name, link.get())) return true;
    return m_platform.DeleteRegistryKey(link.get()) == kErrorSuccess;
}

bool RegistryProfile::CanWriteSection(const WString& section) const {
    if (!m_hasName) return false;
    const std::vector<WString> names = ChainTo(section);
    RegistryKey key;
    for (size_t i = 0; i < names.size(); ++i) {
        const KeyHandle parent = key ? key.get() : kKeyCurrentUser;
        KeyHandle raw = 0;
        const long opened =
            m_platform.OpenRegistryKeyAsIs(parent, names[i], RegistryAccess::Write, raw);
        // The rest would be created below a key that opens for writing.
        if (opened == kErrorFileNotFound) return true;
        if (opened != kErrorSuccess) return false;
        RegistryKey next(m_platform, raw);
        if (IsLinkAt(parent, names[i], next.get())) {
            if (i < kProfileLevel) return false;
            // Replaced by a real key, when it can be deleted; the rest would be created.
            next.reset();
            raw = 0;
            if (m_platform.OpenRegistryKeyAsIs(parent, names[i], RegistryAccess::Delete, raw) !=
                kErrorSuccess) {
                return false;
            }
            m_platform.CloseRegistryKey(raw);
            return true;
        }
        key = std::move(next);
    }
    return true;
}

long RegistryProfile::RenameKey(const WString& keyName, const WString& newName) const {
    // Below the profile key as the writes open it (a link standing for it replaced), the key
    // opened as it is: a link is renamed as a key of its own, and nothing leaves the profile.
    if (!m_hasName) return kErrorInvalidName;
    if (!IsOneKeyName(keyName) || !IsOneKeyName(newName)) return kErrorInvalidName;
    const RegistryWriteKey profileKey = OpenProfileKey();
    if (!profileKey) return kErrorAccessDenied;
    KeyHandle raw = 0;
    const long opened =
        m_platform.OpenRegistryKeyAsIs(profileKey.get(), keyName, RegistryAccess::Rename, raw);
    if (opened != kErrorSuccess) return opened;
    const RegistryKey key(m_platform, raw);
    return m_platform.RenameRegistryKey(key.get(), newName);
}

std::vector<WString> RegistryProfile::SubkeyNamesOfProfile() const {
    std::vector<WString> names;
    const RegistryReadKey profileKey = OpenSectionToRead(WString());
    WString name;
    for (std::uint32_t i = 0; EnumSubkeyIn(profileKey, i, name) == kErrorSuccess; ++i) {
        names.push_back(name);
        if (i == 0xFFFFFFFFu) break;
    }
    return names;
}

RegistryReadKey RegistryProfile::OpenSectionToRead(const WString& section) const {
    // The whole chain in one open: nothing on the way is created, and a missing key anywhere
    // fails the open.
    if (!m_hasName) return {};
    WString path = kSoftwareKey + u"\\" + m_companyName + u"\\" + m_applicationName;
    if (!section.empty()) {
        path += u"\\";
        path += section;
    }
    KeyHandle raw = 0;
    if (m_platform.OpenRegistryKey(kKeyCurrentUser, path, raw) != kErrorSuccess) return {};
    return RegistryReadKey(RegistryKey(m_platform, raw));
}

RegistryReadKey RegistryProfile::OpenSubkeyToRead(const RegistryReadKey& parent,
                                                  const WString& name) const {
    if (!parent) return {};
    KeyHandle raw = 0;
    if (m_platform.OpenRegistryKey(parent.get(), name, raw) != kErrorSuccess) return {};
    return RegistryReadKey(RegistryKey(m_platform, raw));
}

long RegistryProfile::EnumSubkeyIn(const RegistryReadKey& parent, std::uint32_t index,
                                   WString& name) const {
    if (!parent) return kErrorFileNotFound;
    return m_platform.EnumRegistrySubkey(parent.get(), index, name);
}

std::int32_t RegistryProfile::ReadIntIn(const RegistryReadKey& section, const WString& name,
                                        std::int32_t def) const {
    if (!section) return def;
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> data;
    if (m_platform.ReadRegistryValue(section.get(), name, type, data) != kErrorSuccess) return def;
    if (data.size() > 4) return def;
    // A value shorter than 4 bytes is taken zero-extended; nothing is read past the data.
    std::uint8_t bytes[4] = {0, 0, 0, 0};
    if (!data.empty()) std::memcpy(bytes, data.data(), data.size());
    const std::uint32_t value =
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<std::int32_t>(value);
}

bool RegistryProfile::WriteIntIn(const RegistryWriteKey& section, const WString& name,
                                 std::int32_t value) const {
    if (!section) return false;
    const std::uint32_t u = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                   static_cast<std::uint8_t>(u >> 16),
                                   static_cast<std::uint8_t>(u >> 24)};
    return m_platform.WriteRegistryValue(section.get(), name, kRegDword, bytes, 4) == kErrorSuccess;
}

WString RegistryProfile::ReadStringIn(const RegistryReadKey& section, const WString& name,
                                      const WString& def) const {
    if (!section) return def;
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> data;
    if (m_platform.ReadRegistryValue(section.get(), name, type, data) != kErrorSuccess) return def;
    // Whole UTF-16 code units only (an odd last byte is dropped), up to the first null;
    // the data need not be null-terminated.
    WString text;
    const size_t units = data.size() / 2;
    text.reserve(units);
    for (size_t i = 0; i < units; ++i) {
        const char16_t c = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}

bool RegistryProfile::WriteStringIn(const RegistryWriteKey& section, const WString& name,
                                    const WString& text) const {
    if (!section) return false;
    // REG_SZ with its terminating null, little-endian code units.
    std::vector<std::uint8_t> bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return m_platform.WriteRegistryValue(section.get(), name, kRegSz, bytes.data(),
                                         static_cast<std::uint32_t>(bytes.size())) == kErrorSuccess;
}

std::int32_t RegistryProfile::ReadInt(const WString& section, const WString& name,
                                      std::int32_t def) const {
    return ReadIntIn(OpenSectionToRead(section), name, def);
}

bool RegistryProfile::WriteInt(const WString& section, const WString& name,
                               std::int32_t value) const {
    return WriteIntIn(OpenSection(section), name, value);
}

WString RegistryProfile::ReadString(const WString& section, const WString& name,
                                    const WString& def) const {
    return ReadStringIn(OpenSectionToRead(section), name, def);
}

long RegistryProfile::DeleteTree(const WString& keyName) const {
    return DeleteTree(keyName, TreeBounds());
}

long RegistryProfile::DeleteTree(const WString& keyName, const TreeBounds& bounds) const {
    // Nothing is created on the way: through a registry link a create would add a key to
    // another program's data. The way down is opened name by name as it is, only to read: a
    // link standing for Software, the company key, the profile key or a key on the way would
    // lead the deletion elsewhere. Only the key to delete is opened with the right to delete.
    if (!m_hasName) return kErrorInvalidName;
    const std::vector<WString> names = ChainTo(keyName);
    RegistryKey above;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        const KeyHandle parent = above ? above.get() : kKeyCurrentUser;
        KeyHandle raw = 0;
        const long opened =
            m_platform.OpenRegistryKeyAsIs(parent, names[i], RegistryAccess::Read, raw);
        if (opened != kErrorSuccess) return opened;
        RegistryKey next(m_platform, raw);
        if (IsLinkAt(parent, names[i], next.get())) return kErrorAccessDenied;
        above = std::move(next);
    }
    KeyHandle raw = 0;
    const long opened =
        m_platform.OpenRegistryKeyAsIs(above.get(), names.back(), RegistryAccess::Delete, raw);
    if (opened != kErrorSuccess) return opened;
    const RegistryKey key(m_platform, raw);
    long keysLeft = bounds.maxKeys;
    return DeleteTreeOf(key.get(), IsLinkAt(above.get(), names.back(), key.get()), bounds.maxDepth,
                        keysLeft);
}

// key was opened as it is, with the right to delete. Subkeys are opened the same way; the depth
// and the count of keys are bounded, so no tree can run the deletion away.
long RegistryProfile::DeleteTreeOf(KeyHandle key, bool isLink, int depthLeft,
                                   long& keysLeft) const {
    if (--keysLeft < 0) return kErrorTreeTooLarge;
    // A link is a key of its own: deleted as it is, never entered.
    if (!isLink) {
        // Always index 0: each deleted subkey moves the next one to the front.
        for (;;) {
            WString child;
            const long enumerated = m_platform.EnumRegistrySubkey(key, 0, child);
            if (enumerated == kErrorNoMoreItems || enumerated == kErrorBadKey) break;
            if (enumerated != kErrorSuccess) return enumerated;
            // A name that is no single key name would open something other than the subkey.
            if (child.empty() || child.size() > kMaxSubkeyName ||
                child.find(u'\\') != WString::npos) {
                return kErrorMoreData;
            }
            if (depthLeft <= 0) return kErrorTreeTooLarge;
            KeyHandle raw = 0;
            const long opened =
                m_platform.OpenRegistryKeyAsIs(key, child, RegistryAccess::Delete, raw);
            // A subkey listed and then not found was not deleted by this deletion.
            if (opened == kErrorFileNotFound) return kErrorAccessDenied;
            if (opened != kErrorSuccess) return opened;
            const RegistryKey subkey(m_platform, raw);
            const long deleted = DeleteTreeOf(subkey.get(), IsLinkAt(key, child, subkey.get()),
                                              depthLeft - 1, keysLeft);
            if (deleted != kErrorSuccess) return deleted;
        }
    }
    return m_platform.DeleteRegistryKey(key);
}

}  // namespace orv
