#pragma once
// Removing a URL's scheme where the URL begins with one. Values only;
// thread-safe.

#include <string>
#include <string_view>

// The scheme and "://" removed when the text begins with a scheme (as
// ExtractScheme finds it) followed directly by "//"; otherwise unchanged.
std::string StripValidScheme(std::string_view text);
