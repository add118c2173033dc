/*
 * Keeps what follows the last "/"; a path without one is its own name.
 */
#include "Kiv/src/Preferences/DisplayName.h"

std::u16string DisplayNameOf(std::u16string_view path) {
    if (path == u"/")
        return std::u16string(path);
    const std::size_t slash = path.find_last_of(u'/');
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}
