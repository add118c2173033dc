#pragma once
// UTF-16 texts as the store's files and the registry keep them: each unit
// as two bytes, low byte first. Pure functions; thread-safe.

#include <string>
#include <string_view>

namespace Win {

// The bytes of text's units, without a terminator.
std::string Utf16LeBytes(std::u16string_view text);
// The units of bytes, two bytes each; an odd last byte makes no unit.
std::u16string Utf16LeUnits(std::string_view bytes);

}  // namespace Win
