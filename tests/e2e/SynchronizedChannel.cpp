#include "SynchronizedChannel.h"

#include <cstdlib>

#include "ChildProgram.h"
#include "LocalSite.h"

namespace e2e {

const SynchronizedChannel& SynchronizedChannel::Get() {
    static const SynchronizedChannel* channel = new SynchronizedChannel;
    return *channel;
}

SynchronizedChannel::SynchronizedChannel() {
    setenv("LARKVALE_REGISTRY", _folder.Narrow("registry.sqlite3").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", _folder.Narrow().c_str(), 1);
    setenv("XDG_CACHE_HOME", _folder.Narrow("cache").c_str(), 1);
    setenv("XDG_DATA_HOME", _folder.Narrow("share").c_str(), 1);
    Synchronize();
}

void SynchronizedChannel::Synchronize() {
    LocalSite site;
    if (site.Port() == 0) {
        _problem = "the site cannot listen on 127.0.0.1";
        return;
    }
    _siteHost = site.Host();
    std::string added;
    if (!Kivctl({"data-folder", _folder.Narrow("data")}) ||
        !Kivctl({"add", "http://" + _siteHost + kStartPage.path, kChannelName}, &added))
        return;
    _id = added.substr(0, added.find('\n'));
    if (!Kivctl({"sync", _id}))
        return;
    site.Stop();
}

bool SynchronizedChannel::Kivctl(const std::vector<std::string>& args, std::string* output) {
    test::ProgramResult run = test::RunProgram("kivctl", args);
    if (output)
        *output = run.output;
    if (run.exitCode == 0)
        return true;
    _problem =
        "kivctl " + args[0] + " ended with " + std::to_string(run.exitCode) + ":\n" + run.output + run.errors;
    return false;
}

}  // namespace e2e
