/*
 * Reads a run's limits and choices from the registry, keeping the default of each value that
 * cannot be read.
 */
#include "Kiv/src/Sync/RunSettings.h"

#include <algorithm>
#include <string>

#include "Shared/src/Url/LeadingNumber.h"
#include "WinLib2/Registry.h"

namespace {
constexpr std::uint32_t kMostConnections = 16;
}

std::uint32_t UsableConnections(std::uint32_t connections) {
    return connections == 0 ? 1 : std::min(connections, kMostConnections);
}

RunSettings RunSettings::Read() {
    RunSettings settings;
    Win::SimpleKey key;
    if (!key.Open(Win::Registry::kLocalMachine, Win::kKivKey))
        return settings;
    std::uint32_t check = 0;
    std::u16string minutes;
    // The minutes are stored as text and count only while the check is on; otherwise cancelMinutes
    // stays empty, which means no limit.
    if (key.QueryNumber(u"Cancel time check", check) && check != 0 && key.QueryText(u"Cancel time", minutes))
        settings.cancelMinutes = static_cast<std::int32_t>(LeadingDecimal(minutes));
    std::uint32_t commit = 1;
    if (key.QueryNumber(u"Commit kanal", commit))
        settings.commitFailedCrawls = commit != 0;
    std::uint32_t seconds = 0;
    if (key.QueryNumber(u"TimeOut", seconds))
        settings.timeOut = std::chrono::milliseconds(std::uint64_t{seconds} * 1000);
    std::uint32_t connections = 0;
    if (key.QueryNumber(u"Connections", connections))
        settings.connections = UsableConnections(connections);
    return settings;
}
