#pragma once
// Finding the link values of a page: the values of the attributes "href",
// "src" and "background", wherever these words stand (letter case ignored).
// Values only; thread-safe.

#include <cstddef>
#include <string_view>

// Where a value's text lies in the page: between its quotes, or the
// unquoted run.
struct ValueSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t Length() const { return end - begin; }
};

// Finds the first word at or after from that is followed by white space,
// "=", white space and a value: quoted with '"' or "'" up to the same quote,
// or unquoted up to white space or ">". A quote that is never closed, or an
// unquoted run that reaches the end of the page, is no value. Words without
// a value are passed over. Gives false when no value is left.
bool FindLinkAttribute(std::string_view page, std::size_t from, ValueSpan& value);
