// Owners of open registry keys of the platform, each closing its key exactly once. A read key
// and a write key are different types: a key opened to read follows links and is opened with
// KEY_READ, so it can never be handed to a write; a write key is made only by the profile's
// own opener, which makes it from a key known to lie inside the profile.
#pragma once

#include <utility>

#include "platform/registry_services.h"

namespace orv {

class RegistryKey {
  public:
    RegistryKey() = default;
    RegistryKey(RegistryServices& platform, KeyHandle key) : m_platform(&platform), m_key(key) {}
    ~RegistryKey() { reset(); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    RegistryKey(RegistryKey&& other) noexcept
        : m_platform(other.m_platform), m_key(std::exchange(other.m_key, 0)) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept {
        if (this != &other) {
            reset();
            m_platform = other.m_platform;
            m_key = std::exchange(other.m_key, 0);
        }
        return *this;
    }

    KeyHandle get() const { return m_key; }
    explicit operator bool() const { return m_key != 0; }
    void reset() {
        if (m_key != 0 && m_platform != nullptr) m_platform->CloseRegistryKey(m_key);
        m_key = 0;
    }

  private:
    RegistryServices* m_platform = nullptr;
    KeyHandle m_key = 0;
};

class RegistryProfile;

// A key of the profile that only RegistryProfile makes and reads or writes through. The access
// tells the read key from the write key, so neither can stand where the other is asked for.
template <class Access>
class ProfileKey {
  public:
    ProfileKey() = default;
    explicit operator bool() const { return static_cast<bool>(m_key); }

  private:
    friend class RegistryProfile;
    explicit ProfileKey(RegistryKey key) : m_key(std::move(key)) {}
    KeyHandle get() const { return m_key.get(); }

    RegistryKey m_key;
};

struct ReadAccess {};
struct WriteAccess {};

// A key of the profile opened to read it: KEY_READ, links followed. Only reads take it.
using RegistryReadKey = ProfileKey<ReadAccess>;
// A real key inside the profile, opened to write it. Only writes take it.
using RegistryWriteKey = ProfileKey<WriteAccess>;

}  // namespace orv
