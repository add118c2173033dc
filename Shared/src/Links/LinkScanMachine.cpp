#include "Shared/src/Links/LinkScanMachine.h"

#include <array>
#include <cstring>

namespace {

// Whether a byte ends a name or an unquoted value: white space or ">".
constexpr std::array<bool, 256> kEndsName = [] {
    std::array<bool, 256> ends{};
    for (unsigned c = 0; c < 256; ++c)
        ends[c] = IsHtmlSpace(static_cast<char>(c)) || c == '>';
    return ends;
}();

// The count of bytes before the first that ends a name or an unquoted value.
std::size_t UntilSpaceOrClose(const char* bytes, std::size_t length) {
    std::size_t count = 0;
    while (count < length && !kEndsName[static_cast<unsigned char>(bytes[count])])
        ++count;
    return count;
}

std::size_t WhiteSpaceRun(const char* bytes, std::size_t length) {
    std::size_t count = 0;
    while (count < length && IsHtmlSpace(bytes[count]))
        ++count;
    return count;
}

std::size_t UntilByte(const char* bytes, std::size_t length, char c) {
    const void* found = std::memchr(bytes, c, length);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes) : length;
}

// The count of bytes before the first quote or ">".
std::size_t UntilQuoteOrClose(const char* bytes, std::size_t length, char quote) {
    return UntilByte(bytes, UntilByte(bytes, length, quote), '>');
}

}  // namespace

ScanRun LinkScanMachine::Advance(const char* bytes, std::size_t length) {
    std::size_t markup = 0;
    while (markup < length) {
        ScanEvent event = ScanEvent::eMarkup;
        std::size_t taken = RunOrStep(bytes + markup, length - markup, event);
        if (event != ScanEvent::eMarkup)
            return {markup, markup + taken, event};
        markup += taken;
        if (InText())
            break;
    }
    return {markup, markup, ScanEvent::eMarkup};
}

// Each state first passes over the bytes that leave it as it is, then
// steps the byte that may change it. Inlined into Advance's loop: a call
// for every step was a good part of the scanners' time.
[[gnu::always_inline]] inline std::size_t LinkScanMachine::RunOrStep(const char* bytes, std::size_t length, ScanEvent& event) {
    char c = bytes[0];
    event = ScanEvent::eMarkup;
    switch (_state) {
        case State::eText:
            if (c == '<') {
                _state = State::eTagStart;
                return 1;
            }
            event = ScanEvent::eText;
            return 1 + UntilByte(bytes + 1, length - 1, '<');
        case State::eTagStart:
            if (c != '/' && _mode == ScanMode::eScript)
                return 1 + UntilByte(bytes + 1, length - 1, '/');
            event = TagStart(c);
            return 1;
        case State::eClosingStart:
            event = ClosingStart(c);
            return 1;
        case State::eTagName:
            if (std::size_t run = _name.Take(bytes, length))
                return run;
            event = TagNameEnd(c);
            return 1;
        case State::eSkipTagName:
            if (std::size_t run = UntilSpaceOrClose(bytes, length))
                return run;
            _tag = TagId::eNone;
            _state = c == '>' ? State::eText : State::eAttributeName;
            return 1;
        case State::eAttributeName:
            if (std::size_t run = WhiteSpaceRun(bytes, length))
                return run;
            event = AttributeNameStart(c);
            return 1;
        case State::eAttributeLetters:
            if (std::size_t run = AttributeLettersRun(bytes, length))
                return run;
            event = AttributeLettersEnd(c);
            return 1;
        case State::eSkipAttribute:
            if (std::size_t run = UntilSpaceOrClose(bytes, length))
                return run;
            _state = c == '>' ? State::eText : State::eAttributeName;
            return 1;
        case State::eValueStart:
            if (std::size_t run = WhiteSpaceRun(bytes, length)) {
                event = ScanEvent::eSpaceBeforeValue;
                return run;
            }
            event = ValueStart(c);
            return 1;
        case State::eDoubleQuotedValue:
            return ValueRunOrEnd(UntilQuoteOrClose(bytes, length, '"'), c, event);
        case State::eSingleQuotedValue:
            return ValueRunOrEnd(UntilQuoteOrClose(bytes, length, '\''), c, event);
        case State::eUnquotedValue:
            return ValueRunOrEnd(UntilSpaceOrClose(bytes, length), c, event);
    }
    return 1;
}

// Inside a script element only "</" begins a tag.
ScanEvent LinkScanMachine::TagStart(char c) {
    if (c == '/')
        return Go(State::eClosingStart);
    if (_mode == ScanMode::eScript)
        return ScanEvent::eMarkup;
    _closing = false;
    if (c == '>')
        return Go(State::eText);
    return Go(_name.Begin(LinkTagNames(), c) ? State::eTagName : State::eSkipTagName);
}

ScanEvent LinkScanMachine::ClosingStart(char c) {
    _closing = true;
    if (_name.Begin(ClosingLinkTagNames(), c))
        return Go(State::eTagName);
    return Go(c == '>' ? State::eText : State::eSkipTagName);
}

// c goes on with no name of the table.
ScanEvent LinkScanMachine::TagNameEnd(char c) {
    bool ends = IsHtmlSpace(c) || c == '>';
    if (ends && _name.Complete()) {
        _tag = static_cast<TagId>(_name.Id());
        ApplyTagEffect();
        return Go(c == '>' ? State::eText : State::eAttributeName, ScanEvent::eTagDone);
    }
    return Go(c == '>' ? State::eText : State::eSkipTagName);
}

void LinkScanMachine::ApplyTagEffect() {
    if (_tag == TagId::eScript)
        _mode = _closing ? ScanMode::eNormal : ScanMode::eScript;
    else if (_tag == TagId::eA)
        _mode = !_closing && _anchors == Anchors::eCollected ? ScanMode::eAnchor : ScanMode::eNormal;
}

// c is no white space.
ScanEvent LinkScanMachine::AttributeNameStart(char c) {
    if (c == '>')
        return Go(State::eText);
    return Go(_name.Begin(LinkAttributeNames(), c) ? State::eAttributeLetters : State::eSkipAttribute);
}

// c goes on with no name of the table, and is no white space after a whole one.
ScanEvent LinkScanMachine::AttributeLettersEnd(char c) {
    if (c == '>')
        return Go(State::eText);
    if (_name.Complete() && c == '=') {
        _attribute = static_cast<AttributeId>(_name.Id());
        return Go(State::eValueStart);
    }
    return Go(State::eSkipAttribute);
}

// c is no white space.
ScanEvent LinkScanMachine::ValueStart(char c) {
    if (c == '"')
        return Go(State::eDoubleQuotedValue, ScanEvent::eValueOpen);
    if (c == '\'')
        return Go(State::eSingleQuotedValue, ScanEvent::eValueOpen);
    if (c == '>')
        return Go(State::eText, ScanEvent::eValueOpen);
    return Go(State::eUnquotedValue, ScanEvent::eValueFirst);
}

// run is the count of value bytes from c on; without any, c ends the value.
std::size_t LinkScanMachine::ValueRunOrEnd(std::size_t run, char c, ScanEvent& event) {
    if (run > 0) {
        event = ScanEvent::eValueByte;
        return run;
    }
    event = ScanEvent::eValueEnd;
    _state = c == '>' ? State::eText : State::eAttributeName;
    return 1;
}

// The letters that go on with a name, and white space after a whole one
// (which a letter may still go on with: "src set" is srcset).
std::size_t LinkScanMachine::AttributeLettersRun(const char* bytes, std::size_t length) {
    std::size_t count = 0;
    while (count < length && (_name.Next(bytes[count]) || (_name.Complete() && IsHtmlSpace(bytes[count]))))
        ++count;
    return count;
}
