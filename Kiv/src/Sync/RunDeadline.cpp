/*
 * Takes the current UTC time, shifts a time by minutes and compares two times. The shifting is
 * done on file times, counts of 100-nanosecond units, so that day, month and year boundaries need
 * no handling of their own.
 */
#include "Kiv/src/Sync/RunDeadline.h"

#include <chrono>
#include <tuple>

#include "Platform/Time/FileTime.h"

namespace {
// File-time units from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kUnixEpoch = 116'444'736'000'000'000;
}  // namespace

Platform::DateTime SystemTimeNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto units = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
        sinceEpoch);
    Platform::DateTime now;
    Platform::FileTimeToSystemTime(kUnixEpoch + static_cast<std::uint64_t>(units.count()), now);
    return now;
}

Platform::DateTime DeadlineAfter(const Platform::DateTime& start, std::int32_t minutes) {
    std::uint64_t fileTime = 0;
    Platform::SystemTimeToFileTime(start, fileTime);
    // Widened to 64 bits before the sign is changed, since the lowest 32-bit number has no
    // positive counterpart. 5 minutes give 3,000,000,000 units.
    std::uint64_t shift = static_cast<std::uint64_t>(minutes < 0 ? -std::int64_t{minutes} : minutes) *
                          Platform::kFileTimeUnitsPerMinute;
    if (minutes < 0)
        fileTime = shift > fileTime ? 0 : fileTime - shift;
    else
        fileTime =
            shift > Platform::kLargestFileTime - fileTime ? Platform::kLargestFileTime : fileTime + shift;
    Platform::DateTime deadline = start;
    Platform::FileTimeToSystemTime(fileTime, deadline);
    return deadline;
}

// The first differing field decides. Times within the same second are not later than each other,
// whatever their milliseconds.
bool IsLaterThan(const Platform::DateTime& a, const Platform::DateTime& b) {
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) >
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}
