/*
 * Serves the local site just long enough to synchronize it into the store, once per process.
 */
#include "SynchronizedChannel.h"

#include "LocalSite.h"

namespace e2e {

const SynchronizedChannel& SynchronizedChannel::Get() {
    // Never deleted, so the store's destructor does not run at exit.
    static const SynchronizedChannel* channel = new SynchronizedChannel;
    return *channel;
}

SynchronizedChannel::SynchronizedChannel() {
    LocalSite site;
    if (site.Port() == 0) {
        _store.SetProblem("the site cannot listen on 127.0.0.1");
        return;
    }
    _siteHost = site.Host();
    if (_store.AddAndSynchronize("http://" + _siteHost + kStartPage.path, kChannelName))
        site.Stop();
}

}  // namespace e2e
