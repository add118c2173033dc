/*
 * Composes data files in memory and takes them apart again, for tests that damage files or inspect
 * written ones. The Le and Narrow helpers make the basic fields, the record helpers join them, and
 * BuildDataFile lays out the whole file while noting the positions a test may want to patch.
 * ParseDataFile goes the other way, starting from the trailer at the end, which gives the
 * positions of the offsets vector and the name table. LayoutCursor does its bounded reading.
 */
#pragma once
// The data file layout written out and read back independently of the
// product's code, so that tests compare the writer's files with the layout
// itself: little-endian numbers, narrow strings, records, offsets vector,
// name table and trailer.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace test {

inline std::string Le32(std::uint32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}
inline std::string Le16(std::uint16_t value) {
    return Le32(value).substr(0, 2);
}
// The count includes the closing zero: "Sun" is stored as 4, the three letters and a zero, 8 bytes
// in all.
inline std::string Narrow(const std::string& text) {
    return Le32(std::uint32_t(text.size() + 1)) + text + '\0';
}
// Overwrites four bytes in place, so the positions noted in a BuiltDataFile stay right after a
// patch.
inline void PutLe32At(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes.replace(at, 4, Le32(value));
}

// dataSize is given apart from the stored bytes, because the two differ when the bytes are
// compressed.
inline std::string StoredRecord(const std::string& date, const std::string& type, std::uint32_t dataSize,
                                const std::string& stored) {
    return Le16(200) + Narrow(date) + Narrow(type) + Le32(dataSize) + Le32(std::uint32_t(stored.size())) +
           stored;
}
inline std::string RedirectRecord(const std::string& target) {
    return Le16(301) + Narrow(target);
}

// A data file built from names and their records ("" for a name without one).
struct BuiltDataFile {
    std::string bytes;
    std::uint32_t recordsEnd = 0;  // P1
    std::uint32_t nameTable = 0;   // P2
    // One entry for each name, in name order; 0xFFFFFFFF marks a name without a record.
    std::vector<std::uint32_t> offsets;
};

inline BuiltDataFile BuildDataFile(const std::vector<std::pair<std::string, std::string>>& entries) {
    BuiltDataFile file;
    file.bytes = std::string("\x4B\x44\x01\x01", 4);
    for (const auto& [name, record] : entries) {
        // The offset must be taken before the record is appended, as it is the record's start.
        file.offsets.push_back(record.empty() ? 0xFFFFFFFF : std::uint32_t(file.bytes.size()));
        file.bytes += record;
    }
    file.recordsEnd = std::uint32_t(file.bytes.size());
    for (std::uint32_t offset : file.offsets)
        file.bytes += Le32(offset);
    file.nameTable = std::uint32_t(file.bytes.size());
    std::string pool, poolOffsets;
    for (const auto& entry : entries) {
        // Likewise the pool size before the name is added is where that name starts.
        poolOffsets += Le32(std::uint32_t(pool.size()));
        pool += entry.first + '\0';
    }
    file.bytes += Le32(std::uint32_t(pool.size())) + pool + Le32(std::uint32_t(entries.size())) + poolOffsets;
    file.bytes += Le32(file.recordsEnd) + Le32(file.nameTable) + "DTOK";
    return file;
}

// One name of a parsed data file with its record.
struct ParsedObject {
    std::string name;
    bool hasRecord = false;
    std::uint16_t status = 0;
    std::string date, contentType, stored, target;
    std::uint32_t dataSize = 0;
};

// Reads bytes strictly by the layout: the records must tile the space from
// 4 to P1, the offsets vector fill P1 to P2 and the name table P2 to the
// trailer. problem names the first thing that is not so ("" when none).
struct ParsedDataFile {
    std::string problem;
    std::vector<ParsedObject> objects;
};

// Failure is sticky: after one read that does not fit, the later ones give 0 or an empty string,
// so a caller can make several reads and ask Ok once. It refers to the caller's string, which must
// outlive it.
class LayoutCursor {
public:
    LayoutCursor(const std::string& bytes, std::size_t at, std::size_t end)
        : _bytes(bytes), _at(at), _end(end) {}
    bool Ok() const { return _ok; }
    std::size_t At() const { return _at; }
    std::uint32_t Long() {
        std::string b = Take(4);
        std::uint32_t v = 0;
        // Goes from the highest byte down. The unsigned cast keeps a byte such as 0xF0 from being
        // sign-extended over the others.
        for (int i = 3; _ok && i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(b[i]);
        return _ok ? v : 0;
    }
    std::uint16_t Short() {
        std::string b = Take(2);
        return _ok ? std::uint16_t(static_cast<unsigned char>(b[0]) | static_cast<unsigned char>(b[1]) << 8)
                   : 0;
    }
    std::string Text() {
        std::uint32_t n = Long();
        // Even an empty text counts its closing zero, so its count is 1 and 0 is an error. Setting
        // _ok here also keeps back() from being called on an empty string.
        if (n == 0)
            _ok = false;
        std::string t = Take(n);
        if (!_ok || t.back() != '\0') {
            _ok = false;
            return std::string();
        }
        t.pop_back();
        return t;
    }
    std::string Take(std::size_t n) {
        if (!_ok || n > _end - _at) {
            _ok = false;
            return std::string();
        }
        _at += n;
        return _bytes.substr(_at - n, n);
    }

private:
    const std::string& _bytes;
    std::size_t _at, _end;
    bool _ok = true;
};

inline ParsedDataFile ParseDataFile(const std::string& bytes) {
    ParsedDataFile parsed;
    auto fail = [&](const char* problem) {
        parsed.problem = problem;
        return parsed;
    };
    // 24 bytes is a file without names: magic 4, pool size 4, name count 4, trailer 12. The check
    // also keeps the subtractions from the size below from wrapping.
    if (bytes.size() < 24 || bytes.compare(0, 4, std::string("\x4B\x44\x01\x01", 4)) != 0)
        return fail("magic");
    if (bytes.compare(bytes.size() - 4, 4, "DTOK") != 0)
        return fail("trailer mark");
    LayoutCursor trailer(bytes, bytes.size() - 12, bytes.size() - 4);
    std::uint32_t p1 = trailer.Long(), p2 = trailer.Long();
    if (p1 < 4 || p1 > p2 || p2 > bytes.size() - 12)
        return fail("P1 or P2");
    LayoutCursor table(bytes, p2, bytes.size() - 12);
    std::uint32_t poolSize = table.Long();
    std::string pool = table.Take(poolSize);
    std::uint32_t count = table.Long();
    std::vector<std::uint32_t> poolOffsets;
    // Stops at the first failed read, so an absurd count does not fill the vector.
    for (std::uint32_t k = 0; k < count && table.Ok(); ++k)
        poolOffsets.push_back(table.Long());
    if (!table.Ok() || table.At() != bytes.size() - 12)
        return fail("name table size");
    // Computed in 64 bits: a count of 0x40000000 times four would be 0 in 32 bits and could match
    // an empty vector.
    if (std::uint64_t(p2) - p1 != 4ull * count)
        return fail("offsets vector size");
    std::size_t expectedAt = 0;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // each record's start and end
    LayoutCursor offsets(bytes, p1, p2);
    for (std::uint32_t k = 0; k < count; ++k) {
        // A name must start right after the zero of the one before, so names of 11, 11 and 16
        // characters start at 0, 12 and 24.
        if (poolOffsets[k] != expectedAt)
            return fail("pool offsets");
        ParsedObject object;
        object.name = std::string(pool.c_str() + poolOffsets[k]);
        expectedAt += object.name.size() + 1;
        std::uint32_t offset = offsets.Long();
        object.hasRecord = offset != 0xFFFFFFFF;
        if (object.hasRecord) {
            LayoutCursor record(bytes, offset, p1);
            object.status = record.Short();
            if (object.status == 200) {
                object.date = record.Text();
                object.contentType = record.Text();
                object.dataSize = record.Long();
                object.stored = record.Take(record.Long());
            } else if (object.status == 301) {
                object.target = record.Text();
            } else {
                return fail("status");
            }
            if (!record.Ok())
                return fail("record");
            spans.emplace_back(offset, record.At());
        }
        parsed.objects.push_back(object);
    }
    if (expectedAt != poolSize)
        return fail("pool size");
    // Sorted because names need not be in the order of their records. Walking the spans then finds
    // gaps, overlaps and two names sharing a record.
    std::sort(spans.begin(), spans.end());
    std::size_t end = 4;
    for (const auto& [start, stop] : spans) {
        if (start != end)
            return fail("records do not follow each other");
        end = stop;
    }
    // Without records end is still 4, so P1 must be 4 as well.
    if (end != p1)
        return fail("records do not end at P1");
    return parsed;
}

}  // namespace test
