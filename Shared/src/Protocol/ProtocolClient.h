#pragma once
// The host side of one request to a protocol handler, as a browser drives
// it: a protocol object from the handler's class factory, Start with a sink
// and bind information, Read until S_FALSE, Terminate, Release. Everything
// happens on the calling thread. The client keeps a reference to the
// factory, which must remain live (its library loaded) while the client is
// used; one client is used by one thread at a time.

#include <string>
#include <string_view>
#include <vector>

#include "Com/InternetProtocol.h"
#include "Shared/src/Protocol/ProtocolErrors.h"
#include "Shared/src/Protocol/SinkReport.h"

// What one request gave.
struct ProtocolAnswer {
    std::vector<SinkReport> reports;        // every sink report, in order
    std::vector<std::u16string> redirects;  // the targets of BINDSTATUS_REDIRECTING, in order
    std::u16string mimeType;                // the last BINDSTATUS_MIMETYPEAVAILABLE; empty when none came
    std::string bytes;                      // what Read gave
    HRESULT result = S_OK;                  // the first failure (of Start, ReportResult or Read), else S_OK

    // Where the request ended up: the last redirection's target, or url.
    std::u16string FinalUrl(std::u16string_view url) const;
};

class ProtocolClient {
public:
    // The most bytes one request may give: the size a handler reports is 32 bits.
    static constexpr std::size_t kMostBytes = 0xFFFFFFFFu;
    static constexpr ULONG kReadChunk = 16384;

    explicit ProtocolClient(IClassFactory& factory);
    ~ProtocolClient() { _factory.Release(); }
    ProtocolClient(const ProtocolClient&) = delete;
    ProtocolClient& operator=(const ProtocolClient&) = delete;

    // Asks for url with the request method ("GET" for pages and pictures).
    // answer holds what the handler reported and gave, also on failure.
    // On failure err holds kNoProtocolObject (the factory failed; answer.result
    // is its result), kRequestRefused (Start failed), kRequestFailed
    // (ReportResult gave a failure, or the handler never reported a result),
    // kAnswerReadFailed (Read failed, gave more than asked or than kMostBytes, or
    // answered S_OK without bytes), or kOutOfMemory.
    void Fetch(std::u16string_view url, std::string_view method, ProtocolAnswer& answer,
               Win::ErrorHolder& err) const;

private:
    IClassFactory& _factory;
};
