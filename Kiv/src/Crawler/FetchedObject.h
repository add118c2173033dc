#pragma once
// An object fetched ahead of the crawl: the outcome of sending its request,
// the status and headers of the answer and, when the crawl will want it,
// the body read within a limit. The crawl later handles it as it would the
// open request, applying its own body limit then. Owns what it holds; used
// by one thread at a time.

#include <array>
#include <functional>

#include "Kiv/src/Crawler/CrawlQueue.h"
#include "Kiv/src/Crawler/ObjectResponse.h"

class FetchedObject final : public ObjectResponse {
public:
    // Whether the body of an answer is to be read.
    using BodyWanted = std::function<bool(const QueueItem& item, const ObjectResponse& answer)>;

    // Opens item's request with http and puts it on its way (see
    // HttpFetcher::StartRequest). Whatever was held before goes.
    void Start(HttpFetcher& http, const QueueItem& item);
    // Waits for the answer to the request started and keeps it, reading its
    // body within limit when wanted says so; progress is told how it grows.
    void Finish(HttpFetcher& http, const QueueItem& item, const BodyWanted& wanted, const BodyLimit& limit,
                BodyProgress& progress);

    // Why the request could not be sent (see HttpFetcher::OpenRequest); then nothing else is held.
    Win::ErrorHolder& SendError() { return _sendError; }

    std::optional<std::uint32_t> Status() const override { return _status; }
    std::string Header(ResponseHeader which) const override {
        return _headers[static_cast<std::size_t>(which)];
    }
    std::optional<std::uint32_t> Length() const override { return _length; }
    // Hands out the body read ahead, or the limit's error when it is past
    // limit; progress is told its size once.
    void ReadBody(BodyProgress& progress, std::uint32_t expectedLength, const BodyLimit& limit,
                  ResponseBody& body, Win::ErrorHolder& err) override;

private:
    void Clear();

    Platform::HttpRequest _request;  // from Start to Finish
    Win::ErrorHolder _sendError;
    std::optional<std::uint32_t> _status;
    std::array<std::string, 4> _headers;  // by ResponseHeader
    std::optional<std::uint32_t> _length;
    ResponseBody _body;
    Win::ErrorHolder _bodyError;
};
