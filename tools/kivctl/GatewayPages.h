#pragma once
// Pages with their links made gateway paths, kept by the path they were
// asked for together with the bytes the handler gave, so that a page
// served again as it was is not scanned again: a kept form is handed out
// only for the same path and exactly the same bytes. Holds at most
// kMostBytes, dropping the pages used least recently. Thread-safe.

#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace kivctl {

class GatewayPages {
public:
    static constexpr std::size_t kMostBytes = 32 * 1024 * 1024;

    // The page's gateway form (WithGatewayLinks), kept or made now.
    std::string WithGatewayLinks(std::string_view path, std::string_view page);

private:
    struct Kept {
        std::string path;
        std::string page;
        std::string converted;
        std::size_t Bytes() const { return path.size() + page.size() + converted.size(); }
    };

    bool Find(std::string_view path, std::string_view page, std::string& converted);
    void Keep(Kept kept);

    std::mutex _lock;
    std::list<Kept> _kept;  // the most recently used first
    std::size_t _bytes = 0;
};

}  // namespace kivctl
