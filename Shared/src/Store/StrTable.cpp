#include "Shared/src/Store/StrTable.h"

#include <cstring>

#include "Base/LittleEndian.h"
#include "Shared/src/Store/StoreErrors.h"
#include "WinLib2/File.h"
#include "WinLib2/Text.h"

namespace {
constexpr std::size_t kFirstBucketCount = 64;
}

std::size_t StrTable::NameEnd(std::string_view name) {
    std::size_t end = name.find('\0');
    return end == std::string_view::npos ? name.size() : end;
}

// FNV-1a over the folded bytes, so that equal names without regard to case
// share a bucket.
std::uint32_t StrTable::Hash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(Win::AsciiLower(c));
        hash *= 16777619u;
    }
    return hash;
}

std::uint32_t StrTable::Add(std::string_view name, Win::ErrorHolder& err) {
    name = name.substr(0, NameEnd(name));
    _offsets.MakeRoom(1, err);
    if (err)
        return 0;
    std::uint32_t offset = PoolSize();
    GrowPool(_pool.size() + name.size() + 1);
    _pool.append(name);
    _pool.push_back('\0');
    _offsets.Append(offset, err);  // room was made above
    Index(Count());
    return Count();
}

std::uint32_t StrTable::Find(std::string_view name) const {
    if (_buckets.empty())
        return 0;
    name = name.substr(0, NameEnd(name));
    for (std::uint32_t k = _buckets[Hash(name) & (_buckets.size() - 1)]; k != 0; k = _older[k - 1]) {
        if (Win::EqualNoCase(Name(k), name))
            return k;
    }
    return 0;
}

std::string_view StrTable::Name(std::uint32_t number) const {
    Assert(number >= 1 && number <= Count());
    return std::string_view(_pool.c_str() + _offsets[number - 1]);
}

// The pool grows to the larger of one and a half times its size and the size needed.
void StrTable::GrowPool(std::size_t needed) {
    if (needed <= _pool.capacity())
        return;
    std::size_t grown = _pool.capacity() + _pool.capacity() / 2;
    _pool.reserve(needed > grown ? needed : grown);
}

void StrTable::Index(std::uint32_t number) {
    if (_buckets.size() < Count()) {
        GrowIndex();
        return;
    }
    std::uint32_t& latest = _buckets[Hash(Name(number)) & (_buckets.size() - 1)];
    _older.push_back(latest);
    latest = number;
}

// Doubles the buckets until there are at least as many as names, and indexes
// every name again, oldest first, so that each bucket lists the latest first.
void StrTable::GrowIndex() {
    std::size_t count = _buckets.empty() ? kFirstBucketCount : _buckets.size();
    while (count < Count())
        count *= 2;
    _buckets.assign(count, 0);
    _older.clear();
    _older.reserve(count);
    for (std::uint32_t k = 1; k <= Count(); ++k) {
        std::uint32_t& latest = _buckets[Hash(Name(k)) & (count - 1)];
        _older.push_back(latest);
        latest = k;
    }
}

void StrTable::Clear() {
    _pool.clear();
    _offsets.Clear();
    _buckets.clear();
    _older.clear();
}

void StrTable::Write(Win::File& file, Win::ErrorHolder& err) const {
    file.PutLong(PoolSize(), err);
    if (err)
        return;
    file.WriteX(_pool.data(), PoolSize(), err);
    if (err)
        return;
    file.PutLong(Count(), err);
    if (err)
        return;
    std::string offsets;
    offsets.reserve(4 * static_cast<std::size_t>(Count()));
    for (std::uint32_t offset : _offsets)
        Win::AppendLong(offsets, offset);
    file.WriteX(offsets.data(), static_cast<std::uint32_t>(offsets.size()), err);
}

void StrTable::Read(Win::File& file, std::uint32_t available, Win::ErrorHolder& err) {
    Clear();
    ReadPool(file, available, err);
    if (!err)
        ReadOffsets(file, available - 4 - PoolSize(), err);
    if (err) {
        Clear();
        return;
    }
    if (Count() > 0)
        GrowIndex();
}

// Reads the pool size and the pool; room for the count must remain.
void StrTable::ReadPool(Win::File& file, std::uint32_t available, Win::ErrorHolder& err) {
    if (available < 8) {
        Win::RaiseFixedError(err, kDataFileCorrupted);
        return;
    }
    std::uint32_t size = file.GetLong(err);
    if (err)
        return;
    if (size > available - 8) {
        Win::RaiseFixedError(err, kDataFileCorrupted);
        return;
    }
    _pool.resize(size);
    file.ReadX(_pool.data(), size, err);
    if (err)
        return;
    if (size > 0 && _pool.back() != '\0')
        Win::RaiseFixedError(err, kDataFileCorrupted);
}

// Reads the count and the pool offsets, each of which must lie in the pool;
// available counts from the count on (at least its 4 bytes).
void StrTable::ReadOffsets(Win::File& file, std::uint32_t available, Win::ErrorHolder& err) {
    std::uint32_t count = file.GetLong(err);
    if (err)
        return;
    if (count > (available - 4) / 4) {
        Win::RaiseFixedError(err, kDataFileCorrupted);
        return;
    }
    std::string bytes(4 * static_cast<std::size_t>(count), '\0');
    file.ReadX(bytes.data(), static_cast<std::uint32_t>(bytes.size()), err);
    if (err)
        return;
    _offsets.MakeRoom(count, err);
    if (err)
        return;
    for (std::uint32_t k = 0; k < count; ++k) {
        std::uint32_t offset = Win::LongAt(bytes, 4 * static_cast<std::size_t>(k));
        if (offset >= PoolSize()) {
            Win::RaiseFixedError(err, kDataFileCorrupted);
            return;
        }
        _offsets.Append(offset, err);
    }
}
