#pragma once
// The about box's text and the address of Kiv's help page, the file Kiv.htm
// that the build puts beside the programs. Values only; thread-safe.

#include <string>

inline constexpr const char16_t* kProgramVersion = u"1.0";
inline constexpr const char16_t* kHelpFileName = u"Kiv.htm";
inline constexpr const char16_t* kHelpAnchor = u"main_contents";

// "Larkvale", its version, what it does, and how it is made.
std::u16string AboutText();

// "file:" + the running program's folder + "/Kiv.htm#main_contents".
std::u16string HelpAddress();
