#pragma once
// A style sheet object of the crawl: which responses and stored objects
// are style sheets, and offering what one uses at its own level. Values
// only; not thread-safe (the queue is not).

#include <cstdint>
#include <string_view>

#include "Kiv/src/Crawler/LinkQueue.h"
#include "Shared/src/Url/ObjectKind.h"

// A sheet is of type text/css, or of no type when a page linked it as one.
bool IsStyleSheet(std::string_view contentType, ObjectKind kind);

// Offers the sheets that sheet (the object at url, of level and kind)
// imports and the pictures and fonts it names, at the sheet's level.
void OfferStyleSheetUses(LinkQueue& queue, std::string_view siteKey, std::string_view url,
                         std::uint32_t level, ObjectKind kind, std::string_view sheet);
