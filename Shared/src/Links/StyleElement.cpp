/*
 * Locates style text by plain byte search, without parsing the page: one function gives the bounds
 * of an element's text, the other narrows a reference's span, so callers can replace bytes in
 * place.
 */
#include "Shared/src/Links/StyleElement.h"

#include "Shared/src/Links/LinkScanMachine.h"
#include "WinLib2/Text.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view kOpening = "<style";
constexpr std::string_view kClosing = "</style";

std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from) {
    for (std::size_t at = text.find('<', from); at != npos; at = text.find('<', at + 1))
        if (text.size() - at >= word.size() && Win::EqualNoCase(text.substr(at, word.size()), word))
            return at;
    return npos;
}

}  // namespace

StyleElementText FindStyleElement(std::string_view page, std::size_t from) {
    for (std::size_t at = FindNoCase(page, kOpening, from); at != npos;
         at = FindNoCase(page, kOpening, at + 1)) {
        std::size_t after = at + kOpening.size();
        // Passes over longer names such as "<styles"; a page that ends right after "<style" gets
        // through, but finds no ">" below.
        if (after < page.size() && !IsHtmlSpace(page[after]) && page[after] != '>' && page[after] != '/')
            continue;
        std::size_t open = page.find('>', after);
        std::size_t close = open == npos ? npos : FindNoCase(page, kClosing, open + 1);
        // Later openings would lack the same ">" or "</style", so the search ends.
        if (close == npos)
            break;
        return {open + 1, close};
    }
    return {};
}

TextSpan WithoutEntityQuotes(std::string_view style, TextSpan span) {
    std::string_view text = style.substr(span.offset, span.length);
    for (std::string_view quote : {"&quot;", "&#34;", "&#39;", "&apos;"}) {
        // The size test keeps one entity from counting as both ends, which would make the length
        // wrap below zero. With "&quot;x&quot;" at offset 4, length 13 becomes offset 10, length
        // 1.
        if (text.size() >= 2 * quote.size() && text.starts_with(quote) && text.ends_with(quote))
            return {span.offset + quote.size(), span.length - 2 * quote.size()};
    }
    return span;
}
