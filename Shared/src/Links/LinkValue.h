#pragma once
// Cleaning a raw attribute value into link text. Values only; thread-safe.

#include <string>
#include <string_view>

// Replaces the entities "&amp;", "&quot;", "&lt;" and "&gt;", one after the
// other; each replacement is looked at again, so "&amp;amp;" becomes "&".
std::string DecodeLinkEntities(std::string_view raw);

// The text without the tabs, line feeds, form feeds, carriage returns and
// spaces at its start and end, which browsers drop from a link's value.
std::string_view TrimLinkSpace(std::string_view text);

// TrimLinkSpace, then space, '"', '<', '>', '[', ']', '^', '`', '{', '|'
// and '}' become their "%XX" escapes and a backslash becomes "/"; every
// other byte, "%" and bytes above 127 included, stays. For link text that
// holds no entities (a style sheet's URLs).
std::string EscapeLinkText(std::string_view text);

// EscapeLinkText of DecodeLinkEntities: an attribute's value as a link.
std::string EscapeLinkValue(std::string_view raw);
