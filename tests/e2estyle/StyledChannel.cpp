/*
 * Runs the styled site just long enough for one synchronization into the store and keeps the
 * site's host and the paths it was asked for.
 */
#include "StyledChannel.h"

#include "StyledSite.h"

namespace e2estyle {

const StyledChannel& StyledChannel::Get() {
    // Never deleted, so no destructor runs at exit.
    static const StyledChannel* channel = new StyledChannel;
    return *channel;
}

StyledChannel::StyledChannel() {
    StyledSite site;
    if (site.Port() == 0) {
        _store.SetProblem("the site cannot listen on 127.0.0.1");
        return;
    }
    _siteHost = site.Host();
    if (!_store.AddAndSynchronize("http://" + _siteHost + kStartPath, kChannelName,
                                  {"--images", "on", "--files", "on"}))
        return;
    // Stopped first, so the set copied next is final.
    site.Stop();
    _asked = site.Asked();
}

// The bytes C3 A9 become %C3%A9; a % already there stays, so escaped names pass unchanged.
std::string EscapedPath(const std::string& path) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string escaped;
    for (char c : path) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            escaped += c;
            continue;
        }
        escaped += '%';
        escaped += kDigits[byte >> 4];
        escaped += kDigits[byte & 0xF];
    }
    return escaped;
}

}  // namespace e2estyle
