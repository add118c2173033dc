#pragma once
// The HTTP state of one crawl and the fetching operations the crawler
// calls: the Internet root, the connection to the current host, the request
// thread. Owned by its crawler; used on the crawler's thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Kiv/src/Crawler/CrawlSettings.h"
#include "Kiv/src/Crawler/HostTable.h"
#include "Kiv/src/Crawler/ProgressReceiver.h"
#include "Kiv/src/Crawler/RequestSender.h"
#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/InternetConnection.h"
#include "Platform/Http/InternetRoot.h"
#include "WinLib2/Exception.h"

inline constexpr const char16_t* kSendFailed = u"Failed to send request to remote host.";

class ClassicCrawlerHttp {
public:
    // settings, hosts and abort must outlive this object.
    ClassicCrawlerHttp(const CrawlSettings& settings, const HostTable& hosts,
                       const std::atomic<std::uint32_t>& abort);
    ~ClassicCrawlerHttp();

    void OpenInternet(ErrorHolder& err);
    // A sent request, or (on failure) an empty one with err set.
    Platform::HttpRequest OpenRequest(const char* url, std::uint32_t hostIndex, ErrorHolder& err);
    std::optional<std::uint32_t> QueryStatus(const Platform::HttpRequest& request) const;
    std::string QueryHeader(const Platform::HttpRequest& request, std::string_view name) const;
    // Known only when present and not 0.
    std::optional<std::uint32_t> QueryNumber(const Platform::HttpRequest& request,
                                             std::string_view name) const;
    // The whole body; on failure body holds what was read before it.
    void ReadBody(const Platform::HttpRequest& request, ProgressReceiver* progress, std::uint32_t expected,
                  std::string& body, ErrorHolder& err);

private:
    std::chrono::milliseconds TimeOut() const;

    const CrawlSettings& _settings;
    const HostTable& _hosts;
    const std::atomic<std::uint32_t>& _abort;
    std::shared_ptr<const Platform::InternetRoot> _root;
    std::shared_ptr<Platform::InternetConnection> _connection;
    std::int64_t _connectionHost = -1;
    RequestSender _sender;
};
