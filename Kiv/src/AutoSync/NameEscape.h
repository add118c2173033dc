#pragma once
// The escape that keeps names from breaking the profile file: "&" is written
// "&amp;" and "<" is written "&lt;". Reading turns those two back and keeps
// every other "&" as it stands, so that names written without the escape
// still read as they were. Pure functions.

#include <string>
#include <string_view>

std::u16string EscapedName(std::u16string_view name);
std::string UnescapedName(std::string_view text);
