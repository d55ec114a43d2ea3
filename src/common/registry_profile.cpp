#include "common/registry_profile.h"

#include <cstring>
#include <utility>
#include <vector>

namespace orv {

namespace {

const WString kSoftwareKey = u"software";
// A registry link holds the kernel path of its target in this REG_LINK value.
const WString kLinkValueName = u"SymbolicLinkValue";

// Key names can be up to 255 characters; the enumeration accepts no longer name than this.
constexpr size_t kMaxSubkeyName = 260;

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

}  // namespace

RegistryProfile::RegistryProfile(RegistryServices& platform, WString companyName,
                                 WString applicationName)
    : m_platform(platform),
      m_companyName(std::move(companyName)),
      m_applicationName(std::move(applicationName)) {}

RegistryKey RegistryProfile::OpenProfileKey() const {
    // "software" is the user's own key and is opened as the system has it. Below it every key is
    // opened or created one name at a time without following a link, so that no write can leave
    // the profile. The company key is not the program's: a link there is left alone and the
    // profile cannot be opened. A link at the profile key stands at the profile's own place and
    // is replaced by a real key. The intermediate keys are closed again as soon as the next one
    // is open.
    KeyHandle raw = 0;
    if (m_platform.OpenRegistryKey(kKeyCurrentUser, kSoftwareKey, raw) != kErrorSuccess) {
        return {};
    }
    const RegistryKey software(m_platform, raw);
    const RegistryKey company = CreateRealKey(software, m_companyName, AtALink::Refuse);
    return CreateRealKey(company, m_applicationName, AtALink::Replace);
}

RegistryKey RegistryProfile::OpenSection(const WString& section) const {
    return CreateRealPath(OpenProfileKey(), section);
}

RegistryKey RegistryProfile::OpenSectionToRead(const WString& section) const {
    // The whole chain in one open: nothing on the way is created, and a missing key anywhere
    // fails the open.
    WString path = kSoftwareKey + u"\\" + m_companyName + u"\\" + m_applicationName;
    if (!section.empty()) {
        path += u"\\";
        path += section;
    }
    KeyHandle raw = 0;
    if (m_platform.OpenRegistryKey(kKeyCurrentUser, path, raw) != kErrorSuccess) return {};
    return RegistryKey(m_platform, raw);
}

long RegistryProfile::ProbeProfileKey() const {
    // Opened name by name, none followed: a link at the profile key is found as the link, and a
    // link at the company key, behind which the profile would lie elsewhere, is found too.
    KeyHandle raw = 0;
    const long software = m_platform.OpenRegistryKey(kKeyCurrentUser, kSoftwareKey, raw);
    if (software != kErrorSuccess) return software;
    const RegistryKey softwareKey(m_platform, raw);
    raw = 0;
    const long company =
        m_platform.OpenRegistryKeyUnfollowed(softwareKey.get(), m_companyName, raw);
    if (company != kErrorSuccess) return company;
    const RegistryKey companyKey(m_platform, raw);
    if (IsLink(companyKey.get())) return kErrorSuccess;
    raw = 0;
    const long profile =
        m_platform.OpenRegistryKeyUnfollowed(companyKey.get(), m_applicationName, raw);
    if (profile == kErrorSuccess) m_platform.CloseRegistryKey(raw);
    return profile;
}

RegistryKey RegistryProfile::OpenSubkeyToRead(const RegistryKey& parent,
                                              const WString& name) const {
    if (!parent) return {};
    KeyHandle raw = 0;
    if (m_platform.OpenRegistryKey(parent.get(), name, raw) != kErrorSuccess) return {};
    return RegistryKey(m_platform, raw);
}

RegistryKey RegistryProfile::CreateSubkey(const RegistryKey& parent, const WString& name) const {
    return CreateRealPath(parent, name);
}

RegistryKey RegistryProfile::CreateRealPath(const RegistryKey& parent, const WString& path) const {
    if (!parent) return {};
    const std::vector<WString> names = KeyNames(path);
    // The empty path: the parent itself, in a handle of its own.
    if (names.empty()) return CreateRealKey(parent, WString(), AtALink::Refuse);
    RegistryKey key;
    const RegistryKey* above = &parent;
    for (const WString& name : names) {
        RegistryKey next = CreateRealKey(*above, name, AtALink::Replace);
        if (!next) return {};
        key = std::move(next);
        above = &key;
    }
    return key;
}

RegistryKey RegistryProfile::CreateRealKey(const RegistryKey& parent, const WString& name,
                                           AtALink atALink) const {
    if (!parent) return {};
    // A second round only when the link was removed: a link planted again at once is left.
    for (int round = 0; round < 2; ++round) {
        KeyHandle raw = 0;
        if (m_platform.CreateRegistryKey(parent.get(), name, raw) != kErrorSuccess) return {};
        RegistryKey key(m_platform, raw);
        if (!IsLink(key.get())) return key;
        key.reset();
        if (atALink == AtALink::Refuse || name.empty() || !RemoveLink(parent, name)) return {};
    }
    return {};
}

bool RegistryProfile::RemoveLink(const RegistryKey& parent, const WString& name) const {
    // Opened again with the access to delete, as it is; deleted through its own handle, so the
    // link goes alone and its target is never touched. A key that is no longer a link when it is
    // opened again is left to the next create.
    KeyHandle raw = 0;
    if (m_platform.OpenRegistryKeyUnfollowed(parent.get(), name, raw) != kErrorSuccess) {
        return false;
    }
    const RegistryKey link(m_platform, raw);
    if (!IsLink(link.get())) return true;
    return m_platform.DeleteRegistryKey(link.get(), WString()) == kErrorSuccess;
}

long RegistryProfile::EnumSubkeyIn(const RegistryKey& parent, std::uint32_t index,
                                   WString& name) const {
    if (!parent) return kErrorFileNotFound;
    return m_platform.EnumRegistrySubkey(parent.get(), index, name);
}

std::int32_t RegistryProfile::ReadIntIn(const RegistryKey& section, const WString& name,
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

bool RegistryProfile::WriteIntIn(const RegistryKey& section, const WString& name,
                                 std::int32_t value) const {
    if (!section) return false;
    const std::uint32_t u = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                   static_cast<std::uint8_t>(u >> 16),
                                   static_cast<std::uint8_t>(u >> 24)};
    return m_platform.WriteRegistryValue(section.get(), name, kRegDword, bytes, 4) == kErrorSuccess;
}

WString RegistryProfile::ReadStringIn(const RegistryKey& section, const WString& name,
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

bool RegistryProfile::WriteStringIn(const RegistryKey& section, const WString& name,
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
    // another program's data. The way down is opened again name by name, none of them followed: a
    // link standing for the company key, the profile key or a key on the way would lead the
    // deletion elsewhere.
    std::vector<WString> names = {m_companyName, m_applicationName};
    for (WString& name : KeyNames(keyName)) names.push_back(std::move(name));
    KeyHandle raw = 0;
    const long software = m_platform.OpenRegistryKey(kKeyCurrentUser, kSoftwareKey, raw);
    if (software != kErrorSuccess) return software;
    RegistryKey key(m_platform, raw);
    for (size_t i = 0; i < names.size(); ++i) {
        raw = 0;
        const long opened = m_platform.OpenRegistryKeyUnfollowed(key.get(), names[i], raw);
        if (opened != kErrorSuccess) return opened;
        key = RegistryKey(m_platform, raw);
        // An open relative to a link's handle would lead to its target.
        if (i + 1 < names.size() && IsLink(key.get())) return kErrorAccessDenied;
    }
    long keysLeft = bounds.maxKeys;
    return DeleteTreeOf(key.get(), bounds.maxDepth, keysLeft);
}

bool RegistryProfile::IsLink(KeyHandle key) const {
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> data;
    return m_platform.ReadRegistryValue(key, kLinkValueName, type, data) == kErrorSuccess &&
           type == kRegLink;
}

// key was opened unfollowed, so a link is the link itself. Subkeys are opened the same way;
// the depth and the count of keys are bounded, so no tree can run the deletion away.
long RegistryProfile::DeleteTreeOf(KeyHandle key, int depthLeft, long& keysLeft) const {
    if (--keysLeft < 0) return kErrorTreeTooLarge;
    // A link is a key of its own: deleted as it is, never entered.
    if (!IsLink(key)) {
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
            const long opened = m_platform.OpenRegistryKeyUnfollowed(key, child, raw);
            if (opened != kErrorSuccess) return opened;
            const RegistryKey subkey(m_platform, raw);
            const long deleted = DeleteTreeOf(subkey.get(), depthLeft - 1, keysLeft);
            if (deleted != kErrorSuccess) return deleted;
        }
    }
    return m_platform.DeleteRegistryKey(key, WString());
}

}  // namespace orv
