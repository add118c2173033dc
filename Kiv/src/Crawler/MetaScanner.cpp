#include "Kiv/src/Crawler/MetaScanner.h"

#include "Shared/src/LinkScanMachine.h"
#include "WinLib2/Text.h"

namespace {

enum MetaName : std::uint8_t { eHead = 1, eMeta, eContent, eHttpEquiv, eName };

constexpr NamedId kTags[] = {{"head", eHead}, {"meta", eMeta}};
constexpr NamedId kClosingTags[] = {{"head", eHead}};
constexpr NamedId kAttributes[] = {{"content", eContent}, {"http-equiv", eHttpEquiv}, {"name", eName}};

}  // namespace

const std::string* MetaScanner::Find(std::string_view key, PairKind kind) const {
    for (const Pair& pair : _pairs) {
        if (pair.kind == kind && EqualNoCase(std::string_view(pair.key), key))
            return &pair.content;
    }
    return nullptr;
}

// Outside tags only a "<" changes anything, and after the head nothing does.
void MetaScanner::Scan(std::string_view block) {
    std::size_t at = 0;
    while (at < block.size() && _state != State::eStopped) {
        if (_state == State::eOutside) {
            at = block.find('<', at);
            if (at == std::string_view::npos)
                return;
        }
        Step(block[at++]);
    }
}

void MetaScanner::Step(char c) {
    switch (_state) {
        case State::eOutside:
            if (c == '<')
                _state = State::eAfterLess;
            break;
        case State::eAfterLess:
            AfterLess(c);
            break;
        case State::eAfterLessSlash:
            if (c == '>')
                _state = State::eOutside;
            else
                _state = _name.Begin(kClosingTags, c) ? State::eTagName : State::eSkipTagName;
            break;
        case State::eTagName:
            TagName(c);
            break;
        case State::eSkipTagName:
            if (IsHtmlSpace(c) || c == '>')
                _state = c == '>' ? State::eOutside : State::eAttributes;
            break;
        case State::eAttributes:
            Attributes(c);
            break;
        case State::eAttributeName:
            AttributeLetters(c);
            break;
        case State::eSkipAttribute:
            if (IsHtmlSpace(c))
                _state = State::eAttributes;
            else if (c == '>')
                EndOfTag();
            break;
        case State::eValueStart:
            ValueStart(c);
            break;
        case State::eQuotedValue:
        case State::eUnquotedValue:
            Value(c);
            break;
        case State::eStopped:
            break;
    }
}

void MetaScanner::AfterLess(char c) {
    if (c == '/') {
        _closing = true;
        _state = State::eAfterLessSlash;
        return;
    }
    _closing = false;
    _state = _name.Begin(kTags, c) ? State::eTagName : State::eSkipTagName;
}

// Recording ends for good with the closing head tag.
void MetaScanner::TagName(char c) {
    if (_name.Next(c))
        return;
    bool ends = IsHtmlSpace(c) || c == '>';
    if (ends && _name.Complete()) {
        if (_name.Id() == eHead && _closing)
            _state = State::eStopped;
        else
            _state = c == '>' ? State::eOutside : State::eAttributes;
        return;
    }
    _state = c == '>' ? State::eOutside : State::eSkipTagName;
}

void MetaScanner::Attributes(char c) {
    if (IsHtmlSpace(c))
        return;
    if (c == '>')
        EndOfTag();
    else
        _state = _name.Begin(kAttributes, c) ? State::eAttributeName : State::eSkipAttribute;
}

void MetaScanner::AttributeLetters(char c) {
    if (_name.Next(c))
        return;
    if (c == '>') {
        EndOfTag();
    } else if (_name.Complete() && c == '=') {
        if (_name.Id() == eContent) {
            _target = &_content;
        } else {
            _kind = _name.Id() == eName ? PairKind::eName : PairKind::eHttpEquiv;
            _target = &_key;
        }
        _state = State::eValueStart;
    } else if (!(_name.Complete() && IsHtmlSpace(c))) {
        _state = State::eSkipAttribute;
    }
}

void MetaScanner::ValueStart(char c) {
    if (IsHtmlSpace(c))
        return;
    if (c == '>') {
        EndOfTag();
    } else if (c == '"' || c == '\'') {
        _quote = c;
        _state = State::eQuotedValue;
    } else {
        *_target += c;
        _state = State::eUnquotedValue;
    }
}

void MetaScanner::Value(char c) {
    bool ends = _state == State::eQuotedValue ? c == _quote : IsHtmlSpace(c);
    if (ends)
        _state = State::eAttributes;
    else if (c == '>')
        EndOfTag();
    else
        *_target += c;
}

void MetaScanner::EndOfTag() {
    if (_kind != PairKind::eNone && !_key.empty() && !_content.empty())
        _pairs.push_back({_kind, _key, _content});
    _kind = PairKind::eNone;
    _key.clear();
    _content.clear();
    _target = nullptr;
    _state = State::eOutside;
}
