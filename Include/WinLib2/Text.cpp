/*
 * Passes conversion and equality to the platform's code page functions and builds an ordering on
 * its lower-casing of single units.
 */
#include "WinLib2/Text.h"

#include "Platform/CodePage/CodePage.h"

namespace Win {

std::u16string ToWide(std::string_view text) {
    return Platform::AnsiToWide(text);
}

std::string ToNarrow(std::u16string_view text) {
    return Platform::WideToAnsi(text);
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    return Platform::WideEqualNoCase(a, b);
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        char16_t x = Platform::WideToLower(a[i]), y = Platform::WideToLower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Equal up to the shorter length, so the shorter text sorts first: "ab" against "ABC" gives
    // -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace Win
