#pragma once
// The crawler's link scanner: reports every completed value of a recognized
// attribute. The link values of an a tag are held until the tag's "</a>"
// and then reported once as its href, with the text of the anchor; its
// other values (rel, srcset, style) are reported at once. Also tells where
// each tag ends and hands over the text of style elements. Owns its
// buffers; not thread-safe.

#include <string>

#include "Kiv/src/Crawler/Scanner.h"
#include "Shared/src/Links/LinkScanMachine.h"

class LinkScanner : public Scanner {
protected:
    // A completed value; anchorText is the text read so far inside an a
    // element. Both are valid during the call only.
    virtual void OnAttribute(TagId tag, AttributeId attribute, const std::string& value,
                             const std::string& anchorText) = 0;
    // The ">" of a tag was read; tag is eNone for a closing tag or one
    // outside the table.
    virtual void OnTagEnd(TagId) {}
    // The text of a style element, from its tag's ">" to its "</style"
    // (or the page's end); valid during the call only.
    virtual void OnStyleElement(const std::string&) {}
    // Hands over a style element that the page's end cuts off.
    void OnFinish() override;

private:
    void Scan(std::string_view block) override;
    // Takes what the machine takes in one piece from at on; gives where it stops.
    const char* Take(const char* at, const char* end);
    // Takes a style element's bytes up to end or through its "</style"
    // and the byte after it; gives where it stops.
    const char* TakeStyle(const char* at, const char* end);
    bool StyleEnds() const;
    void EndTag(char c);
    void TagEnded();
    // The link values of an a tag go to the anchor value.
    std::string& Value();

    LinkScanMachine _machine{Anchors::eCollected};
    std::string _value;
    std::string _anchorValue;
    std::string _anchorText;
    TagId _openTag = TagId::eNone;  // the opening tag being read, when the table has it
    bool _inStyle = false;
    std::string _style;
    std::size_t _styleLess = std::string::npos;  // where the last "<" stands in _style
};
