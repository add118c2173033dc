#pragma once
// The content of a refresh pair ("5; URL=next.html") taken apart. Values
// only; thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

struct Refresh {
    std::int32_t delay = 0;  // the leading number when the content holds ";" or ","; not used
    std::string target;  // after the "url" key's "=" (else the last "=") and the spaces after it; empty: none
};

Refresh ParseRefresh(std::string_view content);
