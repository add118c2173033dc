#pragma once
// The fragment of a URL ("#" and what follows) names a place inside an
// object, not an object: it is never sent, and the store keeps the object
// under its URL without it. Values only; thread-safe.

#include <string_view>

// url up to its first "#" (all of it when it has none).
std::string_view WithoutFragment(std::string_view url);
