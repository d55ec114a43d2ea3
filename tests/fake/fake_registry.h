// An in-memory registry below HKEY_CURRENT_USER. Key and value names are matched ignoring
// letter case, as the real registry does, but are kept and enumerated as first written.
// Subkeys enumerate in case-insensitive alphabetical order.
//
// Registry links behave as the window system has them: a link is a key of its own, listed under
// its parent, whose REG_LINK value "SymbolicLinkValue" holds the kernel path of its target
// (kFakeUserKernelPath for HKEY_CURRENT_USER, kFakeMachineKernelPath for HKEY_LOCAL_MACHINE,
// whose tree the fake holds too, writable as for an elevated program). A path through a link
// leads on from the target, and so does a path from a link's own handle. The last name of a path
// is followed by every call except the open as it is (RegOpenKeyExW with REG_OPTION_OPEN_LINK,
// the one call that documents the option). A create follows links as RegCreateKeyExW does, and
// creates a missing target. A link that leads nowhere (no target value, a missing target,
// another root) is not found by an open that follows it; more than kFakeMaxLinkHops links in one
// lookup fail like a loop. A real key may hold a REG_LINK value of that name: it stays a real key.
//
// Access is checked as the window system checks it. An open asks for rights (read, write,
// delete), granted when the key's security allows them; a value is read or written and a key
// deleted only through a handle opened with that right; but a subkey is created whenever the
// security of the key it is created in allows it, whatever the access of the handle it is
// created through.
//
// A key is renamed through its own handle, as RegRenameKey does with no subkey name: the handle
// needs KEY_WRITE, the parent must let subkeys be created in it, every key of the renamed tree
// must allow DELETE (a link counts alone, it is not entered), and no key of the new name may
// exist ("RegRenameKey function", Microsoft Learn, Remarks). A refusal answers ERROR_ACCESS_DENIED
// and a name with a backslash ERROR_INVALID_PARAMETER, as Wine 8 answers here. Wine 8 itself
// renames a tree whatever its keys' security says; renameWithoutTreeCheck plays that.
//
// A key tells its full name as the kernel has it (NtQueryKey with KeyNameInformation): the
// kernel path of its own place in the tree, so a link opened as it is names itself and a key
// reached through a link names the target. The predefined root has no name to tell.
//
// Every key has a last-write stamp, a FILETIME of the system time at its last change. The system
// time moves in clock ticks, not continuously: the registry stamps with the time of the last
// tick, so every change within one tick gets the same stamp. The tick is kFakeStampTick, 15.625
// ms, the usual interval of the clock interrupt ("typically in the range of 10 milliseconds to 16
// milliseconds", GetTickCount, Microsoft Learn; the 100-ns units added at each interrupt are
// KeQueryTimeIncrement's). The time is the fake desktop's clock (takeTimeFrom); a registry
// without a clock stands at one moment, and all its stamps are equal.
//
// Tests inspect and plant the tree with paths relative to HKEY_CURRENT_USER, segments joined by
// a backslash ("Software\\Pelmark\\Orvandel\\Checkbox"). Those paths are taken literally:
// a link is a key of its own there and is never followed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace orv {

class FakeClock;

// ERROR_KEY_DELETED: an operation on a handle whose key was deleted meanwhile.
constexpr long kFakeErrorKeyDeleted = 1018;
// ERROR_INVALID_HANDLE: a handle that is not open.
constexpr long kFakeErrorInvalidHandle = 6;
// ERROR_INVALID_PARAMETER: what a lookup through too many links (a loop) gives under Wine.
constexpr long kFakeErrorLinkLoop = 87;
constexpr int kFakeMaxLinkHops = 16;
// The system time's clock tick in 100-ns units (15.625 ms), and the FILETIME of the fake
// desktop's clock at 0 (2026-01-01 00:00 UTC).
constexpr std::uint64_t kFakeStampTick = 156250;
constexpr std::uint64_t kFakeBootFileTime = 134116992000000000ull;

// The operations a scene can make fail one at a time (failNth).
enum class FakeRegOp { Create, Write, Rename, Delete };

// Rights that a key's security can refuse: reading (values and subkeys), writing (setting values
// and creating subkeys) and deleting the key itself.
enum : unsigned {
    kFakeRightRead = 1,
    kFakeRightWrite = 2,
    kFakeRightDelete = 4,
};

// The kernel path of HKEY_CURRENT_USER: \Registry\User\ and the user's SID.
inline const WString kFakeUserKernelPath =
    u"\\Registry\\User\\S-1-5-21-2184763071-3471202936-1903448751-1001";
// The kernel path of a key of HKEY_CURRENT_USER, for the target of a link.
WString FakeKernelPathOf(const WString& path);
inline const WString kFakeMachineKernelPath = u"\\Registry\\Machine";
// The kernel path of a key of HKEY_LOCAL_MACHINE.
WString FakeMachineKernelPathOf(const WString& path);

struct FakeRegValue {
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> bytes;
};

class FakeRegistry {
  public:
    FakeRegistry();

    // ---- The operations behind the platform seam -----------------------------------------
    long Open(KeyHandle parent, const WString& subkey, KeyHandle& out);
    long OpenAsIs(KeyHandle parent, const WString& subkey, RegistryAccess access, KeyHandle& out);
    long Create(KeyHandle parent, const WString& subkey, KeyHandle& out);
    void Close(KeyHandle key);
    long QueryInfo(KeyHandle key, RegistryKeyInfo& info);
    long Read(KeyHandle key, const WString& name, std::uint32_t& type,
              std::vector<std::uint8_t>& data);
    long Write(KeyHandle key, const WString& name, std::uint32_t type, const std::uint8_t* data,
               std::uint32_t size);
    long EnumSubkey(KeyHandle key, std::uint32_t index, WString& name);
    long Delete(KeyHandle key);
    long QueryName(KeyHandle key, WString& fullName);
    long Rename(KeyHandle key, const WString& newName);

    // ---- Inspection by tests ---------------------------------------------------------------
    bool keyExists(const WString& path) const;
    bool isLink(const WString& path) const;
    std::optional<FakeRegValue> value(const WString& path, const WString& name) const;
    // The value as a 4-byte REG_DWORD; empty when missing or of another type or size.
    std::optional<std::int32_t> dword(const WString& path, const WString& name) const;
    // Names as written, in enumeration order; empty when the key is missing.
    std::vector<WString> subkeyNames(const WString& path) const;
    std::vector<WString> valueNames(const WString& path) const;
    // Every key of the subtree at path with its values, one line each in enumeration order, links
    // marked; the subtree at skip (if any) left out. For comparing a tree before and after.
    std::string describeTree(const WString& path, const WString& skip = WString()) const;
    // HKEY_LOCAL_MACHINE: whether a key exists, and the whole tree described.
    bool machineKeyExists(const WString& path) const;
    std::string describeMachineTree() const;

    // ---- Planting by tests (keys on the path are created) ---------------------------------
    void setValue(const WString& path, const WString& name, std::uint32_t type,
                  std::vector<std::uint8_t> bytes);
    void setDword(const WString& path, const WString& name, std::int32_t value);
    // REG_SZ with its terminating null.
    void setString(const WString& path, const WString& name, const WString& text);
    void createKey(const WString& path);
    void createMachineKey(const WString& path);
    void setMachineDword(const WString& path, const WString& name, std::int32_t value);
    // A link at path to the key with that kernel path (FakeKernelPathOf, or any other text).
    void createLink(const WString& path, const WString& targetKernelPath);
    // Opening, creating or deleting this key (not its parent) fails with access denied.
    void protect(const WString& path);
    // The key's security refuses these rights (kFakeRight...) to the user; the key is created
    // when missing.
    void denyRights(const WString& path, unsigned rights);
    // A link that names no target: made with the link option, its "SymbolicLinkValue" never set.
    void createLinkWithoutTarget(const WString& path);
    // While set, every open and create fails with this code (0: no failure).
    void failOpensWith(long code) { m_failOpens = code; }
    // The nth call of op from now (1: the next one) fails with code and changes nothing; each
    // armed failure counts on its own and fails once.
    void failNth(FakeRegOp op, int nth, long code);
    // Renames skip the check of DELETE on every key of the tree, as Wine 8 does.
    void renameWithoutTreeCheck(bool skip) { m_renameWithoutTreeCheck = skip; }
    // Last-write stamps come from this clock's time from now on.
    void takeTimeFrom(const FakeClock* clock) { m_clock = clock; }

    // ---- Bookkeeping of handles -------------------------------------------------------------
    int openHandleCount() const { return static_cast<int>(m_handles.size()); }
    // Closes of a handle that was not open (double close, made-up value).
    int badCloseCount() const { return m_badCloses; }
    // Paths of the keys still open, for failure messages.
    std::vector<WString> openHandlePaths() const;
    // The handle most recently opened or created.
    KeyHandle lastHandle() const { return m_nextHandle - 4; }

  private:
    struct Node {
        WString name;
        Node* parent = nullptr;
        bool isProtected = false;
        unsigned deniedRights = 0;
        std::uint64_t writeStamp = 0;
        bool isLink = false;
        bool deleted = false;
        std::map<WString, std::shared_ptr<Node>> subkeys;      // by lower-case name
        std::vector<std::pair<WString, FakeRegValue>> values;  // in order of first write
    };
    struct OpenKey {
        std::shared_ptr<Node> node;
        unsigned rights = kFakeRightRead;  // kFakeRight...
    };
    enum class Last { Follow, AsIs };

    std::shared_ptr<Node> nodeOf(KeyHandle key) const;
    bool hasRight(KeyHandle key, unsigned right) const;
    // The time of the last clock tick, as the registry stamps a change.
    std::uint64_t stampNow() const;
    void touch(Node& node) { node.writeStamp = stampNow(); }
    // Whether an armed failure of op is due now, and its code.
    bool injectedFailure(FakeRegOp op, long& code);
    // A key of the tree at node (node itself included, a link not entered) that refuses DELETE.
    static bool treeRefusesDelete(const Node& node);
    WString kernelPathOf(const Node& node) const;
    std::shared_ptr<Node> newChild(Node& parent, const WString& name);
    std::shared_ptr<Node> find(const WString& path) const;
    std::shared_ptr<Node> findOrCreate(const WString& path);
    static std::shared_ptr<Node> findIn(std::shared_ptr<Node> node, const WString& path);
    std::shared_ptr<Node> findOrCreateIn(std::shared_ptr<Node> node, const WString& path);
    KeyHandle newHandle(std::shared_ptr<Node> node, unsigned rights);
    long lookup(std::shared_ptr<Node> from, const WString& subkey, bool create, Last last,
                int& hops, std::shared_ptr<Node>& out);
    long linkTarget(const Node& link, bool create, int& hops, std::shared_ptr<Node>& out);
    long follow(std::shared_ptr<Node>& node, bool create, int& hops);
    long walk(KeyHandle parent, const WString& subkey, bool create, Last last, unsigned rights,
              KeyHandle& out);
    void describe(const Node& node, const WString& path, const WString& skip,
                  std::string& out) const;
    static WString pathOf(const Node& node);

    std::shared_ptr<Node> m_root;
    std::shared_ptr<Node> m_machine;
    std::map<KeyHandle, OpenKey> m_handles;
    KeyHandle m_nextHandle = 0x1000;
    int m_badCloses = 0;
    long m_failOpens = 0;
    struct InjectedFailure {
        FakeRegOp op;
        int remaining;
        long code;
    };
    std::vector<InjectedFailure> m_injected;
    bool m_renameWithoutTreeCheck = false;
    const FakeClock* m_clock = nullptr;
};

}  // namespace orv
