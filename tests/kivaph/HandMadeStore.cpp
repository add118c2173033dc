/*
 * Builds a channel's data file in memory and writes it to disk with its switch file. The adding
 * methods turn an object, redirect or status into a record, and Add appends it while noting its
 * name and offset at the same index of two lists. Bytes then lays out records and tables and
 * leaves the object unchanged. Nothing is checked on the way, so files that break the format can
 * be made.
 */
#include "HandMadeStore.h"

#include <cstdio>

#include "Shared/src/Store/PageCompression.h"
#include "TestSupport.h"

namespace kivaph_test {
namespace {

// Lowest byte first on any machine: 200 becomes C8 00 00 00.
void PutLong(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutShort(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

// The length counts the closing zero: "text/html" is stored as 10 and then ten bytes.
void PutText(std::string& out, const std::string& text) {
    PutLong(out, static_cast<std::uint32_t>(text.size() + 1));
    out += text;
    out += '\0';
}

}  // namespace

std::string CompressedPage(const std::string& page) {
    std::string out(CompressionRoom(static_cast<std::uint32_t>(page.size())), '\0');
    Win::ErrorHolder err;
    // The buffer starts at the size CompressionRoom gives and is then cut to the bytes really
    // written.
    std::size_t size = CompressPage(page.data(), static_cast<std::uint32_t>(page.size()),
                                    reinterpret_cast<unsigned char*>(out.data()), out.size(), err);
    out.resize(size);
    return out;
}

namespace {

std::string BaseName(std::uint32_t id) {
    // Eight hex digits and the closing zero; 0x2B gives "0000002B.data".
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", id);
    return std::string(digits) + ".data";
}

}  // namespace

HandMadeDataFile& HandMadeDataFile::Object(const std::string& name, const std::string& type,
                                           const std::string& bytes) {
    // The data size is the length before compression, also for a page.
    return Stored(name, type, static_cast<std::uint32_t>(bytes.size()),
                  type == "text/html" ? CompressedPage(bytes) : bytes);
}

HandMadeDataFile& HandMadeDataFile::Stored(const std::string& name, const std::string& type,
                                           std::uint32_t dataSize, const std::string& stored) {
    std::string record;
    PutShort(record, 200);
    PutText(record, "Tue, 22 Dec 2026 04:00:00 GMT");
    PutText(record, type);
    // Written as the caller gave it, so it can disagree with the stored bytes; the size after it
    // is always their real length.
    PutLong(record, dataSize);
    PutLong(record, static_cast<std::uint32_t>(stored.size()));
    record += stored;
    Add(name, record);
    return *this;
}

HandMadeDataFile& HandMadeDataFile::Redirect(const std::string& name, const std::string& target) {
    std::string record;
    PutShort(record, 301);
    PutText(record, target);
    Add(name, record);
    return *this;
}

HandMadeDataFile& HandMadeDataFile::Status(const std::string& name, std::uint16_t status) {
    std::string record;
    PutShort(record, status);
    Add(name, record);
    return *this;
}

HandMadeDataFile& HandMadeDataFile::Unfinished(const std::string& name) {
    _names.push_back(name);
    // No record is added, so the offsets of later records do not move.
    _offsets.push_back(0xFFFFFFFF);
    return *this;
}

void HandMadeDataFile::Add(const std::string& name, const std::string& record) {
    _names.push_back(name);
    // Offsets count from the start of the file, and 4 is the length of the magic. After a Status
    // record of 2 bytes at 4, the next one starts at 6. A repeated name simply gets a second
    // entry.
    _offsets.push_back(static_cast<std::uint32_t>(4 + _records.size()));
    _records += record;
}

std::string HandMadeDataFile::Bytes() const {
    std::string file("KD\x01\x01", 4);
    file += _records;
    // With one Status record named "a", p1 is 4 + 2 = 6 and p2, after one offset, is 10; the whole
    // file has 36 bytes.
    std::uint32_t p1 = static_cast<std::uint32_t>(file.size());
    for (std::uint32_t offset : _offsets)
        PutLong(file, offset);
    std::uint32_t p2 = static_cast<std::uint32_t>(file.size());
    std::string pool;
    std::vector<std::uint32_t> poolOffsets;
    for (const std::string& name : _names) {
        // Name offsets count from the start of the pool: "a" and "bc" are at 0 and 2.
        poolOffsets.push_back(static_cast<std::uint32_t>(pool.size()));
        pool += name;
        pool += '\0';
    }
    PutLong(file, static_cast<std::uint32_t>(pool.size()));
    file += pool;
    PutLong(file, static_cast<std::uint32_t>(_names.size()));
    for (std::uint32_t offset : poolOffsets)
        PutLong(file, offset);
    // These two positions and the mark are the last 12 bytes, so the tables can be found from the
    // end of the file.
    PutLong(file, p1);
    PutLong(file, p2);
    file += "DTOK";
    return file;
}

std::filesystem::path DataFileA(const std::filesystem::path& dataFolder, std::uint32_t id) {
    return dataFolder / (BaseName(id) + ".a");
}

void WriteChannelData(const std::filesystem::path& dataFolder, std::uint32_t id, const std::string& bytes) {
    test::WriteWholeFile(dataFolder / (BaseName(id) + ".sw"), "B");
    test::WriteWholeFile(DataFileA(dataFolder, id), bytes);
}

}  // namespace kivaph_test
