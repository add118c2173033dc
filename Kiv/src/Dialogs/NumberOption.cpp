/*
 * Shows a bounded number as decimal text and takes an edited one back: the leading integer is read
 * in 64 bits, checked against both bounds, and stored only when it fits.
 */
#include "Kiv/src/Dialogs/NumberOption.h"

#include <algorithm>

#include "Base/AsciiText.h"
#include "Kiv/src/Dialogs/DialogErrors.h"

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Saturates far outside the 32-bit range, so that a long row of digits
// stays out of range instead of wrapping into it.
std::int64_t LeadingInteger(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    constexpr std::int64_t kCeiling = std::int64_t{1} << 40;
    std::int64_t magnitude = 0;
    // The cap of 2^40 is applied after each digit, so the next multiplication by ten still fits 64
    // bits.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - u'0'), kCeiling);
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::u16string NumberOption::DisplayText() const {
    return Win::DecimalTextW(_value);
}

void NumberOption::Parse(const std::u16string& text, Win::ErrorHolder& err) {
    std::int64_t value = LeadingInteger(text);
    // Compared before narrowing, so "-1" is refused instead of becoming 4294967295.
    if (value < _lower || value > _upper) {
        Win::RaiseFixedError(err, kNumberOutOfRange);
        return;
    }
    _value = static_cast<std::uint32_t>(value);
}
