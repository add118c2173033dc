#pragma once
// Name patterns of folder searches: "*" stands for any run of characters,
// "?" for exactly one; every other character stands for itself, compared
// case-sensitively as the file system does. "*.*" matches every name, as
// the find calls of the store's original platform do. Pure function.

#include <string_view>

namespace Platform {

bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern);

}  // namespace Platform
