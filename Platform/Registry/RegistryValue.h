#pragma once
// A registry value's type and data, as the platform stores them.

#include <cstdint>
#include <string>

namespace Platform {

// The platform's type numbers; values of other types read as their number.
enum class RegistryType : std::uint32_t {
    eText = 1,        // REG_SZ: UTF-16LE including the terminating zero
    eExpandText = 2,  // REG_EXPAND_SZ
    eBinary = 3,      // REG_BINARY
    eNumber = 4,      // REG_DWORD: 4 bytes little-endian
    eNumberBigEndian = 5
};

struct RegistryValue {
    RegistryType type = RegistryType::eBinary;
    std::string data;
};

}  // namespace Platform
