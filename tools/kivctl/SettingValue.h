#pragma once
// What kivctl set takes for each key of a channel settings file: a value is
// checked strictly here before the file's own rules apply it, so that a
// typing error is refused instead of being read as something else.

#include <string_view>

#include "Shared/src/Channel/ChInfo.h"

namespace kivctl {

enum class ValueCheck { eUnknownKey, eRefused, eApplied };

// Applies value to the setting key (compared ignoring case) when the key
// takes it. On eRefused, accepted is what the key takes ("a whole number
// from 0 to 2147483647") and settings are unchanged.
ValueCheck ApplyCheckedSetting(std::string_view key, std::string_view value, ChannelInfo& settings,
                               std::string_view& accepted);

}  // namespace kivctl
