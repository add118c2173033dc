#pragma once
// The crawl settings of one channel for one run: its own settings with the
// run's overrides applied. Values only; thread-safe.

#include <cstdint>

#include "Kiv/src/Crawler/CrawlSettings.h"
#include "Shared/src/Channel/ChInfo.h"

// images and files are overrides as in SyncOptions.
CrawlSettings ChannelCrawlSettings(const ChannelInfo& channel, std::uint32_t images, std::uint32_t files);
