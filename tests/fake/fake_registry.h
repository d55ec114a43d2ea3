// An in-memory registry below HKEY_CURRENT_USER. Key and value names are matched ignoring
// letter case, as the real registry does, but are kept and enumerated as first written.
// Subkeys enumerate in case-insensitive alphabetical order.
//
// Tests inspect the tree with paths relative to HKEY_CURRENT_USER, segments joined by a
// backslash ("Software\\Pelmark\\Orvandel\\Checkbox").
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace orv {

// ERROR_KEY_DELETED: an operation on a handle whose key was deleted meanwhile.
constexpr long kFakeErrorKeyDeleted = 1018;
// ERROR_INVALID_HANDLE: a handle that is not open.
constexpr long kFakeErrorInvalidHandle = 6;

struct FakeRegValue {
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> bytes;
};

class FakeRegistry {
  public:
    FakeRegistry();

    // ---- The operations behind the platform seam -----------------------------------------
    long Open(KeyHandle parent, const WString& subkey, KeyHandle& out);
    long Create(KeyHandle parent, const WString& subkey, KeyHandle& out);
    void Close(KeyHandle key);
    long Read(KeyHandle key, const WString& name, std::uint32_t& type,
              std::vector<std::uint8_t>& data);
    long Write(KeyHandle key, const WString& name, std::uint32_t type, const std::uint8_t* data,
               std::uint32_t size);
    long EnumSubkey(KeyHandle key, std::uint32_t index, WString& name);
    long Delete(KeyHandle key, const WString& subkey);

    // ---- Inspection by tests ---------------------------------------------------------------
    bool keyExists(const WString& path) const;
    std::optional<FakeRegValue> value(const WString& path, const WString& name) const;
    // The value as a 4-byte REG_DWORD; empty when missing or of another type or size.
    std::optional<std::int32_t> dword(const WString& path, const WString& name) const;
    // Names as written, in enumeration order; empty when the key is missing.
    std::vector<WString> subkeyNames(const WString& path) const;
    std::vector<WString> valueNames(const WString& path) const;

    // ---- Planting by tests (keys on the path are created) ---------------------------------
    void setValue(const WString& path, const WString& name, std::uint32_t type,
                  std::vector<std::uint8_t> bytes);
    void setDword(const WString& path, const WString& name, std::int32_t value);
    // REG_SZ with its terminating null.
    void setString(const WString& path, const WString& name, const WString& text);
    void createKey(const WString& path);
    // Opening, creating or deleting this key (not its parent) fails with access denied.
    void protect(const WString& path);
    // While set, every open and create fails with this code (0: no failure).
    void failOpensWith(long code) { m_failOpens = code; }

    // ---- Bookkeeping of handles -------------------------------------------------------------
    int openHandleCount() const { return static_cast<int>(m_handles.size()); }
    // Closes of a handle that was not open (double close, made-up value).
    int badCloseCount() const { return m_badCloses; }
    // Paths of the keys still open, for failure messages.
    std::vector<WString> openHandlePaths() const;

  private:
    struct Node {
        WString name;
        Node* parent = nullptr;
        bool isProtected = false;
        bool deleted = false;
        std::map<WString, std::shared_ptr<Node>> subkeys;      // by lower-case name
        std::vector<std::pair<WString, FakeRegValue>> values;  // in order of first write
    };

    std::shared_ptr<Node> nodeOf(KeyHandle key) const;
    std::shared_ptr<Node> find(const WString& path) const;
    std::shared_ptr<Node> findOrCreate(const WString& path);
    KeyHandle newHandle(std::shared_ptr<Node> node);
    long walk(KeyHandle parent, const WString& subkey, bool create, KeyHandle& out);
    static WString pathOf(const Node& node);

    std::shared_ptr<Node> m_root;
    std::map<KeyHandle, std::shared_ptr<Node>> m_handles;
    KeyHandle m_nextHandle = 0x1000;
    int m_badCloses = 0;
    long m_failOpens = 0;
};

}  // namespace orv
