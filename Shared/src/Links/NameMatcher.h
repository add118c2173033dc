#pragma once
// Recognizes the names of a fixed table letter by letter, one state per
// prefix, as the page scanners read tag and attribute names. Letters are
// compared in lower case (ASCII). Not thread-safe; cheap to copy.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "Base/AsciiText.h"

// One recognized name and its identifier. Tables hold lower-case names in
// ascending order and must remain live while a matcher uses them.
struct NamedId {
    std::string_view name;
    std::uint8_t id;
};

class NameMatcher {
public:
    // Starts over on names; false when no name begins with c.
    bool Begin(std::span<const NamedId> names, char c);
    // Takes the next letter; false (and the prefix unchanged) when no name
    // continues with c.
    bool Next(char c);
    // Takes letters from the first on while a name continues with them;
    // gives how many it took.
    std::size_t Take(const char* letters, std::size_t length) {
        std::size_t taken = 0;
        while (taken < length && Next(letters[taken]))
            ++taken;
        return taken;
    }
    // Whether the letters taken so far are a whole name, and its identifier.
    bool Complete() const { return _length > 0 && _names[_first].name.size() == _length; }
    std::uint8_t Id() const { return _names[_first].id; }

private:
    std::span<const NamedId> _names;
    std::size_t _first = 0;   // the first name with the prefix taken so far
    std::size_t _end = 0;     // past the last one
    std::size_t _length = 0;  // the prefix's length
};

// Names with a common prefix stand together in the sorted table, from
// _first to _end; those that go on with the same letter stand together
// within them, so the prefix itself never needs comparing. Inline: the
// scanners call it for every letter of a tag or attribute name.
inline bool NameMatcher::Next(char c) {
    char letter = Win::AsciiLower(c);
    std::size_t first = _first;
    while (first < _end && (_names[first].name.size() <= _length || _names[first].name[_length] != letter))
        ++first;
    if (first == _end)
        return false;
    std::size_t end = first + 1;
    while (end < _end && _names[end].name.size() > _length && _names[end].name[_length] == letter)
        ++end;
    _first = first;
    _end = end;
    ++_length;
    return true;
}
