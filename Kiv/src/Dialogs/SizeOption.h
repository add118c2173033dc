#pragma once
// A byte count shown as a size text ("Unlimited" for 0) and typed as a
// number with an optional unit ("2.5 M", "100 kB", "100").

#include <cstdint>

#include "Kiv/src/Dialogs/Option.h"

class SizeOption : public Option {
public:
    SizeOption(std::u16string label, std::int32_t bytes) : Option(std::move(label)), _bytes(bytes) {}

    std::int32_t Value() const { return _bytes; }

    std::u16string DisplayText() const override;
    // Always succeeds: a text without a number is 0 (unlimited); the byte
    // count is cut to a whole number and held to 0 to 2147483647.
    void Parse(const std::u16string& text, Win::ErrorHolder& err) override;

private:
    std::int32_t _bytes;
};
