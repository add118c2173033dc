#pragma once
// The name table of one data file: names in the order they were added,
// numbered from 1, with a hash index for lookups. Names are compared and
// hashed with ASCII letters folded, so that two URLs differing only in the
// case of a letter find each other, as they do in the crawler's URL identity.
// A name ends at its first zero byte (the pool keeps names zero-terminated).
// Owns its pool, offsets and index. Not thread-safe.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Exception.h"
#include "Templates/Vector.h"

namespace Win {
class File;
}

class StrTable {
public:
    StrTable() = default;
    StrTable(const StrTable&) = delete;
    StrTable& operator=(const StrTable&) = delete;

    std::uint32_t Count() const { return static_cast<std::uint32_t>(_offsets.Size()); }
    std::uint32_t PoolSize() const { return static_cast<std::uint32_t>(_pool.size()); }

    // Appends name, also when an equal one is there, and gives its number
    // (the new count). On failure err holds "Vector: out of memory", the
    // table is unchanged and the result is 0.
    std::uint32_t Add(std::string_view name, Win::ErrorHolder& err);
    // The number of the latest name equal to name without regard to ASCII
    // letter case; 0 when there is none.
    std::uint32_t Find(std::string_view name) const;
    // Name number (1 to Count()).
    std::string_view Name(std::uint32_t number) const;
    void Clear();

    // Bytes a table takes in a data file: pool size, pool, count, offsets.
    static std::uint64_t StoredSize(std::uint64_t poolSize, std::uint64_t count) {
        return 8 + poolSize + 4 * count;
    }
    std::uint64_t StoredSize() const { return StoredSize(PoolSize(), Count()); }
    // The pool bytes name takes once added.
    static std::uint64_t PoolCost(std::string_view name) { return NameEnd(name) + 1; }

    // Writes the table at the file's position. On failure err holds the
    // file error; the file's position is undefined.
    void Write(Win::File& file, Win::ErrorHolder& err) const;
    // Replaces the table by one read at the file's position, which must fit
    // in the next `available` bytes. A table that does not fit or whose
    // offsets leave the pool gives "Data file is corrupted"; a failed read
    // its file error. On failure the table is empty.
    void Read(Win::File& file, std::uint32_t available, Win::ErrorHolder& err);

private:
    static std::size_t NameEnd(std::string_view name);
    static std::uint32_t Hash(std::string_view name);
    void ReadPool(Win::File& file, std::uint32_t available, Win::ErrorHolder& err);
    void ReadOffsets(Win::File& file, std::uint32_t available, Win::ErrorHolder& err);
    void GrowPool(std::size_t needed);
    void Index(std::uint32_t number);
    void GrowIndex();

    std::string _pool;                    // the names, each followed by a zero byte
    Win::Vector<std::uint32_t> _offsets;  // pool offset of name number k at k - 1
    std::vector<std::uint32_t> _buckets;  // latest number per bucket, 0 for none
    std::vector<std::uint32_t> _older;    // next older number in the same bucket
};
