#pragma once
// Removing the scheme from a URL, as the store names its objects. Values
// only; thread-safe.

#include <string>
#include <string_view>

// Everything through the first "//" removed; text without "//" unchanged.
std::string DropSchemePrefix(std::string_view text);

// The scheme and "://" removed when the text begins with a scheme (as
// ExtractScheme finds it) followed directly by "//"; otherwise unchanged.
std::string StripValidScheme(std::string_view text);
