#pragma once
// A channel URL as the user types it in the channel settings: split, an
// empty prefix taken as "http://", "http://" or "https://" kept in the letter
// case typed, user information dropped. Values only; thread-safe.

#include <string>

#include "Shared/src/Channel/ChannelErrors.h"

// On success url holds prefix, host, ":" port when not 0, and path ("/"
// when none was typed). On failure err holds kOnlyHttp and url is unchanged.
void ParseTypedChannelUrl(const std::u16string& typed, std::u16string& url, Win::ErrorHolder& err);
