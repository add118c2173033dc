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

// Removes "." and ".." segments from a merged path. A "/.." at the start is
// dropped, and "/..x" is a name, not a segment.
std::string RemoveDotSegments(std::string_view path);
