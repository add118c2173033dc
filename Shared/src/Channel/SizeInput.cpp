#include "Shared/src/Channel/SizeInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "Base/AsciiText.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::string_view WithoutLeadingWhiteSpace(std::string_view text) {
    return text.substr(std::min(text.size(), text.find_first_not_of(kWhiteSpace)));
}

// The leading floating-point number of text and the rest after it; 0 when
// there is none, also for "inf" and "nan". A value too large for a double
// is the largest double.
double LeadingNumber(std::string_view text, std::string_view& rest) {
    text = WithoutLeadingWhiteSpace(text);
    rest = text;
    double sign = 1;
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        sign = digits.front() == '-' ? -1 : 1;
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() == '-' || digits.front() == '+')
        return 0;
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::invalid_argument)
        return 0;
    std::string_view number(digits.data(), static_cast<std::size_t>(end - digits.data()));
    rest = digits.substr(number.size());
    if (error == std::errc::result_out_of_range) {
        std::size_t exponent = number.find_first_of("eE");
        bool tiny = exponent != std::string_view::npos && number.substr(exponent + 1).starts_with('-');
        value = tiny ? 0 : std::numeric_limits<double>::max();
    }
    return std::isfinite(value) ? sign * value : 0;
}

// The unit letter after the number: bytes, kilo-, mega- or gigabytes;
// anything else means kilobytes.
double UnitFactor(std::string_view rest) {
    rest = WithoutLeadingWhiteSpace(rest);
    switch (rest.empty() ? 'k' : Win::AsciiLower(rest.front())) {
        case 'b':
            return 1;
        case 'm':
            return 1048576;
        case 'g':
            return 1073741824;
        default:
            return 1024;
    }
}

}  // namespace

double SizeInputBytes(std::string_view text) {
    std::string_view rest;
    double number = LeadingNumber(text, rest);
    return number != 0 ? number * UnitFactor(rest) : 0;
}
