#pragma once
// Checked reading of a data file (layout in DataFileLayout.h). Every count,
// position and size read from the file is checked against the file's size
// before it is used, so that a damaged file is never read past its end and
// never makes a buffer larger than the file. A file found damaged is closed
// and deleted, so that the channel's next synchronization starts afresh:
// a wrong magic gives "Unexpected data format", anything else that does not
// fit "Data file is corrupted".
// Owns the open file; one thread at a time.

#include <cstdint>
#include <string>

#include "Base/Exception.h"
#include "Shared/src/Store/StrTable.h"
#include "WinLib2/File.h"

// The header of a stored object's record (status 200).
struct StoredObjectHeader {
    std::string date;
    std::string contentType;
    std::uint32_t dataSize = 0;
    std::uint32_t storedSize = 0;
};

class DataFileReader {
public:
    DataFileReader() = default;
    DataFileReader(const DataFileReader&) = delete;
    DataFileReader& operator=(const DataFileReader&) = delete;

    // Opens path for shared reading and checks its magic, its trailer and
    // the positions P1 and P2 against the file's size. On failure err holds
    // the file error or one of the two errors above, and the file is closed.
    void Open(const std::u16string& path, Win::ErrorHolder& err);
    void Close() { _file.Close(); }
    bool IsOpen() const { return _file.IsOpen(); }

    std::uint32_t Size() const { return _size; }
    std::uint32_t NameCount() const { return _nameCount; }
    // Reads the name table. On failure names is empty and the file closed.
    void ReadNames(StrTable& names, Win::ErrorHolder& err);
    // The record offset of name number (1 to NameCount()), or
    // DataFile::kNoRecord. On failure the result is kNoRecord.
    std::uint32_t RecordOffset(std::uint32_t number, Win::ErrorHolder& err);
    // Moves to the record at offset and reads its status. On failure 0.
    std::uint16_t ReadStatus(std::uint32_t offset, Win::ErrorHolder& err);
    // After status 200: the header; the stored bytes are checked to lie
    // within the records. The file is left at the first stored byte.
    void ReadStoredHeader(StoredObjectHeader& header, Win::ErrorHolder& err);
    // After ReadStoredHeader: the stored bytes. On failure bytes is empty.
    void ReadStoredBytes(const StoredObjectHeader& header, std::string& bytes, Win::ErrorHolder& err);
    // After status 301: the target's name. On failure empty.
    std::string ReadRedirectTarget(Win::ErrorHolder& err);

    // Moves to position, which must lie in the file (at most its size).
    void MoveTo(std::uint32_t position, Win::ErrorHolder& err);
    // The open file, positioned where the last read left it; reading it
    // directly leaves Position() behind.
    Win::File& Raw() { return _file; }
    // Where the next checked read starts.
    std::uint32_t Position() const { return _position; }
    // End of the records (P1).
    std::uint32_t RecordsEnd() const { return _recordsEnd; }

private:
    void CheckMagic(Win::ErrorHolder& err);
    void ReadTrailer(Win::ErrorHolder& err);
    void ReadNameCount(Win::ErrorHolder& err);
    std::uint32_t ReadLong(Win::ErrorHolder& err);
    std::string ReadText(Win::ErrorHolder& err);
    // Rejects the file unless the records end at or after end.
    void RequireInRecords(std::uint64_t end, Win::ErrorHolder& err);
    // Closes and deletes the file and raises error.
    void Reject(const Win::FixedException& error, Win::ErrorHolder& err);

    Win::File _file;
    std::u16string _path;
    std::uint32_t _size = 0;
    std::uint32_t _recordsEnd = 0;  // P1
    std::uint32_t _nameTable = 0;   // P2
    std::uint32_t _poolSize = 0;
    std::uint32_t _nameCount = 0;
    std::uint32_t _position = 0;
};
