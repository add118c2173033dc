#pragma once
// How a profile's run would connect. Kept and copied with the profile; no
// run consults it. A plain value. Not synchronized.

#include <cstdint>
#include <string>

enum class ConnectionKind : std::int32_t { eAlwaysConnected = 0, eConnect = 1 };

struct ConnectionSetting {
    ConnectionKind kind = ConnectionKind::eAlwaysConnected;
    // Empty for eAlwaysConnected.
    std::u16string name;
};

bool operator==(const ConnectionSetting& a, const ConnectionSetting& b);
