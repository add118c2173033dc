/*
 * ASCII-only case folding and comparison, plus decimal formatting in which the wide form is the
 * narrow one passed through Widen.
 */
#include "Base/AsciiText.h"

namespace Win {

std::string AsciiLowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = AsciiLower(c);
    return lower;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

std::string DecimalText(std::int64_t value) {
    // Built from the magnitude so that the most negative value works too.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    // The body runs once even for zero, which gives "0". Digits come out lowest first, so each
    // goes in front: 105 builds "5", "05", "105".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return value < 0 ? "-" + digits : digits;
}

std::u16string DecimalTextW(std::int64_t value) {
    return Widen(DecimalText(value));
}

std::u16string Widen(std::string_view ascii) {
    // Each char becomes one UTF-16 unit without any decoding, so the result is right only for
    // ASCII input.
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace Win
