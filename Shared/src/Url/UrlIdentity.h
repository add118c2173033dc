#pragma once
// URL identity: two URLs name the same object when their whole texts are
// equal ignoring letter case (ASCII), paths and queries included. Values
// only; thread-safe.

#include <string_view>

bool SameUrl(std::string_view a, std::string_view b);

// A strict order that agrees with SameUrl, for ordered sets of known URLs.
struct UrlIdentityLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
