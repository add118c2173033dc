#pragma once
// The styled site synchronized with kivctl into a store of its own
// (e2e::SiteStore), images and files on, and the site stopped again, so
// that whatever reads the store afterwards reads it off-line. Made once per
// test process: the kiv: handler, once loaded into it, stays with the store
// it was loaded over.

#include <set>
#include <string>
#include <vector>

#include "SiteStore.h"

namespace e2estyle {

class StyledChannel {
public:
    // Made on the first call; lives until the process ends.
    static const StyledChannel& Get();

    // Empty when the channel is ready to read, else what went wrong.
    const std::string& Problem() const { return _store.Problem(); }
    // The channel's identifier as kiv: URLs write it ("00000001").
    const std::string& Id() const { return _store.Id(); }
    // The stopped site's "127.0.0.1:PORT".
    const std::string& SiteHost() const { return _siteHost; }
    // The paths the synchronization asked the site for, escapes decoded.
    const std::set<std::string>& Asked() const { return _asked; }
    // The kiv: URL of a path of the site: "kiv:/" Id "/" SiteHost path.
    std::string KivUrl(const std::string& sitePath) const {
        return "kiv:/" + Id() + "/" + _siteHost + sitePath;
    }

private:
    StyledChannel();

    e2e::SiteStore _store;
    std::string _siteHost;
    std::set<std::string> _asked;
};

// A path of the site with the bytes beyond ASCII escaped, as a browser asks for it.
std::string EscapedPath(const std::string& path);

}  // namespace e2estyle
