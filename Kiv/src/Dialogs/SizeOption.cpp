#include "Kiv/src/Dialogs/SizeOption.h"

#include <cstdint>
#include <string>

#include "Shared/src/Channel/SizeInput.h"
#include "Shared/src/Channel/SizeText.h"

namespace {

// Only ASCII matters to a size; other characters end the number as any
// other letter would.
std::string AsciiOf(const std::u16string& text) {
    std::string ascii(text.size(), '?');
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] < 0x80)
            ascii[i] = static_cast<char>(text[i]);
    }
    return ascii;
}

}  // namespace

std::u16string SizeOption::DisplayText() const {
    return _bytes == 0 ? u"Unlimited" : SizeText(static_cast<std::uint32_t>(_bytes));
}

void SizeOption::Parse(const std::u16string& text, Win::ErrorHolder& /*err*/) {
    double bytes = SizeInputBytes(AsciiOf(text));
    if (bytes <= 0)
        _bytes = 0;
    else if (bytes >= 2147483647.0)
        _bytes = INT32_MAX;
    else
        _bytes = static_cast<std::int32_t>(bytes);
}
