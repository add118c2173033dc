#pragma once
// The user's registry, shared by every process of the user (the database
// that RegistryLocation names). The connection opens on first use and opens
// again when the location has changed since the last use. Sub keys are
// normalized first (see KeyPath.h); letter case of key paths and value names
// does not matter. Every call answers yes or no.
// Thread-safe: calls of all threads go through one connection in turn.

#include <cstdint>
#include <optional>
#include <string_view>

#include "Platform/Registry/RegistryDatabase.h"
#include "Platform/Registry/RegistryValue.h"

namespace Platform {

bool RegistryKeyExists(std::uint32_t root, std::u16string_view subKey);
// Creates the key and its missing parents, as the platform does.
KeyOutcome CreateRegistryKey(std::uint32_t root, std::u16string_view subKey);
// False when the key or the value is missing; value is then unchanged.
bool ReadRegistryValue(std::uint32_t root, std::u16string_view subKey, std::u16string_view name,
                       RegistryValue& value);
// Creates or replaces the value; false when the key does not exist (also
// when it was deleted since it was opened).
bool WriteRegistryValue(std::uint32_t root, std::u16string_view subKey, std::u16string_view name,
                        const RegistryValue& value);

// Where the registry stands: two equal marks mean that nothing was committed
// to it in between, by any process, and that it is still the same database
// file at the same location. Cheaper to take than any value is to read, so
// that an answer drawn from the registry can be kept while the mark holds.
struct RegistryMark {
    std::uint64_t connection = 0;  // counts the openings of the process's connection
    std::uint64_t data = 0;        // the database's data version on that connection
    bool operator==(const RegistryMark&) const = default;
};

// None when the database cannot be had.
std::optional<RegistryMark> CurrentRegistryMark();

}  // namespace Platform
