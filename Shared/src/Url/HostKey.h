#pragma once
// The connection target of a URL: its host and port. Values only; thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

struct HostKey {
    std::string host;
    std::uint16_t port = 0;

    // Equal ports and hosts that are equal ignoring letter case.
    bool SameAs(const HostKey& other) const;
};

// The host of url and the port written in it (as a 16-bit number), or the
// default port of its scheme when none is written.
HostKey HostKeyOf(std::string_view url);
