#pragma once
// The styled site synchronized with kivctl into a store of its own, and the
// site stopped again, so that whatever reads the store afterwards reads it
// off-line. The registry, the data folder, the window-message folder and the
// browser's cache home lie in one temporary folder, set for this process and
// the programs it starts. Made once per test process: the kiv: handler, once
// loaded into it, stays with the store it was loaded over.

#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace e2estyle {

class StyledChannel {
public:
    // Made on the first call; lives until the process ends.
    static const StyledChannel& Get();

    // Empty when the channel is ready to read, else what went wrong.
    const std::string& Problem() const { return _problem; }
    // The channel's identifier as kiv: URLs write it ("00000001").
    const std::string& Id() const { return _id; }
    // The stopped site's "127.0.0.1:PORT".
    const std::string& SiteHost() const { return _siteHost; }
    // The paths the synchronization asked the site for, escapes decoded.
    const std::set<std::string>& Asked() const { return _asked; }
    // The kiv: URL of a path of the site: "kiv:/" Id "/" SiteHost path.
    std::string KivUrl(const std::string& sitePath) const {
        return "kiv:/" + _id + "/" + _siteHost + sitePath;
    }
    const test::TempFolder& Folder() const { return _folder; }

private:
    StyledChannel();
    void Synchronize();
    // Runs kivctl; yes when it ended with exit code 0, else the problem is set.
    bool Kivctl(const std::vector<std::string>& args, std::string* output = nullptr);

    test::TempFolder _folder;
    std::string _problem;
    std::string _id;
    std::string _siteHost;
    std::set<std::string> _asked;
};

// A path of the site with the bytes beyond ASCII escaped, as a browser asks for it.
std::string EscapedPath(const std::string& path);

}  // namespace e2estyle
