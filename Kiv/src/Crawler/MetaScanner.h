#pragma once
// Reads the name and http-equiv pairs of a page's tags (the meta tags in
// practice) until the head ends, so that a refresh redirection can be
// found. Owns the pairs it records; not thread-safe.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Kiv/src/Crawler/Scanner.h"
#include "Shared/src/Links/NameMatcher.h"

enum class PairKind : std::uint8_t { eNone = 0, eName = 1, eHttpEquiv = 2 };

class MetaScanner final : public Scanner {
public:
    // The content of the first recorded pair of kind whose key equals key
    // ignoring case, or nullptr; valid while the scanner lives and is not fed.
    const std::string* Find(std::string_view key, PairKind kind) const;

private:
    enum class State : std::uint8_t {
        eText,
        eTagStart,
        eClosingStart,
        eTagName,
        eSkipTagName,
        eAttributeName,
        eAttributeLetters,
        eSkipAttribute,
        eValueStart,
        eDoubleQuotedValue,
        eSingleQuotedValue,
        eUnquotedValue,
        eStopped,
    };
    struct Pair {
        PairKind kind;
        std::string key;
        std::string content;
    };

    void Scan(std::string_view block) override;
    // The one place where the state changes: each byte makes one transition.
    void Step(char c) { _state = Next(c); }
    State Next(char c);
    State TagStart(char c);
    State ClosingStart(char c);
    State TagName(char c);
    State AttributeName(char c);
    State AttributeLetters(char c);
    State ValueStart(char c);
    State Value(char c, char quote);
    State EndOfTag();

    State _state = State::eText;
    bool _closing = false;
    PairKind _kind = PairKind::eNone;
    std::string _key;
    std::string _content;
    std::string* _target = nullptr;  // the buffer that receives the value being read
    NameMatcher _name;
    std::vector<Pair> _pairs;
};
