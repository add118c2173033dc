#pragma once
// Finding the link values of a page: the values of the attributes "href",
// "src" and "background", the candidate lists of "srcset" and the style
// text of "style", wherever these words stand (letter case ignored).
// Values only; thread-safe.

#include <cstddef>
#include <string_view>

// What a value holds: one link, a srcset's candidates, or style text.
enum class LinkValueKind { eLink, eCandidates, eStyle };

// Where a value's text lies in the page: between its quotes, or the
// unquoted run.
struct ValueSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    LinkValueKind kind = LinkValueKind::eLink;
    std::size_t Length() const { return end - begin; }
};

// Finds the first word at or after from that is followed by white space,
// "=", white space and a value: quoted with '"' or "'" up to the same quote,
// or unquoted up to white space or ">". A quote that is never closed, or an
// unquoted run that reaches the end of the page, is no value. Words without
// a value are passed over. Gives false when no value is left.
bool FindLinkAttribute(std::string_view page, std::size_t from, ValueSpan& value);
