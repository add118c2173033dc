#pragma once
// Name tables of data files kept between reads, so that a reader that opens
// the same version of a channel's data file again finds its names without
// reading and indexing the table anew. A version is the open file itself
// (device and inode) with its size and change times: a commit makes the
// other file of the pair current, and a file written anew is another
// version, so a kept table is only ever used for the file it was read from.
// Holds at most a few channels' tables, dropping the one used least
// recently. Thread-safe; the tables it hands out are shared and read-only.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Base/Exception.h"
#include "Shared/src/Channel/ChannelId.h"
#include "Shared/src/Store/DataFileReader.h"
#include "Shared/src/Store/StrTable.h"
#include "WinLib2/File.h"

class NameTableCache {
public:
    NameTableCache() = default;
    NameTableCache(const NameTableCache&) = delete;
    NameTableCache& operator=(const NameTableCache&) = delete;

    // The name table of the data file that reader has open for channel id.
    // On failure (as DataFileReader::ReadNames fails) the result is empty.
    std::shared_ptr<const StrTable> Names(ChannelId id, DataFileReader& reader, Win::ErrorHolder& err);

private:
    static constexpr std::size_t kMostTables = 8;

    struct Kept {
        ChannelId id = 0;
        Platform::FileVersion version;
        std::shared_ptr<const StrTable> names;
        std::uint64_t lastUse = 0;
    };

    std::shared_ptr<const StrTable> Find(ChannelId id, const Platform::FileVersion& version);
    void Keep(ChannelId id, const Platform::FileVersion& version, std::shared_ptr<const StrTable> names);

    std::mutex _lock;
    std::vector<Kept> _kept;
    std::uint64_t _uses = 0;
};
