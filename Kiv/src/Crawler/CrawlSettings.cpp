#include "Kiv/src/Crawler/CrawlSettings.h"

bool CrawlSettings::ShouldFetch(std::uint32_t level, ObjectKind kind) const {
    // An image shown in a page belongs to the page's level.
    if ((kind & KIND_INLINE) && level > 0)
        --level;
    if (kind & KIND_IMAGE) {
        if (kind & KIND_OFFSITE)
            return Has(kCrawlOffSiteImages);
        return Has(kCrawlImages) || level == 0;
    }
    // A style sheet comes with the page that uses it; one from another
    // site, as that site's pictures, with the off-site images.
    if (kind & KIND_STYLE)
        return (kind & KIND_OFFSITE) ? Has(kCrawlOffSiteImages) : level < maxLevel;
    if (kind & KIND_FILE)
        return Has(kCrawlFiles);
    bool offSite = (kind & KIND_OFFSITE) != 0;
    if (level >= (offSite ? maxOffSiteLevel : maxLevel))
        return false;
    return !offSite || Has(kCrawlOffSiteLinks);
}

bool CrawlSettings::ShouldFetch(std::uint32_t level, ObjectKind kind, std::uint32_t length) const {
    if (!ShouldFetch(level, kind))
        return false;
    std::uint32_t limit = 0;
    if (kind & KIND_IMAGE)
        limit = maxImageSize;
    else if (kind & KIND_FILE)
        limit = maxFileSize;
    return limit == 0 || length < limit;
}
