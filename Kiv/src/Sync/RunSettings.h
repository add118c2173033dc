#pragma once
// The settings a synchronization run reads from Kiv's registry key at its
// start, with their defaults when the key or a value is missing or of
// another type. A plain value; thread-safe to read.

#include <chrono>
#include <cstdint>
#include <optional>

struct RunSettings {
    // "Cancel time" in minutes, when "Cancel time check" is not 0 and the
    // value is there; the longest a run may go on starting channels.
    std::optional<std::int32_t> cancelMinutes;
    // "Commit kanal": commit a channel's new content also when its crawl failed.
    bool commitFailedCrawls = true;
    // "TimeOut": the time limit for establishing the connection.
    std::chrono::milliseconds timeOut{120'000};
    // "Connections": the most objects a crawl fetches at once from a host.
    std::uint32_t connections = 4;

    static RunSettings Read();
};

// A number of connections as the crawl takes it: 0 counts as 1, above 16 as 16.
std::uint32_t UsableConnections(std::uint32_t connections);
