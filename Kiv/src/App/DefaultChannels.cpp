/*
 * Builds both channels with one helper, so they differ only in name and address.
 */
#include "Kiv/src/App/DefaultChannels.h"

namespace {

ChannelInfo NewsChannel(const char16_t* name, const char16_t* startUrl) {
    ChannelInfo channel;
    channel.SetName(name);
    channel.SetUrl(startUrl);
    channel.SetMaxLevel(2);
    channel.SetNewLinksOnlyLevel(1);
    // These five flags are set explicitly either way; the others keep ChannelInfo's defaults.
    channel.SetFlags(kFlagImages | kFlagOffSiteImages, FlagState::eOn);
    channel.SetFlags(kFlagFiles | kFlagOffSiteLinks | kFlagNewLinksOnly, FlagState::eOff);
    return channel;
}

}  // namespace

std::vector<ChannelInfo> DefaultChannels() {
    return {NewsChannel(u"BBC", kBbcStartUrl), NewsChannel(u"CNN", kCnnStartUrl)};
}
