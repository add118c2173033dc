/*
 * Escapes names on writing and reverses that in a single pass on reading, so restored characters
 * are never examined again: "&amp;lt;" becomes "&lt;" and not "<".
 */
#include "Kiv/src/AutoSync/NameEscape.h"

std::u16string EscapedName(std::u16string_view name) {
    std::u16string escaped;
    escaped.reserve(name.size());
    for (char16_t unit : name) {
        if (unit == u'&')
            escaped += u"&amp;";
        else if (unit == u'<')
            escaped += u"&lt;";
        else
            escaped.push_back(unit);
    }
    return escaped;
}

std::string UnescapedName(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("&amp;")) {
            plain.push_back('&');
            // Skips four of the five characters; the loop's own step takes the fifth.
            i += 4;
        } else if (rest.starts_with("&lt;")) {
            plain.push_back('<');
            i += 3;
        } else {
            plain.push_back(text[i]);
        }
    }
    return plain;
}
