#pragma once
// Registry key paths as the database keeps them: components separated by
// single backslashes, none leading or trailing ("Software\Brindle\Kiv").

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The stored form of a sub key as callers write it: leading, trailing and
// doubled backslashes dropped. "" names the root itself.
std::u16string NormalizeKeyPath(std::u16string_view subKey);

// Every key from the first component down to path itself, parents first;
// empty for the root. path must be normalized.
std::vector<std::u16string> KeyPathWithParents(std::u16string_view path);

}  // namespace Platform
