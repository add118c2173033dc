#pragma once
// The limits of one channel's crawl, built by the synchronization run from
// the channel's settings, and the decisions they make about an object. A
// plain value owned by its crawler; thread-safe to read.

#include <cstdint>
#include <string>

#include "Shared/src/Url/ObjectKind.h"

// Option bits of a crawl.
inline constexpr std::uint32_t kCrawlImages = 1;
inline constexpr std::uint32_t kCrawlFiles = 2;
inline constexpr std::uint32_t kCrawlOffSiteLinks = 4;
inline constexpr std::uint32_t kCrawlOffSiteImages = 8;
inline constexpr std::uint32_t kCrawlNewLinksOnly = 16;

struct CrawlSettings {
    std::string startUrl;
    std::string userName;
    std::string password;
    std::uint32_t options = 0;
    // Pages are fetched while their level is below these.
    std::uint32_t maxLevel = 0;
    std::uint32_t maxOffSiteLevel = 0;
    // With kCrawlNewLinksOnly, objects up to this level are fetched again.
    std::uint32_t newLinksStartLevel = 0;
    // Bytes; 0 means no limit.
    std::uint32_t maxChannelSize = 0;
    std::uint32_t maxImageSize = 0;
    std::uint32_t maxFileSize = 0;
    // The most objects fetched at once (1 to 16); 1 fetches one at a time.
    std::uint32_t connections = 1;

    bool Has(std::uint32_t option) const { return (options & option) != 0; }

    // Whether an object of kind found at level is to be fetched.
    bool ShouldFetch(std::uint32_t level, ObjectKind kind) const;
    // The same for an object whose announced length is known: it must also
    // stay below the size limit of its kind.
    bool ShouldFetch(std::uint32_t level, ObjectKind kind, std::uint32_t length) const;
};
