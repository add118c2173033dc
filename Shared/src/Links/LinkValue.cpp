#include "Shared/src/Links/LinkValue.h"

namespace {

// Replaces every occurrence of entity, looking again at each replacement.
// Only the replacement of "&amp;" can begin a new entity, and then only at
// its own position, so checking the end of the output after every byte is
// the same as searching again from the replacement, in one pass.
std::string ReplaceEntity(std::string_view text, std::string_view entity, char replacement) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == entity.back() && out.size() >= entity.size() &&
            out.compare(out.size() - entity.size(), entity.size(), entity) == 0) {
            out.resize(out.size() - entity.size());
            out += replacement;
        }
    }
    return out;
}

const char* Escape(char c) {
    switch (c) {
        case ' ':
            return "%20";
        case '"':
            return "%22";
        case '<':
            return "%3C";
        case '>':
            return "%3E";
        case '[':
            return "%5B";
        case '\\':
            return "/";
        case ']':
            return "%5D";
        case '^':
            return "%5E";
        case '`':
            return "%60";
        case '{':
            return "%7B";
        case '|':
            return "%7C";
        case '}':
            return "%7D";
        default:
            return nullptr;
    }
}

}  // namespace

std::string DecodeLinkEntities(std::string_view raw) {
    if (raw.find('&') == std::string_view::npos)
        return std::string(raw);  // every entity begins with '&'
    std::string text = ReplaceEntity(raw, "&amp;", '&');
    text = ReplaceEntity(text, "&quot;", '"');
    text = ReplaceEntity(text, "&lt;", '<');
    return ReplaceEntity(text, "&gt;", '>');
}

std::string_view TrimLinkSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\f\r";
    std::size_t first = text.find_first_not_of(kSpace);
    if (first == text.npos)
        return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string EscapeLinkText(std::string_view text) {
    std::string_view trimmed = TrimLinkSpace(text);
    std::string out;
    out.reserve(trimmed.size());
    for (char c : trimmed) {
        if (const char* escape = Escape(c))
            out += escape;
        else
            out += c;
    }
    return out;
}

std::string EscapeLinkValue(std::string_view raw) {
    return EscapeLinkText(DecodeLinkEntities(raw));
}
