/*
 * Opens a data file and reads it piece by piece, checking positions before they are used. Open
 * runs the magic, trailer and name count checks in that order, since each relies on bounds the one
 * before has established. After that a caller gets a record's offset, reads its status, and then
 * reads either the stored header and bytes or the redirect target, each continuing where the last
 * read stopped. _position follows the file's own position by hand, and damage found on the way
 * ends in Reject, which closes and deletes the file.
 */
#include "Shared/src/Store/DataFileReader.h"

#include <cstring>

#include "Shared/src/Store/DataFileLayout.h"
#include "Shared/src/Store/StoreErrors.h"

void DataFileReader::Open(const std::u16string& path, Win::ErrorHolder& err) {
    _path = path;
    _file.Open(path, Win::FileAccess::eRead, Win::FileCreation::eOpenExisting, Win::FileShare::eRead, err);
    if (err)
        return;
    _size = _file.Size();
    _position = 0;
    CheckMagic(err);
    if (!err)
        ReadTrailer(err);
    if (!err)
        ReadNameCount(err);
    if (err)
        _file.Close();
}

void DataFileReader::CheckMagic(Win::ErrorHolder& err) {
    if (_size < DataFile::kMagicSize) {
        Reject(kDataFileCorrupted, err);
        return;
    }
    char magic[DataFile::kMagicSize];
    _file.ReadX(magic, sizeof magic, err);
    if (err)
        return;
    _position = sizeof magic;
    if (std::memcmp(magic, DataFile::kMagic, sizeof magic) != 0)
        Reject(kUnexpectedDataFormat, err);
}

// P1 and P2 must leave room for the offsets vector and the name table's counts.
void DataFileReader::ReadTrailer(Win::ErrorHolder& err) {
    // The lower bound keeps the subtractions below from wrapping; the upper one keeps positions
    // within the signed move of MoveTo.
    if (_size < DataFile::kEmptySize || _size > DataFile::kMaxSize) {
        Reject(kDataFileCorrupted, err);
        return;
    }
    MoveTo(_size - DataFile::kTrailerSize, err);
    if (err)
        return;
    _recordsEnd = ReadLong(err);
    if (!err)
        _nameTable = ReadLong(err);
    char mark[4];
    if (!err)
        _file.ReadX(mark, sizeof mark, err);
    if (err)
        return;
    // The smallest file has 24 bytes: tableEnd is 12 and P1 and P2 are both 4, which just leaves
    // the 8 bytes for the name table's two counts.
    std::uint32_t tableEnd = _size - DataFile::kTrailerSize;
    if (std::memcmp(mark, DataFile::kTrailerMark, sizeof mark) != 0 || _recordsEnd < DataFile::kMagicSize ||
        _recordsEnd > _nameTable || _nameTable > tableEnd - 8) {
        Reject(kDataFileCorrupted, err);
    }
}

// Reads S and N of the name table and checks that the pool, the pool
// offsets and the offsets vector all fit.
void DataFileReader::ReadNameCount(Win::ErrorHolder& err) {
    std::uint32_t tableEnd = _size - DataFile::kTrailerSize;
    MoveTo(_nameTable, err);
    if (!err)
        _poolSize = ReadLong(err);
    if (err)
        return;
    // ReadTrailer has made sure that P2 is at most tableEnd - 8, so this difference cannot wrap.
    if (_poolSize > tableEnd - _nameTable - 8) {
        Reject(kDataFileCorrupted, err);
        return;
    }
    MoveTo(_nameTable + 4 + _poolSize, err);
    if (!err)
        _nameCount = ReadLong(err);
    if (err)
        return;
    // Widened so that 4 * N cannot wrap: N = 0x40000000 would give 0 in 32 bits and pass. In a
    // file of 60 bytes with P1 = 20, P2 = 28, S = 4 and N = 2, tableEnd is 48; the 8 bytes of pool
    // offsets fill 40 to 48 and the offsets vector fills 20 to 28, so both just fit.
    std::uint64_t names = _nameCount;
    if (4 * names > tableEnd - (_nameTable + 8 + _poolSize) || _recordsEnd + 4 * names > _nameTable)
        Reject(kDataFileCorrupted, err);
}

void DataFileReader::ReadNames(StrTable& names, Win::ErrorHolder& err) {
    MoveTo(_nameTable, err);
    if (err)
        return;
    names.Read(_file, _size - DataFile::kTrailerSize - _nameTable, err);
    // The table's own verdict of damage is turned into a rejection here, because only the reader
    // knows the path to delete.
    if (err.Holds(kDataFileCorrupted) || (!err && names.Count() != _nameCount)) {
        names.Clear();
        Reject(kDataFileCorrupted, err);
        return;
    }
    // Other errors, such as a failed read, do not prove damage, so the file is closed but stays on
    // disk.
    if (err)
        _file.Close();
}

std::uint32_t DataFileReader::RecordOffset(std::uint32_t number, Win::ErrorHolder& err) {
    // Number 0 would wrap in number - 1. With P1 = 20, number 2 has its entry at 24.
    if (number < 1 || number > _nameCount) {
        Reject(kDataFileCorrupted, err);
        return DataFile::kNoRecord;
    }
    MoveTo(_recordsEnd + 4 * (number - 1), err);
    if (err)
        return DataFile::kNoRecord;
    std::uint32_t offset = ReadLong(err);
    // A name without a record also gives kNoRecord but leaves err clear; callers tell the two
    // cases apart by err.
    if (err || offset == DataFile::kNoRecord)
        return DataFile::kNoRecord;
    if (offset < DataFile::kMagicSize || offset >= _recordsEnd) {
        Reject(kDataFileCorrupted, err);
        return DataFile::kNoRecord;
    }
    return offset;
}

std::uint16_t DataFileReader::ReadStatus(std::uint32_t offset, Win::ErrorHolder& err) {
    RequireInRecords(static_cast<std::uint64_t>(offset) + 2, err);
    if (!err)
        MoveTo(offset, err);
    std::uint16_t status = 0;
    if (!err)
        status = _file.GetShort(err);
    if (err)
        return 0;
    // Reads through _file do not change _position, so it is advanced here by the two bytes of the
    // status.
    _position += 2;
    return status;
}

void DataFileReader::ReadStoredHeader(StoredObjectHeader& header, Win::ErrorHolder& err) {
    header.date = ReadText(err);
    if (!err)
        header.contentType = ReadText(err);
    if (!err)
        RequireInRecords(static_cast<std::uint64_t>(_position) + 8, err);
    if (!err)
        header.dataSize = ReadLong(err);
    if (!err)
        header.storedSize = ReadLong(err);
    // This bounds storedSize by the records, which ReadStoredBytes relies on when it sizes its
    // buffer.
    if (!err)
        RequireInRecords(static_cast<std::uint64_t>(_position) + header.storedSize, err);
    if (err)
        header = StoredObjectHeader();
}

void DataFileReader::ReadStoredBytes(const StoredObjectHeader& header, std::string& bytes,
                                     Win::ErrorHolder& err) {
    // Must directly follow ReadStoredHeader with the same header: neither the size nor the file's
    // position is checked again.
    bytes.resize(header.storedSize);
    _file.ReadX(bytes.data(), header.storedSize, err);
    if (err) {
        bytes.clear();
        return;
    }
    _position += header.storedSize;
}

std::string DataFileReader::ReadRedirectTarget(Win::ErrorHolder& err) {
    return ReadText(err);
}

void DataFileReader::MoveTo(std::uint32_t position, Win::ErrorHolder& err) {
    // The cast keeps the value because Open rejects files larger than kMaxSize.
    _file.SetPosBegin(static_cast<std::int32_t>(position), err);
    if (!err)
        _position = position;
}

std::uint32_t DataFileReader::ReadLong(Win::ErrorHolder& err) {
    std::uint32_t value = _file.GetLong(err);
    if (err)
        return 0;
    _position += 4;
    return value;
}

// A narrow string within the records: count, bytes, zero byte.
std::string DataFileReader::ReadText(Win::ErrorHolder& err) {
    RequireInRecords(static_cast<std::uint64_t>(_position) + 4, err);
    std::uint32_t count = err ? 0 : ReadLong(err);
    if (err)
        return std::string();
    // The count includes the closing zero, so even an empty text has count 1; "text/html" has
    // count 10 and takes 14 bytes in all.
    if (count == 0) {
        Reject(kDataFileCorrupted, err);
        return std::string();
    }
    RequireInRecords(static_cast<std::uint64_t>(_position) + count, err);
    if (err)
        return std::string();
    std::string text(count, '\0');
    _file.ReadX(text.data(), count, err);
    if (err)
        return std::string();
    _position += count;
    if (text.back() != '\0') {
        Reject(kDataFileCorrupted, err);
        return std::string();
    }
    text.pop_back();
    return text;
}

// end is 64 bits wide so that sums cannot wrap: position 20 plus a stored size of 0xFFFFFFF0 would
// be 4 in 32 bits and pass. An end equal to P1 still fits.
void DataFileReader::RequireInRecords(std::uint64_t end, Win::ErrorHolder& err) {
    if (end > _recordsEnd)
        Reject(kDataFileCorrupted, err);
}

void DataFileReader::Reject(const Win::FixedException& error, Win::ErrorHolder& err) {
    // Closed before the deletion, which an open handle could block. A failed deletion is ignored
    // so that err reports the damage; the reader needs a new Open afterwards.
    _file.Close();
    Win::ErrorHolder ignored;
    Win::File::Delete(_path, ignored);
    Win::RaiseFixedError(err, error);
}
