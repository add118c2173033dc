#pragma once
// Telling content types apart by their media type, as browsers do: the
// type before its parameters, without trailing blanks, in any letter case.
// Values only; thread-safe.

#include <string_view>

// contentType without its parameters ("; charset=...") and the blanks
// before them.
std::string_view MediaTypeOf(std::string_view contentType);

// Whether contentType's media type is media (given in lower case).
bool IsMediaType(std::string_view contentType, std::string_view media);
