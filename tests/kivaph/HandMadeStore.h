#pragma once
// Data files put together byte by byte, for the cases a correct writer never
// makes (a name stored twice, a name without a record, a broken trailer),
// and the switch files that make them a channel's current data.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kivaph_test {

class HandMadeDataFile {
public:
    // A stored object; a "text/html" object is compressed here as a page.
    HandMadeDataFile& Object(const std::string& name, const std::string& type, const std::string& bytes);
    // A status 200 record with the bytes as they are stored.
    HandMadeDataFile& Stored(const std::string& name, const std::string& type, std::uint32_t dataSize,
                             const std::string& stored);
    HandMadeDataFile& Redirect(const std::string& name, const std::string& target);
    // A record of any status with no further fields.
    HandMadeDataFile& Status(const std::string& name, std::uint16_t status);
    // A name whose offset is 0xFFFFFFFF.
    HandMadeDataFile& Unfinished(const std::string& name);

    // The whole file: magic, records, offsets, name table, trailer.
    std::string Bytes() const;

private:
    void Add(const std::string& name, const std::string& record);

    std::string _records;
    std::vector<std::string> _names;
    std::vector<std::uint32_t> _offsets;
};

// page as the store keeps it: a zlib stream at the default level.
std::string CompressedPage(const std::string& page);

// Writes bytes as the current data file (N.a, switch 'B') of channel id.
void WriteChannelData(const std::filesystem::path& dataFolder, std::uint32_t id, const std::string& bytes);

// The path of channel id's data file N.a.
std::filesystem::path DataFileA(const std::filesystem::path& dataFolder, std::uint32_t id);

}  // namespace kivaph_test
