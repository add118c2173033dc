#pragma once
// Cleaning a raw attribute value into link text. Values only; thread-safe.

#include <string>
#include <string_view>

// Replaces the entities "&amp;", "&quot;", "&lt;" and "&gt;", one after the
// other; each replacement is looked at again, so "&amp;amp;" becomes "&".
std::string DecodeLinkEntities(std::string_view raw);

// DecodeLinkEntities, then space, '"', '<', '>', '[', ']', '^', '`', '{',
// '|' and '}' become their "%XX" escapes and a backslash becomes "/"; every
// other byte, "%" and bytes above 127 included, stays.
std::string EscapeLinkValue(std::string_view raw);
