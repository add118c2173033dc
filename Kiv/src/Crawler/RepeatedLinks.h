#pragma once
// The link values a scan thread has offered to the crawl's queue, so that
// the pages it scans later can pass over the ones they repeat (a site's
// navigation, on every page) without resolving and classifying them again.
// This holds because a later page's links reach the queue after those of
// the earlier pages, and the queue passes over a URL it knows: an offer
// repeated changes nothing. Only values whose absolute URL depends on no
// more of the page's base than its scheme and host are kept (see
// ResolvesFromOriginOnly), under that origin; a value from another origin
// is not found. Bounded; not thread-safe.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

class RepeatedLinks {
public:
    // Whether value was offered from a page whose base has origin.
    bool Offered(std::string_view origin, std::string_view value) const;
    // Keeps value as offered from a base of origin.
    void Keep(std::string_view origin, std::string_view value);

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::string _origin;
    std::unordered_set<std::string, TextHash, std::equal_to<>> _values;
};
