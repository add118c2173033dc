#pragma once
// Pages as object readers serve them (uncompressed, their links rewritten),
// kept between reads of the same version of a channel's data file: the
// served bytes follow from the file's bytes and the name asked for alone,
// so a kept page is only handed out for the same file version (see
// NameTableCache.h), channel and name. Holds at most kMostBytes of pages,
// dropping the ones used least recently. Thread-safe; the pages it hands
// out are shared and read-only.

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "Shared/src/Channel/ChannelId.h"
#include "WinLib2/File.h"

class ServedPageCache {
public:
    static constexpr std::size_t kMostBytes = 32 * 1024 * 1024;

    ServedPageCache() = default;
    ServedPageCache(const ServedPageCache&) = delete;
    ServedPageCache& operator=(const ServedPageCache&) = delete;

    // The page kept for name in that version of channel id's file; empty when none is.
    std::shared_ptr<const std::string> Find(ChannelId id, const Platform::FileVersion& version,
                                            std::string_view name);
    // Keeps page, unless it alone is larger than the whole room.
    void Keep(ChannelId id, const Platform::FileVersion& version, std::string_view name,
              std::shared_ptr<const std::string> page);

private:
    struct Kept {
        ChannelId id;
        Platform::FileVersion version;
        std::string name;
        std::shared_ptr<const std::string> page;
    };

    std::mutex _lock;
    std::list<Kept> _kept;  // the most recently used first
    std::size_t _bytes = 0;
};
