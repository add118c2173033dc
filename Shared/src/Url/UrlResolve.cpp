/*
 * Splits link and base into components, fills the gaps in the link's from the base's, and joins
 * the result again. A relative path is the one case that needs path work: it is appended to the
 * base's folder, and its dot segments are then removed. The two origin helpers rely on the same
 * parsing to tell when the base's scheme and net location are enough.
 */
#include "Shared/src/Url/UrlResolve.h"

#include "Shared/src/Url/UrlParts.h"

namespace {

void RemoveSingleDots(std::string& path) {
    std::size_t from = 0;
    // The search resumes at the slash that was kept, so "/a/././b" is reduced fully to "/a/b".
    while ((from = path.find("/./", from)) != path.npos)
        path.erase(from + 1, 2);
    if (path.size() >= 2 && path.compare(path.size() - 2, 2, "/.") == 0)
        path.pop_back();
}

// Each ".." is erased with the segment before it: in "/a/b/../c" the match is at 4 and the
// previous slash at 2, so characters 3 to 7 go and "/a/c" is left.
void RemoveDoubleDots(std::string& path) {
    std::size_t from = 0;
    std::size_t at;
    while ((at = path.find("/..", from)) != path.npos) {
        std::size_t end = at + 3;
        if (end < path.size() && path[end] != '/') {
            from = end;
            continue;
        }
        // Nothing precedes this segment to remove. Handling it here also keeps at - 1 below from
        // wrapping around.
        if (at == 0) {
            path.erase(0, 3);
            from = 0;
            continue;
        }
        if (end < path.size())
            ++end;
        std::size_t previous = path.rfind('/', at - 1);
        if (previous == path.npos) {
            path.erase(0, at + 3);
            from = 0;
            continue;
        }
        path.erase(previous + 1, end - previous - 1);
        // Resuming at the kept slash lets a following ".." match: "/a/b/../../c" becomes
        // "/a/../c", then "/c".
        from = previous;
    }
}

std::string MergePaths(const std::string& basePath, const std::string& linkPath) {
    std::size_t slash = basePath.rfind('/');
    std::string merged = slash == basePath.npos ? std::string() : basePath.substr(0, slash + 1);
    merged += linkPath;
    return RemoveDotSegments(merged);
}

std::string Rebuild(const UrlParts& parts) {
    std::string url = parts.scheme + "://" + parts.netLocation;
    if (!parts.path.empty()) {
        if (parts.path[0] != '/')
            url += '/';
        url += parts.path;
    }
    if (!parts.parameters.empty())
        url += ";" + parts.parameters;
    if (!parts.query.empty())
        url += "?" + parts.query;
    return url;
}

}  // namespace

std::string RemoveDotSegments(std::string_view path) {
    std::string result(path);
    // Single dots must go first, or the ".." in "/a/./../b" would remove the "." instead of "a".
    RemoveSingleDots(result);
    RemoveDoubleDots(result);
    return result;
}

bool ResolvesFromOriginOnly(std::string_view link) {
    UrlParts parts = ParseUrl(link);
    if (!parts.scheme.empty())
        return true;
    // A link without a scheme but with its own net location answers false, even when its path is
    // rooted.
    return parts.netLocation.empty() && !parts.path.empty() && parts.path[0] == '/';
}

std::string ResolvingOrigin(std::string_view base) {
    UrlParts parts = ParseUrl(base);
    if (parts.scheme.empty() || parts.netLocation.empty())
        return {};
    return parts.scheme + "://" + parts.netLocation;
}

std::string ResolveUrl(std::string_view link, std::string_view base) {
    if (base.empty())
        return std::string(link);
    if (link.empty())
        return std::string(base);
    UrlParts r = ParseUrl(link);
    if (!r.scheme.empty())
        return std::string(link);
    UrlParts b = ParseUrl(base);
    r.scheme = b.scheme;
    // A component is inherited only while those before it are empty: a link of just a query keeps
    // the base's path and parameters but not its query.
    if (r.netLocation.empty()) {
        r.netLocation = b.netLocation;
        if (r.path.empty()) {
            r.path = b.path;
            if (r.parameters.empty()) {
                r.parameters = b.parameters;
                if (r.query.empty())
                    r.query = b.query;
            }
        } else if (r.path[0] != '/') {
            r.path = MergePaths(b.path, r.path);
        }
    }
    return Rebuild(r);
}
