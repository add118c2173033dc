#pragma once
// The crawler's link scanner: reports every completed value of a recognized
// attribute. Values of an a tag are held until the tag's "</a>" and then
// reported once as its href, with the text of the anchor. Owns its buffers;
// not thread-safe.

#include <string>

#include "Kiv/src/Crawler/Scanner.h"
#include "Shared/src/Links/LinkScanMachine.h"

class LinkScanner : public Scanner {
protected:
    // A completed value; anchorText is the text read so far inside an a
    // element. Both are valid during the call only.
    virtual void OnAttribute(TagId tag, AttributeId attribute, const std::string& value,
                             const std::string& anchorText) = 0;

private:
    void Scan(std::string_view block) override;
    ScanEvent Take(char c);
    // Takes the text that follows a byte of text, up to end; gives where it stops.
    const char* TakeText(const char* at, const char* end);
    void EndTag(char c);
    // Values of an a tag go to the anchor value.
    std::string& Value() { return _machine.Tag() == TagId::eA ? _anchorValue : _value; }

    LinkScanMachine _machine{Anchors::eCollected};
    std::string _value;
    std::string _anchorValue;
    std::string _anchorText;
};
