#pragma once
// The tag and attribute names that the link scanners recognize, with their
// identifiers (a tag's position in the alphabetical list of HTML 4.01
// elements; tags it does not have come after its 91). Shared by the crawler's link scanner and Kivaph's page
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
    eStyle = 76,
    eSource = 92,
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
    // Not links themselves: rel tells what a link element's href is; a
    // srcset holds several URLs and a style attribute a style sheet's text.
    eRel = 14,
    eSrcset = 15,
    eStyle = 16,
};

// The tags of the table, the tags recognized after "</" (a, script and
// style only), and the attributes.
std::span<const NamedId> LinkTagNames();
std::span<const NamedId> ClosingLinkTagNames();
std::span<const NamedId> LinkAttributeNames();
