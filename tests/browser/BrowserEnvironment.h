#pragma once
// A private world for one browser test: the registry, the window-message
// folder, the cache home and the data home in a temporary folder, for this
// process and the programs it starts; the old settings come back afterwards.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"

namespace test {

class BrowserEnvironment {
public:
    BrowserEnvironment() {
        Set("LARKVALE_REGISTRY", _folder.Narrow("registry.sqlite3"));
        Set("XDG_RUNTIME_DIR", _folder.Narrow());
        Set("XDG_CACHE_HOME", _folder.Narrow("cache"));
        Set("XDG_DATA_HOME", _folder.Narrow("share"));
    }
    ~BrowserEnvironment() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }
    BrowserEnvironment(const BrowserEnvironment&) = delete;
    BrowserEnvironment& operator=(const BrowserEnvironment&) = delete;

    const TempFolder& Folder() const { return _folder; }
    // Where kivbrowser keeps its cache and storage in this world.
    std::string DataFolder() const { return _folder.Narrow("cache") + "/larkvale/browser-cache"; }

private:
    void Set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

    TempFolder _folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// Checks condition until it holds, at most about timeoutMilliseconds.
template <class Condition>
bool WaitUntil(Condition condition, int timeoutMilliseconds = 60000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace test
