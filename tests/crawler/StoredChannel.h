/*
 * Turns a channel's data file into a list and a map that tests can compare. CurrentDataFile finds
 * the path; ReadStoredChannel opens that file, loads its name table and follows each name to its
 * record. One error holder runs through all the reading steps: the first error ends the loop and
 * fails the test, and what was read up to then is still returned.
 */
#pragma once
// What a channel's current data file holds, read back through the store's
// own reader: every name with its record, pages uncompressed.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Shared/src/Store/DataFileLayout.h"
#include "Shared/src/Store/DataFileReader.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/PageCompression.h"
#include "Shared/src/Store/StrTable.h"
#include "Shared/src/Store/SwitchedFile.h"
#include "WinLib2/File.h"
#include "WinLib2/Text.h"

namespace test {

struct StoredRecord {
    int status = 0;  // 200 stored, 301 redirect, 0 a name without a record
    std::string date;
    std::string contentType;
    std::string bytes;   // pages uncompressed
    std::string target;  // of a redirect
};

struct StoredChannel {
    std::vector<std::string> names;               // in the file's order
    std::map<std::string, StoredRecord> records;  // the latest record of each name

    // Also true for a name that has no record, since ReadStoredChannel enters every name it reads;
    // status 0 marks those.
    bool Has(const std::string& name) const { return records.count(name) != 0; }
    // A missing name gives a shared empty record instead of a crash, so a test can compare a field
    // directly. Its status is 0, as for a name without a record; Has tells the two apart.
    const StoredRecord& operator[](const std::string& name) const {
        static const StoredRecord none;
        auto found = records.find(name);
        return found == records.end() ? none : found->second;
    }
};

// The current data file's path, or empty when the channel has none.
inline std::u16string CurrentDataFile(KivDb& db, ChannelId id) {
    SwitchedFile pair;
    Win::ErrorHolder err;
    pair.Open(db.DataBase(id), MustExist::eYes, err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    if (err || !Win::File::Exists(pair.Current()))
        return {};
    return pair.Current();
}

inline StoredChannel ReadStoredChannel(KivDb& db, ChannelId id) {
    StoredChannel stored;
    std::u16string path = CurrentDataFile(db, id);
    // A channel without a data file reads as an empty result, not as a failure.
    if (path.empty())
        return stored;
    DataFileReader reader;
    Win::ErrorHolder err;
    reader.Open(path, err);
    StrTable names;
    if (!err)
        reader.ReadNames(names, err);
    // Name numbers start at 1, so the last valid one is Count() itself.
    for (std::uint32_t number = 1; !err && number <= names.Count(); ++number) {
        std::string name(names.Name(number));
        stored.names.push_back(name);
        StoredRecord record;
        std::uint32_t offset = reader.RecordOffset(number, err);
        if (!err && offset != DataFile::kNoRecord) {
            // Only this call gets the offset. The header, the bytes and the redirect target are
            // read without one and build on the calls before them, so their order must stay.
            record.status = reader.ReadStatus(offset, err);
            if (!err && record.status == DataFile::kStatusStored) {
                StoredObjectHeader header;
                reader.ReadStoredHeader(header, err);
                if (!err)
                    reader.ReadStoredBytes(header, record.bytes, err);
                record.date = header.date;
                record.contentType = header.contentType;
                if (!err && header.contentType == DataFile::kPageType) {
                    // The compressed bytes are moved out first, because record.bytes receives the
                    // uncompressed page. Only records of exactly kPageType pass through here;
                    // others keep their bytes as read.
                    std::string compressed = std::move(record.bytes);
                    UncompressPage(compressed, header.dataSize, record.bytes, err);
                }
            } else if (!err && record.status == DataFile::kStatusRedirect) {
                record.target = reader.ReadRedirectTarget(err);
            }
        }
        stored.records[name] = record;
    }
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    return stored;
}

}  // namespace test
