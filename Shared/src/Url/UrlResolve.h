#pragma once
// Resolving a link found in a page against the page's base URL, after the
// rules of RFC 1808. Values only; thread-safe.

#include <string>
#include <string_view>

// The absolute form of link: link itself when base is empty or link has a
// scheme (an absolute link is not normalized further), base when link is
// empty; otherwise rebuilt from link's and base's components, without the
// fragment.
std::string ResolveUrl(std::string_view link, std::string_view base);

// Whether ResolveUrl(link, base) takes no more of an absolute base than its
// scheme and net location: link has a scheme, or its path starts at the root.
bool ResolvesFromOriginOnly(std::string_view link);

// The part of base that such a link resolves with (its scheme and net
// location), or empty when base is not an absolute URL with a net location.
std::string ResolvingOrigin(std::string_view base);

// Removes "." and ".." segments from a merged path. A "/.." at the start is
// dropped, and "/..x" is a name, not a segment.
std::string RemoveDotSegments(std::string_view path);
