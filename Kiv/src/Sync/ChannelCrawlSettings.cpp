/*
 * Builds one channel's crawl settings from its stored values, then lets the run's two overrides
 * change the option bits.
 */
#include "Kiv/src/Sync/ChannelCrawlSettings.h"

#include "Kiv/src/Sync/SyncOptions.h"
#include "WinLib2/Text.h"

namespace {

// The channel flags that are passed on to the crawl; the others are masked out.
constexpr std::uint32_t kChannelOptions =
    kCrawlImages | kCrawlFiles | kCrawlOffSiteLinks | kCrawlOffSiteImages | kCrawlNewLinksOnly;

// Keep leaves the bits as they are and on sets them; any other value clears them.
void Override(std::uint32_t& options, std::uint32_t bits, std::uint32_t override) {
    if (override == kKeepOption)
        return;
    if (override == kOptionOn)
        options |= bits;
    else
        options &= ~bits;
}

}  // namespace

CrawlSettings ChannelCrawlSettings(const ChannelInfo& channel, std::uint32_t images, std::uint32_t files) {
    CrawlSettings settings;
    settings.startUrl = Win::ToNarrow(channel.Url());
    settings.userName = Win::ToNarrow(channel.UserName());
    settings.password = Win::ToNarrow(channel.Password());
    settings.options = channel.Flags() & kChannelOptions;
    settings.maxLevel = static_cast<std::uint32_t>(channel.MaxLevel());
    settings.maxOffSiteLevel = static_cast<std::uint32_t>(channel.MaxOffSiteLevel());
    settings.newLinksStartLevel = static_cast<std::uint32_t>(channel.NewLinksOnlyLevel());
    settings.maxChannelSize = static_cast<std::uint32_t>(channel.MaxChannelSize());
    settings.maxImageSize = static_cast<std::uint32_t>(channel.MaxImageSize());
    settings.maxFileSize = static_cast<std::uint32_t>(channel.MaxFileSize());
    // Must follow the copying of the flags, which would overwrite it. One override governs both
    // image bits, so on also fetches off-site images for a channel that had them switched off.
    Override(settings.options, kCrawlImages | kCrawlOffSiteImages, images);
    Override(settings.options, kCrawlFiles, files);
    return settings;
}
