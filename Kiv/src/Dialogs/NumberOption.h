#pragma once
// A whole number between two bounds, compared as unsigned 32-bit values;
// edited with digits only.

#include <cstdint>

#include "Kiv/src/Dialogs/Option.h"

class NumberOption : public Option {
public:
    NumberOption(std::u16string label, std::uint32_t value, std::uint32_t lower, std::uint32_t upper)
        : Option(std::move(label)), _value(value), _lower(lower), _upper(upper) {}

    std::uint32_t Value() const { return _value; }

    std::u16string DisplayText() const override;
    // The text's leading integer (white space, an optional sign, digits; no
    // digits give 0). On failure err holds kNumberOutOfRange.
    void Parse(const std::u16string& text, Win::ErrorHolder& err) override;
    bool IsNumeric() const override { return true; }

private:
    std::uint32_t _value;
    std::uint32_t _lower;
    std::uint32_t _upper;
};
