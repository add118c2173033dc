#pragma once
// The options a synchronization command hands to a run: which channels to
// list and the two overrides. Three 32-bit words in this order. A plain value.

#include <cstdint>

// Which channels a command lists.
enum class ChannelChoice : std::uint32_t { eDue = 0, eChecked = 1, eAll = 2 };

// An override of a channel's own option for one run: 0 keeps it, 1 switches
// it on, any other value switches it off.
inline constexpr std::uint32_t kKeepOption = 0;
inline constexpr std::uint32_t kOptionOn = 1;
inline constexpr std::uint32_t kOptionOff = 2;

struct SyncOptions {
    ChannelChoice choice = ChannelChoice::eDue;
    std::uint32_t images = kKeepOption;
    std::uint32_t files = kKeepOption;
};
