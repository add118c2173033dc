#include "Kiv/src/Export/PageSearch.h"

#include "WinLib2/Text.h"

std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from) {
    for (std::size_t position = from; position + word.size() <= text.size(); ++position)
        if (StandsAtNoCase(text, position, word))
            return position;
    return std::string_view::npos;
}

bool BeginsWithNoCase(std::string_view text, std::string_view prefix) {
    return StandsAtNoCase(text, 0, prefix);
}

bool StandsAtNoCase(std::string_view text, std::size_t position, std::string_view word) {
    return position <= text.size() && text.size() - position >= word.size() &&
           Win::EqualNoCase(text.substr(position, word.size()), word);
}

bool IsPageSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
