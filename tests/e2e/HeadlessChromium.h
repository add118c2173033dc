#pragma once
// How the reading tests start headless Chromium: a profile of its own, no
// traffic of its own to the network, and no sandbox when run as root, where
// Chromium refuses to start with one.

#include <unistd.h>

#include <string>
#include <vector>

namespace e2e {

inline constexpr const char* kChromium = "/usr/bin/chromium";

// The words before the ones that tell Chromium what to do and on which URL.
inline std::vector<std::string> HeadlessChromiumArgs(const std::string& profileFolder) {
    std::vector<std::string> args = {"--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profileFolder};
    if (getuid() == 0)
        args.push_back("--no-sandbox");
    return args;
}

}  // namespace e2e
