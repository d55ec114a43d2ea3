#include "fake/fake_registry.h"

#include <algorithm>

#include "common/text.h"
#include "fake/fake_clock.h"

namespace orv {

namespace {

char16_t LowerAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

WString Folded(const WString& name) {
    WString out(name);
    std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
    return out;
}

// Splits "a\\b\\c" into its segments; empty segments (doubled or trailing backslashes) are
// dropped, as the registry treats them.
std::vector<WString> Segments(const WString& path) {
    std::vector<WString> parts;
    WString current;
    for (char16_t c : path) {
        if (c == u'\\') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

const WString kLinkValueName = u"SymbolicLinkValue";

// The rest of a kernel path below the root's; false when it names another root.
bool PathBelow(const WString& kernelPath, const WString& root, WString& rest) {
    const size_t prefix = root.size();
    if (kernelPath.size() < prefix || Folded(kernelPath.substr(0, prefix)) != Folded(root)) {
        return false;
    }
    if (kernelPath.size() > prefix && kernelPath[prefix] != u'\\') return false;
    rest = kernelPath.substr(prefix);
    return true;
}

}  // namespace

WString FakeKernelPathOf(const WString& path) {
    return path.empty() ? kFakeUserKernelPath : kFakeUserKernelPath + u"\\" + path;
}

WString FakeMachineKernelPathOf(const WString& path) {
    return path.empty() ? kFakeMachineKernelPath : kFakeMachineKernelPath + u"\\" + path;
}

FakeRegistry::FakeRegistry()
    : m_root(std::make_shared<Node>()), m_machine(std::make_shared<Node>()) {
    m_root->name = u"HKEY_CURRENT_USER";
    m_machine->name = u"HKEY_LOCAL_MACHINE";
    // Every user profile has it; the program opens it without creating it.
    createKey(u"Software");
    createMachineKey(u"Software");
}

std::shared_ptr<FakeRegistry::Node> FakeRegistry::nodeOf(KeyHandle key) const {
    if (key == kKeyCurrentUser) return m_root;
    const auto it = m_handles.find(key);
    return it == m_handles.end() ? nullptr : it->second.node;
}

KeyHandle FakeRegistry::newHandle(std::shared_ptr<Node> node, unsigned rights) {
    const KeyHandle h = m_nextHandle;
    m_nextHandle += 4;
    m_handles.emplace(h, OpenKey{std::move(node), rights});
    return h;
}

bool FakeRegistry::hasRight(KeyHandle key, unsigned right) const {
    if (key == kKeyCurrentUser) return right != kFakeRightDelete;
    const auto it = m_handles.find(key);
    return it != m_handles.end() && (it->second.rights & right) == right;
}

std::uint64_t FakeRegistry::stampNow() const {
    const std::uint64_t ms = m_clock != nullptr ? m_clock->now() : 0;
    const std::uint64_t time = kFakeBootFileTime + ms * 10000;
    return time - time % kFakeStampTick;
}

void FakeRegistry::failNth(FakeRegOp op, int nth, long code) {
    if (nth > 0) m_injected.push_back(InjectedFailure{op, nth, code});
}

bool FakeRegistry::injectedFailure(FakeRegOp op, long& code) {
    bool due = false;
    for (auto it = m_injected.begin(); it != m_injected.end();) {
        if (it->op == op && --it->remaining == 0) {
            if (!due) code = it->code;
            due = true;
            it = m_injected.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

std::shared_ptr<FakeRegistry::Node> FakeRegistry::newChild(Node& parent, const WString& name) {
    auto child = std::make_shared<Node>();
    child->name = name;
    child->parent = &parent;
    touch(*child);
    touch(parent);
    return parent.subkeys.emplace(Folded(name), std::move(child)).first->second;
}

// The key a link leads to, read from its value at the moment of the lookup as the window system
// does; links on the target's path are followed, each link counting one hop. A create makes the
// target, and the keys on the way to it, when they are missing.
long FakeRegistry::linkTarget(const Node& link, bool create, int& hops,
                              std::shared_ptr<Node>& out) {
    out = nullptr;
    if (++hops > kFakeMaxLinkHops) return kFakeErrorLinkLoop;
    const FakeRegValue* target = nullptr;
    for (const auto& [valueName, v] : link.values) {
        if (Folded(valueName) == Folded(kLinkValueName) && v.type == kRegLink) target = &v;
    }
    if (target == nullptr) return kErrorFileNotFound;
    WString kernelPath;
    for (size_t i = 0; i + 1 < target->bytes.size(); i += 2) {
        kernelPath.push_back(static_cast<char16_t>(target->bytes[i] | (target->bytes[i + 1] << 8)));
    }
    WString rest;
    if (PathBelow(kernelPath, kFakeUserKernelPath, rest)) {
        return lookup(m_root, rest, create, Last::Follow, hops, out);
    }
    if (PathBelow(kernelPath, kFakeMachineKernelPath, rest)) {
        return lookup(m_machine, rest, create, Last::Follow, hops, out);
    }
    return kErrorFileNotFound;
}

// Replaces a link by the key it leads to, as long as links lead to links.
long FakeRegistry::follow(std::shared_ptr<Node>& node, bool create, int& hops) {
    while (node->isLink) {
        std::shared_ptr<Node> target;
        const long found = linkTarget(*node, create, hops, target);
        if (found != kErrorSuccess) return found;
        node = std::move(target);
        if (node->isProtected) return kErrorAccessDenied;
    }
    return kErrorSuccess;
}

// Walks subkey from a key: a link on the way leads on from its target; the last key is followed
// too unless last is AsIs. With create, missing keys are made (below a link's target).
long FakeRegistry::lookup(std::shared_ptr<Node> from, const WString& subkey, bool create, Last last,
                          int& hops, std::shared_ptr<Node>& out) {
    out = nullptr;
    std::shared_ptr<Node> node = std::move(from);
    for (const WString& part : Segments(subkey)) {
        const long followed = follow(node, create, hops);
        if (followed != kErrorSuccess) return followed;
        auto it = node->subkeys.find(Folded(part));
        if (it == node->subkeys.end()) {
            if (!create) return kErrorFileNotFound;
            // Checked against the security of the key it is created in.
            if (node->isProtected || (node->deniedRights & kFakeRightWrite) != 0) {
                return kErrorAccessDenied;
            }
            node = newChild(*node, part);
            continue;
        }
        node = it->second;
        if (node->isProtected) return kErrorAccessDenied;
    }
    if (last == Last::Follow) {
        const long followed = follow(node, create, hops);
        if (followed != kErrorSuccess) return followed;
    }
    out = std::move(node);
    return kErrorSuccess;
}

long FakeRegistry::walk(KeyHandle parent, const WString& subkey, bool create, Last last,
                        unsigned rights, KeyHandle& out) {
    out = 0;
    if (m_failOpens != 0) return m_failOpens;
    std::shared_ptr<Node> node = nodeOf(parent);
    if (!node) return kFakeErrorInvalidHandle;
    if (node->deleted) return kFakeErrorKeyDeleted;
    int hops = 0;
    std::shared_ptr<Node> found;
    const long result = lookup(std::move(node), subkey, create, last, hops, found);
    if (result != kErrorSuccess) return result;
    // The rights asked for, against the key's security.
    if ((found->deniedRights & rights) != 0) return kErrorAccessDenied;
    out = newHandle(std::move(found), rights);
    return kErrorSuccess;
}

long FakeRegistry::Open(KeyHandle parent, const WString& subkey, KeyHandle& out) {
    return walk(parent, subkey, false, Last::Follow, kFakeRightRead, out);
}

long FakeRegistry::OpenAsIs(KeyHandle parent, const WString& subkey, RegistryAccess access,
                            KeyHandle& out) {
    unsigned rights = kFakeRightRead;
    if (access == RegistryAccess::Write) rights |= kFakeRightWrite;
    if (access == RegistryAccess::Delete) rights |= kFakeRightDelete;
    if (access == RegistryAccess::Rename) rights |= kFakeRightWrite | kFakeRightDelete;
    return walk(parent, subkey, false, Last::AsIs, rights, out);
}

long FakeRegistry::Create(KeyHandle parent, const WString& subkey, KeyHandle& out) {
    long injected = 0;
    if (injectedFailure(FakeRegOp::Create, injected)) {
        out = 0;
        return injected;
    }
    return walk(parent, subkey, true, Last::Follow, kFakeRightRead | kFakeRightWrite, out);
}

long FakeRegistry::QueryInfo(KeyHandle key, RegistryKeyInfo& info) {
    const std::shared_ptr<Node> node = nodeOf(key);
    if (!node) return kFakeErrorInvalidHandle;
    if (node->deleted) return kFakeErrorKeyDeleted;
    if (!hasRight(key, kFakeRightRead)) return kErrorAccessDenied;
    info.subkeys = static_cast<std::uint32_t>(node->subkeys.size());
    info.values = static_cast<std::uint32_t>(node->values.size());
    info.lastWriteTime = node->writeStamp;
    return kErrorSuccess;
}

void FakeRegistry::Close(KeyHandle key) {
    if (key == kKeyCurrentUser) return;  // predefined keys need no close
    if (m_handles.erase(key) == 0) ++m_badCloses;
}

long FakeRegistry::Read(KeyHandle key, const WString& name, std::uint32_t& type,
                        std::vector<std::uint8_t>& data) {
    const std::shared_ptr<Node> node = nodeOf(key);
    if (!node) return kFakeErrorInvalidHandle;
    if (node->deleted) return kFakeErrorKeyDeleted;
    if (!hasRight(key, kFakeRightRead)) return kErrorAccessDenied;
    const WString folded = Folded(name);
    for (const auto& [valueName, v] : node->values) {
        if (Folded(valueName) == folded) {
            type = v.type;
            data = v.bytes;
            return kErrorSuccess;
        }
    }
    return kErrorFileNotFound;
}

long FakeRegistry::Write(KeyHandle key, const WString& name, std::uint32_t type,
                         const std::uint8_t* data, std::uint32_t size) {
    const std::shared_ptr<Node> node = nodeOf(key);
    if (!node) return kFakeErrorInvalidHandle;
    if (node->deleted) return kFakeErrorKeyDeleted;
    if (!hasRight(key, kFakeRightWrite)) return kErrorAccessDenied;
    long injected = 0;
    if (injectedFailure(FakeRegOp::Write, injected)) return injected;
    touch(*node);
    FakeRegValue v{type, std::vector<std::uint8_t>(data, data + size)};
    const WString folded = Folded(name);
    for (auto& [valueName, existing] : node->values) {
        if (Folded(valueName) == folded) {
            existing = std::move(v);
            return kErrorSuccess;
        }
    }
    node->values.emplace_back(name, std::move(v));
    return kErrorSuccess;
}

long FakeRegistry::EnumSubkey(KeyHandle key, std::uint32_t index, WString& name) {
    const std::shared_ptr<Node> node = nodeOf(key);
    if (!node) return kFakeErrorInvalidHandle;
    if (node->deleted) return kFakeErrorKeyDeleted;
    if (index >= node->subkeys.size()) return kErrorNoMoreItems;
    auto it = node->subkeys.begin();
    std::advance(it, index);
    name = it->second->name;
    return kErrorSuccess;
}

long FakeRegistry::Delete(KeyHandle key) {
    std::shared_ptr<Node> node = nodeOf(key);
    if (!node) return kFakeErrorInvalidHandle;
    if (node->deleted) return kFakeErrorKeyDeleted;
    // The handle's own key, link or not, through a handle with the right to delete.
    if (!hasRight(key, kFakeRightDelete)) return kErrorAccessDenied;
    if (node == m_root || node == m_machine || node->isProtected) return kErrorAccessDenied;
    // Only a key without subkeys can be deleted; its values go with it.
    if (!node->subkeys.empty()) return kErrorAccessDenied;
    long injected = 0;
    if (injectedFailure(FakeRegOp::Delete, injected)) return injected;
    node->deleted = true;
    Node* parent = node->parent;
    node->parent = nullptr;
    parent->subkeys.erase(Folded(node->name));
    touch(*parent);
    return kErrorSuccess;
}

WString FakeRegistry::kernelPathOf(const Node& node) const {
    if (&node == m_root.get()) return kFakeUserKernelPath;
    if (&node == m_machine.get()) return kFakeMachineKernelPath;
    return kernelPathOf(*node.parent) + u"\\" + node.name;
}

long FakeRegistry::QueryName(KeyHandle key, WString& fullName) {
    // The predefined root is no handle of the kernel's.
    if (key == kKeyCurrentUser) return kFakeErrorInvalidHandle;
    const std::shared_ptr<Node> node = nodeOf(key);
    if (!node) return kFakeErrorInvalidHandle;
    if (node->deleted) return kFakeErrorKeyDeleted;
    if (!hasRight(key, kFakeRightRead)) return kErrorAccessDenied;
    fullName = kernelPathOf(*node);
    return kErrorSuccess;
}

bool FakeRegistry::treeRefusesDelete(const Node& node) {
    if (node.isProtected || (node.deniedRights & kFakeRightDelete) != 0) return true;
    if (node.isLink) return false;
    for (const auto& entry : node.subkeys) {
        if (treeRefusesDelete(*entry.second)) return true;
    }
    return false;
}

long FakeRegistry::Rename(KeyHandle key, const WString& newName) {
    std::shared_ptr<Node> node = nodeOf(key);
    if (!node) return kFakeErrorInvalidHandle;
    if (node->deleted) return kFakeErrorKeyDeleted;
    if (newName.empty() || newName.find(u'\\') != WString::npos) return kErrorInvalidParameter;
    // KEY_WRITE on the handle; the key is opened as it is, so a link is renamed, not its target.
    if (!hasRight(key, kFakeRightWrite)) return kErrorAccessDenied;
    if (node == m_root || node == m_machine) return kErrorAccessDenied;
    Node* parent = node->parent;
    // KEY_CREATE_SUB_KEY on the parent, DELETE on the whole tree, and a name not taken (its own
    // included, in any case).
    if (parent->isProtected || (parent->deniedRights & kFakeRightWrite) != 0) {
        return kErrorAccessDenied;
    }
    if (!m_renameWithoutTreeCheck && treeRefusesDelete(*node)) return kErrorAccessDenied;
    if (parent->subkeys.count(Folded(newName)) != 0) return kErrorAccessDenied;
    long injected = 0;
    if (injectedFailure(FakeRegOp::Rename, injected)) return injected;
    parent->subkeys.erase(Folded(node->name));
    node->name = newName;
    parent->subkeys.emplace(Folded(newName), node);
    touch(*node);
    touch(*parent);
    return kErrorSuccess;
}

std::shared_ptr<FakeRegistry::Node> FakeRegistry::find(const WString& path) const {
    return findIn(m_root, path);
}

std::shared_ptr<FakeRegistry::Node> FakeRegistry::findIn(std::shared_ptr<Node> node,
                                                         const WString& path) {
    for (const WString& part : Segments(path)) {
        const auto it = node->subkeys.find(Folded(part));
        if (it == node->subkeys.end()) return nullptr;
        node = it->second;
    }
    return node;
}

std::shared_ptr<FakeRegistry::Node> FakeRegistry::findOrCreate(const WString& path) {
    return findOrCreateIn(m_root, path);
}

std::shared_ptr<FakeRegistry::Node> FakeRegistry::findOrCreateIn(std::shared_ptr<Node> node,
                                                                 const WString& path) {
    for (const WString& part : Segments(path)) {
        const auto it = node->subkeys.find(Folded(part));
        node = it == node->subkeys.end() ? newChild(*node, part) : it->second;
    }
    return node;
}

bool FakeRegistry::keyExists(const WString& path) const {
    return find(path) != nullptr;
}

bool FakeRegistry::machineKeyExists(const WString& path) const {
    return findIn(m_machine, path) != nullptr;
}

bool FakeRegistry::isLink(const WString& path) const {
    const std::shared_ptr<Node> node = find(path);
    return node && node->isLink;
}

std::optional<FakeRegValue> FakeRegistry::value(const WString& path, const WString& name) const {
    const std::shared_ptr<Node> node = find(path);
    if (!node) return std::nullopt;
    const WString folded = Folded(name);
    for (const auto& [valueName, v] : node->values) {
        if (Folded(valueName) == folded) return v;
    }
    return std::nullopt;
}

std::optional<std::int32_t> FakeRegistry::dword(const WString& path, const WString& name) const {
    const std::optional<FakeRegValue> v = value(path, name);
    if (!v || v->type != kRegDword || v->bytes.size() != 4) return std::nullopt;
    const std::uint32_t u = static_cast<std::uint32_t>(v->bytes[0]) |
                            (static_cast<std::uint32_t>(v->bytes[1]) << 8) |
                            (static_cast<std::uint32_t>(v->bytes[2]) << 16) |
                            (static_cast<std::uint32_t>(v->bytes[3]) << 24);
    return static_cast<std::int32_t>(u);
}

std::vector<WString> FakeRegistry::subkeyNames(const WString& path) const {
    std::vector<WString> names;
    const std::shared_ptr<Node> node = find(path);
    if (!node) return names;
    for (const auto& entry : node->subkeys) names.push_back(entry.second->name);
    return names;
}

std::vector<WString> FakeRegistry::valueNames(const WString& path) const {
    std::vector<WString> names;
    const std::shared_ptr<Node> node = find(path);
    if (!node) return names;
    for (const auto& entry : node->values) names.push_back(entry.first);
    return names;
}

void FakeRegistry::setValue(const WString& path, const WString& name, std::uint32_t type,
                            std::vector<std::uint8_t> bytes) {
    std::shared_ptr<Node> node = findOrCreate(path);
    touch(*node);
    const WString folded = Folded(name);
    for (auto& [valueName, existing] : node->values) {
        if (Folded(valueName) == folded) {
            existing = FakeRegValue{type, std::move(bytes)};
            return;
        }
    }
    node->values.emplace_back(name, FakeRegValue{type, std::move(bytes)});
}

void FakeRegistry::setDword(const WString& path, const WString& name, std::int32_t value) {
    const std::uint32_t u = static_cast<std::uint32_t>(value);
    setValue(path, name, kRegDword,
             {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
              static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)});
}

void FakeRegistry::setString(const WString& path, const WString& name, const WString& text) {
    std::vector<std::uint8_t> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    setValue(path, name, kRegSz, std::move(bytes));
}

void FakeRegistry::createKey(const WString& path) {
    findOrCreate(path);
}

void FakeRegistry::createMachineKey(const WString& path) {
    findOrCreateIn(m_machine, path);
}

void FakeRegistry::setMachineDword(const WString& path, const WString& name, std::int32_t value) {
    const std::uint32_t u = static_cast<std::uint32_t>(value);
    const std::shared_ptr<Node> node = findOrCreateIn(m_machine, path);
    touch(*node);
    node->values.emplace_back(
        name,
        FakeRegValue{kRegDword,
                     {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                      static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)}});
}

void FakeRegistry::createLink(const WString& path, const WString& targetKernelPath) {
    std::shared_ptr<Node> node = findOrCreate(path);
    node->isLink = true;
    // The kernel path without a terminating null, as links are written.
    std::vector<std::uint8_t> bytes;
    for (char16_t c : targetKernelPath) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    setValue(path, kLinkValueName, kRegLink, std::move(bytes));
}

void FakeRegistry::protect(const WString& path) {
    findOrCreate(path)->isProtected = true;
}

void FakeRegistry::denyRights(const WString& path, unsigned rights) {
    findOrCreate(path)->deniedRights |= rights;
}

void FakeRegistry::createLinkWithoutTarget(const WString& path) {
    findOrCreate(path)->isLink = true;
}

WString FakeRegistry::pathOf(const Node& node) {
    if (node.parent == nullptr) return node.deleted ? node.name + u" (deleted)" : WString();
    const WString above = pathOf(*node.parent);
    return above.empty() ? node.name : above + u"\\" + node.name;
}

std::vector<WString> FakeRegistry::openHandlePaths() const {
    std::vector<WString> paths;
    for (const auto& entry : m_handles) paths.push_back(pathOf(*entry.second.node));
    return paths;
}

void FakeRegistry::describe(const Node& node, const WString& path, const WString& skip,
                            std::string& out) const {
    if (!skip.empty() && Folded(path) == Folded(skip)) return;
    out += Utf8FromWide(path.empty() ? WString(u"(root)") : path);
    if (node.isLink) out += " (link)";
    if (node.isProtected) out += " (protected)";
    for (const auto& [name, v] : node.values) {
        out += " [" + Utf8FromWide(name) + " type " + std::to_string(v.type) + ":";
        for (std::uint8_t b : v.bytes) out += " " + std::to_string(b);
        out += "]";
    }
    out += "\n";
    for (const auto& entry : node.subkeys) {
        const Node& child = *entry.second;
        describe(child, path.empty() ? child.name : path + u"\\" + child.name, skip, out);
    }
}

std::string FakeRegistry::describeTree(const WString& path, const WString& skip) const {
    std::string out;
    const std::shared_ptr<Node> node = find(path);
    if (node) describe(*node, path, skip, out);
    return out;
}

std::string FakeRegistry::describeMachineTree() const {
    std::string out;
    describe(*m_machine, WString(), WString(), out);
    return out;
}

}  // namespace orv
