#include "Kiv/src/Export/LinkAttribute.h"

#include <array>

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

// Which bytes begin one of the words, in either letter case.
constexpr std::array<bool, 256> WordStarts() {
    std::array<bool, 256> starts{};
    for (const LinkWord& link : kLinkWords) {
        unsigned char first = static_cast<unsigned char>(link.word[0]);
        starts[first] = true;
        starts[first & ~0x20u] = true;
    }
    return starts;
}
constexpr std::array<bool, 256> kWordStarts = WordStarts();

// The first position at or after position where a word may stand: most of
// a page is passed over here without trying the words.
std::size_t NextWordStart(std::string_view page, std::size_t position) {
    while (position < page.size() && !kWordStarts[static_cast<unsigned char>(page[position])])
        ++position;
    return position;
}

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
    for (std::size_t position = NextWordStart(page, from); position < page.size();
         position = NextWordStart(page, position + 1)) {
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
