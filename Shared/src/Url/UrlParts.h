#pragma once
// Taking a URL and its net location apart with plain string operations.
// Nothing here fails: a component that does not fit its pattern stays empty.
// Values only; every function is thread-safe. The 8-bit and the 16-bit forms
// follow the same rules.

#include <cstdint>
#include <string>
#include <string_view>

// The seven components of a parsed URL; whole is the parsed text unchanged.
template <class Char>
struct BasicUrlParts {
    std::basic_string<Char> whole;
    std::basic_string<Char> scheme;       // before the first ":", without it
    std::basic_string<Char> netLocation;  // after a leading "//" up to the next "/"
    std::basic_string<Char> path;         // what remains of the others
    std::basic_string<Char> parameters;   // after the first ";"
    std::basic_string<Char> query;        // after the first "?"
    std::basic_string<Char> fragment;     // after the first "#"
};
using UrlParts = BasicUrlParts<char>;
using UrlPartsW = BasicUrlParts<char16_t>;

// host[:port] with optional user[:password]@ before it; port is the text
// after the colon, not checked.
template <class Char>
struct BasicNetLocation {
    std::basic_string<Char> host;
    std::basic_string<Char> port;
    std::basic_string<Char> user;
    std::basic_string<Char> password;
};
using NetLocation = BasicNetLocation<char>;
using NetLocationW = BasicNetLocation<char16_t>;

UrlParts ParseUrl(std::string_view text);
UrlPartsW ParseUrl(std::u16string_view text);

// The last "@" ends the credentials, so a password may hold "@".
NetLocation ParseNetLocation(std::string_view text);
NetLocationW ParseNetLocation(std::u16string_view text);

// The scheme as ParseUrl finds it, looked for before any fragment is cut:
// the text before the first ":" when it is not empty and holds only
// letters, digits, "+", "-" and "."; otherwise "".
std::string ExtractScheme(std::string_view text);

// 80 for "http", 443 for "https", 21 for "ftp" (any letter case); else 0.
std::uint16_t DefaultPort(std::string_view scheme);
