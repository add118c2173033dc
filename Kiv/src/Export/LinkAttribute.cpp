#include "Kiv/src/Export/LinkAttribute.h"

#include "Kiv/src/Export/PageSearch.h"

namespace {

struct LinkWord {
    std::string_view word;
    LinkValueKind kind;
};

// In the order in which they are tried at each position: "srcset" before
// "src", which begins it.
constexpr LinkWord kLinkWords[] = {
    {"href", LinkValueKind::eLink},   {"srcset", LinkValueKind::eCandidates},
    {"src", LinkValueKind::eLink},    {"background", LinkValueKind::eLink},
    {"style", LinkValueKind::eStyle},
};

std::size_t SkipSpace(std::string_view page, std::size_t position) {
    while (position < page.size() && IsPageSpace(page[position]))
        ++position;
    return position;
}

// The value after a word that ends at position.
bool TakeValue(std::string_view page, std::size_t position, ValueSpan& value) {
    position = SkipSpace(page, position);
    if (position >= page.size() || page[position] != '=')
        return false;
    position = SkipSpace(page, position + 1);
    if (position >= page.size())
        return false;
    char first = page[position];
    if (first == '"' || first == '\'') {
        std::size_t close = page.find(first, position + 1);
        if (close == std::string_view::npos)
            return false;
        value = {position + 1, close};
        return true;
    }
    std::size_t end = position;
    while (end < page.size() && !IsPageSpace(page[end]) && page[end] != '>')
        ++end;
    if (end == page.size())
        return false;
    value = {position, end};
    return true;
}

}  // namespace

bool FindLinkAttribute(std::string_view page, std::size_t from, ValueSpan& value) {
    for (std::size_t position = from; position < page.size(); ++position) {
        for (const LinkWord& link : kLinkWords) {
            if (!StandsAtNoCase(page, position, link.word))
                continue;
            if (TakeValue(page, position + link.word.size(), value)) {
                value.kind = link.kind;
                return true;
            }
            position += link.word.size() - 1;
            break;
        }
    }
    return false;
}
