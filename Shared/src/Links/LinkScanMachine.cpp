#include "Shared/src/Links/LinkScanMachine.h"

#include <cstring>

namespace {

// The count of bytes before the first that ends a name or an unquoted value.
std::size_t UntilSpaceOrClose(const char* bytes, std::size_t length) {
    std::size_t count = 0;
    while (count < length && !IsHtmlSpace(bytes[count]) && bytes[count] != '>')
        ++count;
    return count;
}

// The count of bytes before the first quote or ">".
std::size_t UntilQuoteOrClose(const char* bytes, std::size_t length, char quote) {
    const void* found = std::memchr(bytes, quote, length);
    std::size_t count = found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes) : length;
    const void* close = std::memchr(bytes, '>', count);
    return close ? static_cast<std::size_t>(static_cast<const char*>(close) - bytes) : count;
}

}  // namespace

ScanEvent LinkScanMachine::Step(char c) {
    switch (_state) {
        case State::eText:
            if (c == '<')
                return Go(State::eTagStart);
            return ScanEvent::eText;
        case State::eTagStart:
            return TagStart(c);
        case State::eClosingStart:
            return ClosingStart(c);
        case State::eTagName:
            return TagName(c);
        case State::eSkipTagName:
            if (IsHtmlSpace(c) || c == '>') {
                _tag = TagId::eNone;
                return Go(c == '>' ? State::eText : State::eAttributeName);
            }
            return ScanEvent::eMarkup;
        case State::eAttributeName:
            return AttributeName(c);
        case State::eAttributeLetters:
            return AttributeLetters(c);
        case State::eSkipAttribute:
            if (IsHtmlSpace(c))
                return Go(State::eAttributeName);
            if (c == '>')
                return Go(State::eText);
            return ScanEvent::eMarkup;
        case State::eValueStart:
            return ValueStart(c);
        case State::eDoubleQuotedValue:
            return Value(c, '"');
        case State::eSingleQuotedValue:
            return Value(c, '\'');
        case State::eUnquotedValue:
            return Value(c, 0);
    }
    return ScanEvent::eMarkup;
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

ScanEvent LinkScanMachine::TagName(char c) {
    if (_name.Next(c))
        return ScanEvent::eMarkup;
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

ScanEvent LinkScanMachine::AttributeName(char c) {
    if (IsHtmlSpace(c))
        return ScanEvent::eMarkup;
    if (c == '>')
        return Go(State::eText);
    return Go(_name.Begin(LinkAttributeNames(), c) ? State::eAttributeLetters : State::eSkipAttribute);
}

ScanEvent LinkScanMachine::AttributeLetters(char c) {
    if (_name.Next(c))
        return ScanEvent::eMarkup;
    if (c == '>')
        return Go(State::eText);
    if (_name.Complete() && IsHtmlSpace(c))
        return ScanEvent::eMarkup;
    if (_name.Complete() && c == '=') {
        _attribute = static_cast<AttributeId>(_name.Id());
        return Go(State::eValueStart);
    }
    return Go(State::eSkipAttribute);
}

ScanEvent LinkScanMachine::ValueStart(char c) {
    if (IsHtmlSpace(c))
        return ScanEvent::eSpaceBeforeValue;
    if (c == '"')
        return Go(State::eDoubleQuotedValue, ScanEvent::eValueOpen);
    if (c == '\'')
        return Go(State::eSingleQuotedValue, ScanEvent::eValueOpen);
    if (c == '>')
        return Go(State::eText, ScanEvent::eValueOpen);
    return Go(State::eUnquotedValue, ScanEvent::eValueFirst);
}

// quote is 0 for an unquoted value, which white space ends.
ScanEvent LinkScanMachine::Value(char c, char quote) {
    if (quote ? c == quote : IsHtmlSpace(c))
        return Go(State::eAttributeName, ScanEvent::eValueEnd);
    if (c == '>')
        return Go(State::eText, ScanEvent::eValueEnd);
    return ScanEvent::eValueByte;
}

std::size_t LinkScanMachine::PassOver(const char* bytes, std::size_t length, ScanEvent& event) const {
    switch (_state) {
        case State::eText: {
            event = ScanEvent::eText;
            const void* open = std::memchr(bytes, '<', length);
            return open == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(open) - bytes);
        }
        case State::eSkipTagName:
        case State::eSkipAttribute:
            event = ScanEvent::eMarkup;
            return UntilSpaceOrClose(bytes, length);
        case State::eDoubleQuotedValue:
            event = ScanEvent::eValueByte;
            return UntilQuoteOrClose(bytes, length, '"');
        case State::eSingleQuotedValue:
            event = ScanEvent::eValueByte;
            return UntilQuoteOrClose(bytes, length, '\'');
        case State::eUnquotedValue:
            event = ScanEvent::eValueByte;
            return UntilSpaceOrClose(bytes, length);
        default:
            return 0;
    }
}
