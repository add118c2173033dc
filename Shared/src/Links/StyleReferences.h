#pragma once
// What a style sheet refers to: the URLs of its @import rules and of its
// url() values, with where each stands in the sheet, so that a crawler can
// fetch them and a rewriter can replace them in place. One pass over the
// bytes; comments and other strings are passed over. Never fails, whatever
// the bytes. Values only; thread-safe.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class StyleReferenceKind : std::uint8_t {
    eImport,  // @import "x", @import 'x' or @import url(x): another style sheet
    eUrl,     // any other url(x): a picture, a font and the like
};

struct StyleReference {
    StyleReferenceKind kind;
    // Where the URL's bytes stand in the sheet: inside the quotes, or the
    // unquoted run without the blanks around it.
    std::size_t offset;
    std::size_t length;
    // Those bytes with the sheet's escapes ("\29", "\"") resolved.
    std::string value;
};

// The references of sheet in the order they stand. Left out: an empty
// URL, an unquoted url() that holds a quote, a "(" or a blank inside (a
// bad URL to a browser), and a string broken by a line end.
std::vector<StyleReference> FindStyleReferences(std::string_view sheet);
