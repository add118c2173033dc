/*
 * Compares URLs byte by byte with ASCII letters folded, for equality and for ordering.
 */
#include "Shared/src/Url/UrlIdentity.h"

#include "WinLib2/Text.h"

bool SameUrl(std::string_view a, std::string_view b) {
    return Win::EqualNoCase(a, b);
}

bool UrlIdentityLess::operator()(std::string_view a, std::string_view b) const {
    std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        // Unsigned values put bytes above 127 after ASCII whether or not char is signed.
        auto x = static_cast<unsigned char>(Win::AsciiLower(a[i]));
        auto y = static_cast<unsigned char>(Win::AsciiLower(b[i]));
        if (x != y)
            return x < y;
    }
    // When one text begins the other, the shorter comes first.
    return a.size() < b.size();
}
