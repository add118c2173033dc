#pragma once
// The two text kinds: UTF-16 (std::u16string) for what the user sees, paths
// and registry values; 8-bit (std::string) in the system code page for URLs,
// page bytes, header values and the store's names. The helpers that need no
// code page come with this header (Base/AsciiText.h, Base/TextTemplate.h).

#include <string>
#include <string_view>

#include "Base/AsciiText.h"
#include "Base/TextTemplate.h"

namespace Win {

// Conversions through the system code page; a rejected text gives "".
std::u16string ToWide(std::string_view text);
std::string ToNarrow(std::u16string_view text);

// Case-insensitive comparison of UTF-16 texts by the platform's
// wide-character rule (8-bit texts: Base/AsciiText.h).
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
// Negative, 0 or positive as a sorts before, with or after b, letter case
// ignored by the wide-character rule.
int CompareNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace Win
