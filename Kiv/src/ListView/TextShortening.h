#pragma once
// Shortening a cell's text with dots until it fits its column. The width
// of a text comes from a measuring function, so that the rule works with
// any canvas (and without one in tests).

#include <functional>
#include <string>
#include <string_view>

using TextWidth = std::function<int(std::u16string_view text)>;

// text itself when it fits width. Otherwise: a text of fewer than 5
// characters keeps its first character and the rest become dots; a longer
// one repeatedly loses its last character and has its last three replaced
// by "..." until it fits, down to the first character and three dots.
std::u16string ShortenToFit(std::u16string_view text, int width, const TextWidth& measure);
