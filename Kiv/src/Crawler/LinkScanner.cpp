#include "Kiv/src/Crawler/LinkScanner.h"

void LinkScanner::Scan(std::string_view block) {
    for (char c : block)
        Take(c);
}

void LinkScanner::Take(char c) {
    switch (_machine.Step(c)) {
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
}

// Only a "</a>" whose ">" follows the name at once reports the anchor.
void LinkScanner::EndTag(char c) {
    if (_machine.Tag() != TagId::eA)
        return;
    if (_machine.Closing() && c == '>')
        OnAttribute(TagId::eA, AttributeId::eHref, _anchorValue, _anchorText);
    _anchorText.clear();
}
