#pragma once
// The two channels that an empty store gets: "BBC", then "CNN", each from
// the channel defaults with its news site, two levels deep, new links
// starting at level 1, images (off-site ones too) but no other files, no
// off-site links, and every link taken on each run. Values only; thread-safe.

#include <vector>

#include "Shared/src/Channel/ChInfo.h"

inline constexpr const char16_t* kBbcStartUrl = u"http://news.bbc.co.uk/";
inline constexpr const char16_t* kCnnStartUrl = u"http://edition.cnn.com/";

// In the order in which they are added.
std::vector<ChannelInfo> DefaultChannels();
