#pragma once
// The name under which the store keeps the object of a URL: the URL without
// everything up to and including the first "//"; a text without "//" is its
// own name. A view into url; thread-safe.

#include <string_view>

inline std::string_view ObjectName(std::string_view url) {
    std::size_t slashes = url.find("//");
    return slashes == std::string_view::npos ? url : url.substr(slashes + 2);
}
