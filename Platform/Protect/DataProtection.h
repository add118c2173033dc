#pragma once
// The data-protection facility: bytes sealed with the user's own key (see
// ProtectKey.h), so that they can be kept at rest. A sealed form is a random
// nonce followed by the authenticated cipher text; opening it checks both.
// Thread-safe. Neither the key nor the plain bytes are ever logged.

#include <string>
#include <string_view>

namespace Platform {

// Seals bytes with the user's key; false when the key cannot be had.
bool ProtectBytes(std::string_view plain, std::string& sealed);
// Opens what ProtectBytes sealed; false for anything else (wrong key, damaged, too short).
bool UnprotectBytes(std::string_view sealed, std::string& plain);

}  // namespace Platform
