#include "StyledChannel.h"

#include <cstdlib>

#include "ChildProgram.h"
#include "StyledSite.h"

namespace e2estyle {

const StyledChannel& StyledChannel::Get() {
    static const StyledChannel* channel = new StyledChannel;
    return *channel;
}

StyledChannel::StyledChannel() {
    setenv("LARKVALE_REGISTRY", _folder.Narrow("registry.sqlite3").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", _folder.Narrow().c_str(), 1);
    setenv("XDG_CACHE_HOME", _folder.Narrow("cache").c_str(), 1);
    Synchronize();
}

void StyledChannel::Synchronize() {
    StyledSite site;
    if (site.Port() == 0) {
        _problem = "the site cannot listen on 127.0.0.1";
        return;
    }
    _siteHost = site.Host();
    std::string added;
    if (!Kivctl({"data-folder", _folder.Narrow("data")}) ||
        !Kivctl({"add", "http://" + _siteHost + kStartPath, kChannelName}, &added))
        return;
    _id = added.substr(0, added.find('\n'));
    if (!Kivctl({"sync", _id, "--images", "on", "--files", "on"}))
        return;
    site.Stop();
    _asked = site.Asked();
}

bool StyledChannel::Kivctl(const std::vector<std::string>& args, std::string* output) {
    test::ProgramResult run = test::RunProgram("kivctl", args);
    if (output)
        *output = run.output;
    if (run.exitCode == 0)
        return true;
    _problem =
        "kivctl " + args[0] + " ended with " + std::to_string(run.exitCode) + ":\n" + run.output + run.errors;
    return false;
}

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
