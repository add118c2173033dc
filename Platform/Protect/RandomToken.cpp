/*
 * Makes random hexadecimal tokens and compares secrets, both only once the sodium library is
 * ready.
 */
#include "Platform/Protect/RandomToken.h"

#include <sodium.h>

#include <vector>

#include "Platform/Protect/Sodium.h"

namespace Platform {

std::string RandomToken(std::size_t bytes) {
    if (bytes == 0 || !SodiumReady())
        return std::string();
    std::vector<unsigned char> random(bytes);
    randombytes_buf(random.data(), random.size());
    // sodium_bin2hex also writes a terminating zero: 16 bytes need 33 characters, of which 32 are
    // left in the end.
    std::string hex(2 * bytes + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), random.data(), random.size());
    sodium_memzero(random.data(), random.size());
    hex.pop_back();  // the terminating zero
    return hex;
}

bool SameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size() || !SodiumReady())
        return false;
    // Two empty texts are equal without a call, as the data of an empty view may be null.
    return a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Platform
