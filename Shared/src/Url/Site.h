#pragma once
// Which site a URL belongs to: the site key is the last two dot-separated
// labels of a host (site.test for news.site.test; a host without a dot is
// its own key). Values only; thread-safe.

#include <string>
#include <string_view>

std::string SiteKeyOfHost(std::string_view host);

// The site key of the host of url (the channel's start URL).
std::string SiteKey(std::string_view url);

// True when the site key of url's host differs from siteKey, ignoring case.
bool IsOffSite(std::string_view url, std::string_view siteKey);
