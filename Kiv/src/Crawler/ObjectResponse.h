#pragma once
// The answer to one object's request as the crawl handles it: its status,
// the headers the crawl reads and its body. Either the answer of a request
// still open on the crawl's connection or one fetched ahead of the crawl.

#include <cstdint>
#include <optional>
#include <string>

#include "Base/Exception.h"
#include "Kiv/src/Crawler/BodyLimit.h"
#include "Kiv/src/Crawler/BodyProgress.h"
#include "Kiv/src/Crawler/HttpFetcher.h"
#include "Kiv/src/Crawler/ResponseBody.h"

class ObjectResponse {
public:
    virtual ~ObjectResponse() = default;

    // The status code, when it is usable (not 0).
    virtual std::optional<std::uint32_t> Status() const = 0;
    // The header's text as received; empty when absent.
    virtual std::string Header(ResponseHeader which) const = 0;
    // The announced length, when it is known (not 0).
    virtual std::optional<std::uint32_t> Length() const = 0;
    // The whole body, as HttpFetcher::ReadBody gives it.
    virtual void ReadBody(BodyProgress& progress, std::uint32_t expectedLength, const BodyLimit& limit,
                          ResponseBody& body, Win::ErrorHolder& err) = 0;
};

// The answer of a request open on the crawl's own connection; both must
// outlive it.
class LiveResponse final : public ObjectResponse {
public:
    LiveResponse(HttpFetcher& http, const Platform::HttpRequest& request) : _http(http), _request(request) {}

    std::optional<std::uint32_t> Status() const override { return _http.QueryStatus(_request); }
    std::string Header(ResponseHeader which) const override { return _http.QueryHeader(_request, which); }
    std::optional<std::uint32_t> Length() const override {
        return _http.QueryNumber(_request, ResponseHeader::eContentLength);
    }
    void ReadBody(BodyProgress& progress, std::uint32_t expectedLength, const BodyLimit& limit,
                  ResponseBody& body, Win::ErrorHolder& err) override {
        _http.ReadBody(_request, progress, expectedLength, limit, body, err);
    }

private:
    HttpFetcher& _http;
    const Platform::HttpRequest& _request;
};
