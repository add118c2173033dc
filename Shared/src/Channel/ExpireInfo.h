#pragma once
// A channel's expiry rule: when its stored content counts as stale. A plain
// value; copies are independent. Not synchronized.

#include <array>
#include <cstdint>

#include "Shared/src/Channel/SystemTime.h"

enum class ExpireKind : std::int32_t { eNever = 0, eActiveSync = 1, eInterval = 2, eWeek = 3 };

// One day of a weekly rule: the day counts when enabled is exactly 1.
struct WeekEntry {
    std::uint8_t enabled = 0xFF;
    std::uint8_t hour = 0xFF;
    std::uint8_t minute = 0xFF;

    bool IsEnabled() const { return enabled == 1; }
    bool operator==(const WeekEntry&) const = default;
};

// Seven entries, Sunday first.
using Week = std::array<WeekEntry, 7>;

class ExpireInfo {
public:
    static constexpr std::uint64_t kUnsetInterval = 0xFFFFFFFFFFFFFFFF;
    static constexpr WeekEntry kUnsetEntry{};

    // Kind Never with the interval and the week unset.
    ExpireInfo() = default;
    // A rule exactly as stored, not checked.
    ExpireInfo(ExpireKind kind, std::uint64_t intervalMinutes, const Week& week);

    ExpireKind Kind() const { return _kind; }
    std::uint64_t IntervalMinutes() const { return _interval; }
    const Week& Days() const { return _week; }

    // Each setter resets the parts its kind does not use to their unset values.
    void SetNever();
    void SetActiveSync();
    void SetInterval(std::uint64_t minutes);
    void SetWeek(const Week& week);

    bool operator==(const ExpireInfo&) const = default;

private:
    static Week UnsetWeek();

    ExpireKind _kind = ExpireKind::eNever;
    std::uint64_t _interval = kUnsetInterval;
    Week _week = UnsetWeek();
};

// Whether content last synchronized at lastSync is stale at now under rule.
// Both times must be valid and the kind one of the four (consistency
// checks). A lastSync whose fields are no real date counts as long ago.
bool IsExpired(const ExpireInfo& rule, const SystemTime& now, const SystemTime& lastSync);
