#pragma once
// Which object of a crawl is the channel's start page: the start URL, and
// once the start page redirects (or refreshes) elsewhere, the target. A
// crawl that never has its start page fails, so that the stored copy is not
// replaced by nothing of use; the errors below name the reason. A plain
// value owned by its crawler; one thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Base/Exception.h"
#include "Kiv/src/Crawler/CrawlSettings.h"

class StartPage {
public:
    // url as it was queued.
    explicit StartPage(std::string url) : _url(std::move(url)) {}

    // Whether url is the start page and it has not been had yet.
    bool Is(std::string_view url) const;
    // When from is the start page, the start page is now to.
    void Follow(std::string_view from, std::string_view to);
    // When url is the start page, it has been had (stored or carried over).
    void Reached(std::string_view url);
    bool WasReached() const { return _reached; }

private:
    std::string _url;
    bool _reached = false;
};

// "The start page answered STATUS.", or "The start page gave no usable
// answer." without a status.
void RaiseStartPageAnswer(std::optional<std::uint32_t> status, Win::ErrorHolder& err);
// Why settings leave out a start page of kind at level that ShouldFetch
// (with its announced length, when known) refused.
void RaiseStartPageLeftOut(const CrawlSettings& settings, std::uint32_t level, ObjectKind kind,
                           Win::ErrorHolder& err);
