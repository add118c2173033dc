#include "WinLib2/Text.h"

#include "Platform/CodePage/CodePage.h"

std::u16string ToWide(std::string_view text) {
    return Platform::AnsiToWide(text);
}

std::string ToNarrow(std::u16string_view text) {
    return Platform::WideToAnsi(text);
}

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

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Platform::WideToLower(a[i]) != Platform::WideToLower(b[i]))
            return false;
    return true;
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        char16_t x = Platform::WideToLower(a[i]), y = Platform::WideToLower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string DecimalText(std::int64_t value) {
    // Built from the magnitude so that the most negative value works too.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return value < 0 ? "-" + digits : digits;
}

std::u16string DecimalTextW(std::int64_t value) {
    return Widen(DecimalText(value));
}

std::u16string FillTemplate(std::u16string_view pattern, std::initializer_list<std::u16string_view> args) {
    std::u16string text(pattern);
    int number = 1;
    for (std::u16string_view arg : args) {
        std::u16string placeholder = u"%" + DecimalTextW(number++);
        for (std::size_t at = text.find(placeholder); at != std::u16string::npos;
             at = text.find(placeholder, at + arg.size())) {
            text.replace(at, placeholder.size(), arg);
        }
    }
    return text;
}

std::u16string Widen(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}
