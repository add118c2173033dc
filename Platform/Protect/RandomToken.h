#pragma once
// Secrets that a program makes for itself (an access token), from the
// sodium library's random generator, and their comparison in a time that
// does not tell where two texts differ. Thread-safe.

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// bytes random bytes written as 2 * bytes lower-case hexadecimal digits;
// empty when the library cannot be used.
std::string RandomToken(std::size_t bytes);
// Whether a and b are equal; texts of equal length are compared in constant
// time (the length of a token is no secret).
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace Platform
