#pragma once
// The local site synchronized with kivctl into a store of its own
// (SiteStore), and the site stopped again, so that whatever reads the store
// afterwards reads it off-line. Made once per test process: the kiv:
// handler, once loaded into it, stays with the store it was loaded over.

#include <string>
#include <vector>

#include "SiteStore.h"

namespace e2e {

class SynchronizedChannel {
public:
    // Made on the first call; lives until the process ends.
    static const SynchronizedChannel& Get();

    // Empty when the channel is ready to read, else what went wrong.
    const std::string& Problem() const { return _store.Problem(); }
    // The channel's identifier as kiv: URLs write it ("00000001").
    const std::string& Id() const { return _store.Id(); }
    // The stopped site's "127.0.0.1:PORT".
    const std::string& SiteHost() const { return _siteHost; }
    // The kiv: URL of a path of the site: "kiv:/" Id "/" SiteHost path.
    std::string KivUrl(const std::string& sitePath) const {
        return "kiv:/" + Id() + "/" + _siteHost + sitePath;
    }
    const test::TempFolder& Folder() const { return _store.Folder(); }

private:
    SynchronizedChannel();

    SiteStore _store;
    std::string _siteHost;
};

}  // namespace e2e
