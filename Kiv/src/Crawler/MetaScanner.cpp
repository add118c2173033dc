/*
 * Runs a state machine over the page's bytes that gathers one key and one content per tag and
 * records them as a pair at the tag's ">". Scan feeds Step, and Next picks the handler for the
 * current state. The state, the name matcher and the buffers outlast a block, so a tag may be
 * split anywhere between two blocks. AttributeLetters must set _target before a value state is
 * entered, because the value handlers append through it.
 */
#include "Kiv/src/Crawler/MetaScanner.h"

#include "Shared/src/Links/LinkScanMachine.h"
#include "WinLib2/Text.h"

namespace {

enum MetaName : std::uint8_t { eHead = 1, eMeta, eContent, eHttpEquiv, eName };

constexpr NamedId kTags[] = {{"head", eHead}, {"meta", eMeta}};
constexpr NamedId kClosingTags[] = {{"head", eHead}};
constexpr NamedId kAttributes[] = {{"content", eContent}, {"http-equiv", eHttpEquiv}, {"name", eName}};

}  // namespace

const std::string* MetaScanner::Find(std::string_view key, PairKind kind) const {
    for (const Pair& pair : _pairs) {
        if (pair.kind == kind && Win::EqualNoCase(std::string_view(pair.key), key))
            return &pair.content;
    }
    return nullptr;
}

// Outside tags only a "<" changes anything, and after the head nothing does.
void MetaScanner::Scan(std::string_view block) {
    std::size_t at = 0;
    while (at < block.size() && _state != State::eStopped) {
        if (_state == State::eText) {
            at = block.find('<', at);
            if (at == std::string_view::npos)
                return;
        }
        // The "<" found above is stepped as well, since it is what moves the state out of text.
        Step(block[at++]);
    }
}

MetaScanner::State MetaScanner::Next(char c) {
    switch (_state) {
        case State::eText:
            return c == '<' ? State::eTagStart : State::eText;
        case State::eTagStart:
            return TagStart(c);
        case State::eClosingStart:
            return ClosingStart(c);
        case State::eTagName:
            return TagName(c);
        case State::eSkipTagName:
            if (c == '>')
                return State::eText;
            // Attributes are read for tags outside the table too, so a pair can come from a tag
            // other than meta.
            return IsHtmlSpace(c) ? State::eAttributeName : State::eSkipTagName;
        case State::eAttributeName:
            return AttributeName(c);
        case State::eAttributeLetters:
            return AttributeLetters(c);
        case State::eSkipAttribute:
            if (IsHtmlSpace(c))
                return State::eAttributeName;
            return c == '>' ? EndOfTag() : State::eSkipAttribute;
        case State::eValueStart:
            return ValueStart(c);
        case State::eDoubleQuotedValue:
            return Value(c, '"');
        case State::eSingleQuotedValue:
            return Value(c, '\'');
        case State::eUnquotedValue:
            return Value(c, 0);
        case State::eStopped:
            break;
    }
    return State::eStopped;
}

MetaScanner::State MetaScanner::TagStart(char c) {
    // Kept for TagName, because "head" has the same id in both tables and only the closing one
    // stops the scan.
    _closing = c == '/';
    if (_closing)
        return State::eClosingStart;
    return _name.Begin(kTags, c) ? State::eTagName : State::eSkipTagName;
}

MetaScanner::State MetaScanner::ClosingStart(char c) {
    if (c == '>')
        return State::eText;
    return _name.Begin(kClosingTags, c) ? State::eTagName : State::eSkipTagName;
}

// Recording ends for good with the closing head tag.
MetaScanner::State MetaScanner::TagName(char c) {
    if (_name.Next(c))
        return State::eTagName;
    bool ends = IsHtmlSpace(c) || c == '>';
    // A name counts only when white space or ">" follows it. "</header>" matches "head", but the
    // next "e" ends nothing, so the tag is skipped and scanning goes on.
    if (ends && _name.Complete()) {
        if (_name.Id() == eHead && _closing)
            return State::eStopped;
        return c == '>' ? State::eText : State::eAttributeName;
    }
    return c == '>' ? State::eText : State::eSkipTagName;
}

MetaScanner::State MetaScanner::AttributeName(char c) {
    if (IsHtmlSpace(c))
        return State::eAttributeName;
    if (c == '>')
        return EndOfTag();
    return _name.Begin(kAttributes, c) ? State::eAttributeLetters : State::eSkipAttribute;
}

MetaScanner::State MetaScanner::AttributeLetters(char c) {
    if (_name.Next(c))
        return State::eAttributeLetters;
    if (c == '>')
        return EndOfTag();
    // Staying in this state lets white space stand before the "=", as in content = "x".
    if (_name.Complete() && IsHtmlSpace(c))
        return State::eAttributeLetters;
    if (_name.Complete() && c == '=') {
        if (_name.Id() == eContent) {
            _target = &_content;
        } else {
            // Both attributes fill the same key buffer, and the kind tells which one it was.
            _kind = _name.Id() == eName ? PairKind::eName : PairKind::eHttpEquiv;
            _target = &_key;
        }
        return State::eValueStart;
    }
    return State::eSkipAttribute;
}

MetaScanner::State MetaScanner::ValueStart(char c) {
    if (IsHtmlSpace(c))
        return State::eValueStart;
    // The value is still empty here, so a tag such as <meta name=> records nothing.
    if (c == '>')
        return EndOfTag();
    if (c == '"')
        return State::eDoubleQuotedValue;
    if (c == '\'')
        return State::eSingleQuotedValue;
    *_target += c;
    return State::eUnquotedValue;
}

// quote is 0 for an unquoted value, which white space ends.
MetaScanner::State MetaScanner::Value(char c, char quote) {
    if (quote ? c == quote : IsHtmlSpace(c))
        return State::eAttributeName;
    // This holds inside quotes too, so an unclosed quote cannot run past its tag's ">".
    if (c == '>')
        return EndOfTag();
    *_target += c;
    // Three states share this handler, and returning the current one keeps the kind of quoting.
    return _state;
}

// Records the tag's pair when it has both a key and a content.
MetaScanner::State MetaScanner::EndOfTag() {
    // For <meta http-equiv="Refresh" content="5"> this stores eHttpEquiv, "Refresh" and "5". The
    // order of the two attributes does not matter, as both wait for the ">".
    if (_kind != PairKind::eNone && !_key.empty() && !_content.empty())
        _pairs.push_back({_kind, _key, _content});
    // The next tag must start empty, or its values would be appended to this tag's.
    _kind = PairKind::eNone;
    _key.clear();
    _content.clear();
    _target = nullptr;
    return State::eText;
}
