/*
 * Supplies the name tables that LinkScanMachine passes to NameMatcher, which narrows a range of
 * entries letter by letter. That search needs names that are not empty, in lower case and in
 * ascending order, so that names with a common prefix stand together.
 */
#include "Shared/src/Links/LinkTables.h"

namespace {

// The id is a plain byte so that one matcher serves both enums; LinkScanMachine casts it back.
constexpr NamedId Tag(std::string_view name, TagId id) {
    return {name, static_cast<std::uint8_t>(id)};
}
constexpr NamedId Attribute(std::string_view name, AttributeId id) {
    return {name, static_cast<std::uint8_t>(id)};
}

// A name must stand before the longer ones it begins, because Complete looks only at the first
// candidate: after "a", "area" is still possible.
constexpr NamedId kTags[] = {
    Tag("a", TagId::eA),           Tag("area", TagId::eArea),
    Tag("base", TagId::eBase),     Tag("blockquote", TagId::eBlockquote),
    Tag("body", TagId::eBody),     Tag("del", TagId::eDel),
    Tag("frame", TagId::eFrame),   Tag("head", TagId::eHead),
    Tag("iframe", TagId::eIframe), Tag("img", TagId::eImg),
    Tag("input", TagId::eInput),   Tag("ins", TagId::eIns),
    Tag("link", TagId::eLink),     Tag("q", TagId::eQ),
    Tag("script", TagId::eScript), Tag("source", TagId::eSource),
    Tag("style", TagId::eStyle),
};

// Any other closing tag is skipped without eTagDone.
constexpr NamedId kClosingTags[] = {Tag("a", TagId::eA), Tag("script", TagId::eScript),
                                    Tag("style", TagId::eStyle)};

// Sorted by name, not by id: "rel" (14) precedes "src" (12).
constexpr NamedId kAttributes[] = {
    Attribute("background", AttributeId::eBackground),
    Attribute("cite", AttributeId::eCite),
    Attribute("classid", AttributeId::eClassid),
    Attribute("codebase", AttributeId::eCodebase),
    Attribute("data", AttributeId::eData),
    Attribute("href", AttributeId::eHref),
    Attribute("longdesc", AttributeId::eLongdesc),
    Attribute("profile", AttributeId::eProfile),
    Attribute("rel", AttributeId::eRel),
    Attribute("src", AttributeId::eSrc),
    Attribute("srcset", AttributeId::eSrcset),
    Attribute("style", AttributeId::eStyle),
    Attribute("usemap", AttributeId::eUsemap),
};

}  // namespace

std::span<const NamedId> LinkTagNames() {
    return kTags;
}
std::span<const NamedId> ClosingLinkTagNames() {
    return kClosingTags;
}
std::span<const NamedId> LinkAttributeNames() {
    return kAttributes;
}
