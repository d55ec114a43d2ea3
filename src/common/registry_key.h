// Owner of one open registry key of the platform: closes it exactly once.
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

}  // namespace orv
