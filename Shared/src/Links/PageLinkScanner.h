#pragma once
// A copying link scanner: every byte of the page goes to the sink as it is
// read, except the values of recognized attributes, which are handed to
// OnLink first and written as it leaves them. The states, names and script
// mode are those of the crawler's link scanner; a tags have no anchor mode.
// Output reaches the sink in pieces of more than 1024 bytes, except the
// last. Holds a reference to the sink, which must remain live while the
// scanner is used. Not thread-safe.

#include <cstddef>
#include <string>
#include <string_view>

#include "Shared/src/Links/ByteSink.h"
#include "Shared/src/Links/LinkScanMachine.h"

class PageLinkScanner {
public:
    explicit PageLinkScanner(ByteSink& sink) : _sink(sink) {}
    PageLinkScanner(const PageLinkScanner&) = delete;
    PageLinkScanner& operator=(const PageLinkScanner&) = delete;
    virtual ~PageLinkScanner() = default;

    void Feed(const char* bytes, std::size_t length);
    void Feed(std::string_view block) { Feed(block.data(), block.size()); }
    // Writes what is left and finishes the sink. A value still being read
    // is dropped: the page ends before it.
    void Finish();

protected:
    // A completed value, which OnLink may replace.
    virtual void OnLink(TagId tag, AttributeId attribute, std::string& value) = 0;

private:
    static constexpr std::size_t kPieceLimit = 1024;

    // A byte or run that is not copied as it is: value bytes, the end of a
    // value, dropped white space.
    void Take(ScanEvent event, std::string_view bytes);
    void Emit(std::string_view bytes);
    void EmitRun(std::string_view bytes);
    void Flush();

    ByteSink& _sink;
    LinkScanMachine _machine{Anchors::eIgnored};
    std::string _value;
    std::string _output;
};
