#pragma once
// Turning a link value of an exported page into an absolute link without
// scheme prefix, in the store's form of names. Values only; thread-safe.

#include <string>
#include <string_view>

// Decodes the value's entities ("&amp;", "&quot;", "&lt;", "&gt;"), drops
// the blanks around it (TrimLinkSpace), turns
// backslashes into "/" and makes the result absolute against pageUrl (a
// name without scheme prefix): "/x" follows the page's host part, "x" the
// page's folder, "http://" and "https://" links lose their scheme prefix.
// Then NormalizePageLink; a fragment stays at the end. Gives false, link
// untouched, for values that stay as they are in the page: "mailto:" and
// "javascript:" values, "#" fragments, other schemes, and relative values
// that a page URL without "/" cannot resolve.
bool ResolvePageLink(std::string_view value, std::string_view pageUrl, std::string& link);

// Before the link's fragment (from its first "#" on, which stays as it is):
// every "/./" becomes "/"; every "/../" goes with the segment before it
// (only the "/.." goes when that segment is the host, starts the link or
// follows "//"; one at the very start stays).
void NormalizePageLink(std::string& link);
