#include "Kiv/src/Crawler/LinkScanner.h"

#include <cstring>

void LinkScanner::Scan(std::string_view block) {
    const char* at = block.data();
    const char* end = at + block.size();
    while (at < end) {
        if (Take(*at++) == ScanEvent::eText)
            at = TakeText(at, end);
    }
}

// Text goes on until the next "<": each of its bytes would be text as well.
const char* LinkScanner::TakeText(const char* at, const char* end) {
    const void* less = std::memchr(at, '<', static_cast<std::size_t>(end - at));
    const char* textEnd = less ? static_cast<const char*>(less) : end;
    if (_machine.Mode() == ScanMode::eAnchor)
        _anchorText.append(at, textEnd);
    return textEnd;
}

ScanEvent LinkScanner::Take(char c) {
    ScanEvent event = _machine.Step(c);
    switch (event) {
        case ScanEvent::eText:
            if (_machine.Mode() == ScanMode::eAnchor)
                _anchorText += c;
            break;
        case ScanEvent::eTagDone:
            EndTag(c);
            break;
        case ScanEvent::eValueOpen:
            Value().clear();
            break;
        case ScanEvent::eValueFirst:
            Value().clear();
            Value() += c;
            break;
        case ScanEvent::eValueByte:
            Value() += c;
            break;
        case ScanEvent::eValueEnd:
            if (_machine.Tag() != TagId::eA)
                OnAttribute(_machine.Tag(), _machine.Attribute(), _value, _anchorText);
            break;
        case ScanEvent::eMarkup:
        case ScanEvent::eSpaceBeforeValue:
            break;
    }
    return event;
}

// Only a "</a>" whose ">" follows the name at once reports the anchor.
void LinkScanner::EndTag(char c) {
    if (_machine.Tag() != TagId::eA)
        return;
    if (_machine.Closing() && c == '>')
        OnAttribute(TagId::eA, AttributeId::eHref, _anchorValue, _anchorText);
    _anchorText.clear();
}
