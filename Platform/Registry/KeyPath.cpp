/*
 * Brings key paths into their stored form and lists a key with its parents, by scanning for
 * backslashes.
 */
#include "Platform/Registry/KeyPath.h"

namespace Platform {

std::u16string NormalizeKeyPath(std::u16string_view subKey) {
    std::u16string path;
    for (std::size_t at = 0; at < subKey.size();) {
        std::size_t end = subKey.find(u'\\', at);
        if (end == std::u16string_view::npos)
            end = subKey.size();
        // An empty component adds nothing, so "\A\\B\" becomes "A\B".
        if (end > at) {
            if (!path.empty())
                path += u'\\';
            path.append(subKey.substr(at, end - at));
        }
        at = end + 1;
    }
    return path;
}

std::vector<std::u16string> KeyPathWithParents(std::u16string_view path) {
    std::vector<std::u16string> chain;
    if (path.empty())
        return chain;
    // For "A\B\C" the loop adds "A" and "A\B"; the whole path follows after it.
    for (std::size_t at = path.find(u'\\'); at != std::u16string_view::npos; at = path.find(u'\\', at + 1))
        chain.emplace_back(path.substr(0, at));
    chain.emplace_back(path);
    return chain;
}

}  // namespace Platform
