#include "Kiv/src/Crawler/LinkScanner.h"

#include <cstring>
#include <string_view>

#include "Base/AsciiText.h"

namespace {

constexpr std::string_view kStyleEnd = "</style";

bool IsAnchorLink(AttributeId attribute) {
    return attribute != AttributeId::eRel && attribute != AttributeId::eSrcset &&
           attribute != AttributeId::eStyle;
}

}  // namespace

void LinkScanner::Scan(std::string_view block) {
    const char* at = block.data();
    const char* end = at + block.size();
    while (at < end)
        at = _inStyle ? TakeStyle(at, end) : Take(at, end);
}

void LinkScanner::OnFinish() {
    if (_inStyle)
        OnStyleElement(_style);
    _inStyle = false;
    _style.clear();
    _styleLess = std::string::npos;
}

// A style element's text is no markup: only its "</style" ends it, and
// that goes through the machine as any closing tag does.
const char* LinkScanner::TakeStyle(const char* at, const char* end) {
    while (at < end) {
        char c = *at++;
        _style += c;
        if (StyleEnds()) {
            std::string tail = _style.substr(_style.size() - kStyleEnd.size() - 1);
            _style.resize(_style.size() - tail.size());
            OnStyleElement(_style);
            _style.clear();
            _styleLess = std::string::npos;
            _inStyle = false;
            for (const char* t = tail.data(); t < tail.data() + tail.size();)
                t = Take(t, tail.data() + tail.size());
            return at;
        }
        if (c == '<')
            _styleLess = _style.size() - 1;
        // Past the bytes that could still end the element, the rest up to the next "<" goes whole.
        if (_styleLess == std::string::npos || _style.size() > _styleLess + kStyleEnd.size() + 1) {
            const void* less = std::memchr(at, '<', static_cast<std::size_t>(end - at));
            const char* run = less ? static_cast<const char*>(less) : end;
            _style.append(at, run);
            at = run;
        }
    }
    return at;
}

// "</style" ends the element when white space, "/" or ">" follows it.
bool LinkScanner::StyleEnds() const {
    std::size_t size = _style.size();
    if (size < kStyleEnd.size() + 1)
        return false;
    char after = _style[size - 1];
    if (!IsHtmlSpace(after) && after != '/' && after != '>')
        return false;
    return Win::EqualNoCase(std::string_view(_style).substr(size - 1 - kStyleEnd.size(), kStyleEnd.size()),
                            kStyleEnd);
}

std::string& LinkScanner::Value() {
    return _machine.Tag() == TagId::eA && IsAnchorLink(_machine.Attribute()) ? _anchorValue : _value;
}

// Only the first byte the machine takes can leave text (a "<"), before a
// tag is done, and only the last can go back to it.
const char* LinkScanner::Take(const char* at, const char* end) {
    bool wasInText = _machine.InText();
    ScanRun run = _machine.Advance(at, static_cast<std::size_t>(end - at));
    if (wasInText && run.event != ScanEvent::eText)
        _openTag = TagId::eNone;
    const char* bytes = at + run.markup;
    std::size_t count = run.length - run.markup;
    switch (run.event) {
        case ScanEvent::eText:
            if (_machine.Mode() == ScanMode::eAnchor)
                _anchorText.append(bytes, count);
            break;
        case ScanEvent::eTagDone:
            _openTag = _machine.Closing() ? TagId::eNone : _machine.Tag();
            EndTag(*bytes);
            break;
        case ScanEvent::eValueOpen:
            Value().clear();
            break;
        case ScanEvent::eValueFirst:
            Value().assign(bytes, count);
            break;
        case ScanEvent::eValueByte:
            Value().append(bytes, count);
            break;
        case ScanEvent::eValueEnd:
            if (&Value() == &_value)
                OnAttribute(_machine.Tag(), _machine.Attribute(), _value, _anchorText);
            break;
        case ScanEvent::eMarkup:
        case ScanEvent::eSpaceBeforeValue:
            break;
    }
    if (_machine.InText() && run.event != ScanEvent::eText)
        TagEnded();
    return at + run.length;
}

// Only a "</a>" whose ">" follows the name at once reports the anchor.
void LinkScanner::EndTag(char c) {
    if (_machine.Tag() != TagId::eA)
        return;
    if (_machine.Closing() && c == '>')
        OnAttribute(TagId::eA, AttributeId::eHref, _anchorValue, _anchorText);
    _anchorText.clear();
}

void LinkScanner::TagEnded() {
    TagId tag = _openTag;
    _openTag = TagId::eNone;
    OnTagEnd(tag);
    _inStyle = tag == TagId::eStyle;
}
