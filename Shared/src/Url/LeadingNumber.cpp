/*
 * One template reads the number for both character widths, so that the two public forms cannot
 * differ.
 */
#include "Shared/src/Url/LeadingNumber.h"

namespace {

template <class Char>
bool IsCSpace(Char c) {
    // The range from tab to carriage return also holds line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template <class Char>
std::uint32_t ReadLeadingDecimal(std::basic_string_view<Char> text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
    // Unsigned negation wraps: "-1" gives 4294967295, of which PortNumber keeps 65535.
    return negative ? 0u - value : value;
}

}  // namespace

std::uint32_t LeadingDecimal(std::string_view text) {
    return ReadLeadingDecimal(text);
}
std::uint32_t LeadingDecimal(std::u16string_view text) {
    return ReadLeadingDecimal(text);
}
