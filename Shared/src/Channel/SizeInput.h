#pragma once
// A size as people type it: a floating-point number, blanks, then a unit
// letter: "B" bytes, "M" megabytes, "G" gigabytes, anything else (a "k",
// another letter, or nothing) kilobytes. "100", "100 kB" and "100k" are
// 102400 bytes; a text without a number is 0. Thread-safe.

#include <string_view>

// The number times its unit, not yet cut to a whole number; 0 when the
// text has no number (also "inf" and "nan").
double SizeInputBytes(std::string_view text);
