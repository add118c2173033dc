#pragma once
// The kind bits that the crawler attaches to every queued URL, and the guess
// of a kind from a path's file extension. Values only; thread-safe.

#include <cstdint>
#include <string_view>

using ObjectKind = std::uint32_t;

inline constexpr ObjectKind KIND_TEXT = 1;      // textual object
inline constexpr ObjectKind KIND_HTML = 2;      // HTML page, always with KIND_TEXT
inline constexpr ObjectKind KIND_IMAGE = 4;     // image
inline constexpr ObjectKind KIND_INLINE = 8;    // image shown inside a page
inline constexpr ObjectKind KIND_FILE = 16;     // other downloadable file
inline constexpr ObjectKind KIND_OFFSITE = 32;  // host outside the channel's site
inline constexpr ObjectKind KIND_REFRESH = 64;  // target of a meta refresh already followed
inline constexpr ObjectKind KIND_STYLE = 128;   // style sheet a page uses, always with KIND_INLINE

// The kind of the extension after the last "." of path (matched whole,
// ignoring case): htm and html give KIND_TEXT | KIND_HTML, the known text,
// image and file extensions their bit; anything else, or no ".", gives 0.
ObjectKind ClassifyByExtension(std::string_view path);
