#pragma once
// The tag and attribute names that the link scanners recognize, with their
// identifiers (a tag's position in the alphabetical list of HTML 4.01
// elements). Shared by the crawler's link scanner and Kivaph's page
// rewriter. Constant tables; thread-safe.

#include <cstdint>
#include <span>

#include "Shared/src/Links/NameMatcher.h"

enum class TagId : std::uint8_t {
    eNone = 0,  // a tag outside the table
    eA = 1,
    eArea = 6,
    eBase = 8,
    eBlockquote = 12,
    eBody = 13,
    eDel = 23,
    eFrame = 33,
    eHead = 41,
    eIframe = 45,
    eImg = 46,
    eInput = 47,
    eIns = 48,
    eLink = 54,
    eQ = 67,
    eScript = 70,
};

enum class AttributeId : std::uint8_t {
    eNone = 0,
    eBackground = 1,
    eCite = 2,
    eClassid = 3,
    eCodebase = 4,
    eData = 6,
    eHref = 7,
    eLongdesc = 9,
    eProfile = 11,
    eSrc = 12,
    eUsemap = 13,
};

// The tags of the table, the tags recognized after "</" (a and script
// only), and the attributes.
std::span<const NamedId> LinkTagNames();
std::span<const NamedId> ClosingLinkTagNames();
std::span<const NamedId> LinkAttributeNames();
