#pragma once
// Offering what a style sheet uses: the sheets it imports, and the
// pictures and fonts its url() values name, as inline objects of the page
// the sheet belongs to. For stored style sheets, style elements and style
// attributes alike. Values only; not thread-safe (the offer is not).

#include <string_view>

#include "Kiv/src/Crawler/LinkOffer.h"

// sheet's references are resolved against base and offered through offer,
// at the level that level names.
void OfferStyleSheetLinks(std::string_view sheet, std::string_view base, LinkOffer& offer, LinkLevel level);
