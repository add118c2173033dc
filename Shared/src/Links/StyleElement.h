#pragma once
// Finding the style text of a page for the rewriters that replace the
// references in it: the text of style elements, between a "<style" tag's
// ">" and the next "</style" (letter case ignored), and the references of
// style attributes, whose quotes may be written as entities. Values only;
// thread-safe.

#include <cstddef>
#include <string_view>

struct StyleElementText {
    std::size_t begin = std::string_view::npos;  // npos: no element
    std::size_t end = std::string_view::npos;
    bool Found() const { return begin != std::string_view::npos; }
};

// The first style element at or after from whose "<style" is followed by
// white space, "/" or ">" and which is closed; nothing when there is none.
StyleElementText FindStyleElement(std::string_view page, std::size_t from);

// Where a piece of text stands in a longer one.
struct TextSpan {
    std::size_t offset;
    std::size_t length;
};

// In a style attribute, url(&quot;x&quot;) is url("x") to the browser, and
// to the style sheet scanner an unquoted run that holds the entities: the
// span without an entity quote ("&quot;", "&#34;", "&#39;" or "&apos;")
// at its both ends. Any other span stays.
TextSpan WithoutEntityQuotes(std::string_view style, TextSpan span);
