/*
 * Writes a channel's next data file into the version that is not current, while lookups and copies
 * read the current one. Each record passes through BeginRecord, which checks the room and numbers
 * the name, then the writes at _end, then EndRecord, which records the offset or cuts the file
 * back. Names and offsets stay in memory until Commit writes them behind the records, turns the
 * switch and saves the settings. CopyPrevious takes a number that FindPrevious gave, and Commit
 * may succeed only once. Without it the destructor deletes the new file, and the previous version
 * stays current.
 */
#include "Shared/src/Store/KivDb_Client.h"

#include <cstdlib>
#include <vector>

#include "Base/AsciiText.h"
#include "Base/LittleEndian.h"
#include "Platform/Base/Assert.h"
#include "Shared/src/Store/DataFileLayout.h"
#include "Shared/src/Store/DataFileReader.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/ObjectName.h"
#include "Shared/src/Store/PageCompression.h"
#include "Shared/src/Store/StoreErrors.h"

namespace {
// Copy previous moves stored bytes through a buffer of this size.
constexpr std::uint32_t kCopyBlock = 64 * 1024;

// A narrow string of a record: its length with the zero as a long, its
// bytes, a zero.
void AppendNarrow(std::string& bytes, std::string_view text) {
    // The length counts the closing zero: "text/css" is stored as 9, then eight characters and the
    // zero.
    Win::AppendLong(bytes, static_cast<std::uint32_t>(text.size() + 1));
    bytes.append(text);
    bytes.push_back('\0');
}

// The bytes in front of a stored body. With an empty date and the type "text/css" they come to 2 +
// 5 + 13 + 4 + 4 = 28.
std::string StoredHead(std::string_view date, std::string_view contentType, std::uint32_t dataSize,
                       std::uint32_t storedSize) {
    std::string head;
    Win::AppendShort(head, DataFile::kStatusStored);
    AppendNarrow(head, date);
    AppendNarrow(head, contentType);
    Win::AppendLong(head, dataSize);
    Win::AppendLong(head, storedSize);
    return head;
}

// Copies from the position of one file to the position of the other, so both must be placed
// beforehand. 150000 bytes go as pieces of 65536, 65536 and 18928; a count of 0 does nothing.
void CopyBytes(Win::File& from, Win::File& to, std::uint32_t count, Win::ErrorHolder& err) {
    std::vector<char> block(count < kCopyBlock ? count : kCopyBlock);
    while (count > 0 && !err) {
        std::uint32_t piece = count < kCopyBlock ? count : kCopyBlock;
        from.ReadX(block.data(), piece, err);
        if (!err)
            to.WriteX(block.data(), piece, err);
        count -= piece;
    }
}
}  // namespace

KivDbClient::KivDbClient(KivDb& db, ChannelId id) : _db(db), _id(id), _sizeLimit(DataFile::kMaxSize) {
    Open(_constructionError);
}

// Also cleans up after a Commit that failed before the switch was turned. While the switch state
// is unknown, it cannot be told which version is the other one, so nothing is deleted.
KivDbClient::~KivDbClient() {
    if (_committed || _dataFile.State() == SwitchState::eUnknown)
        return;
    _newFile.Close();
    Win::ErrorHolder ignored;
    if (Win::File::Exists(_dataFile.Other()))
        Win::File::Delete(_dataFile.Other(), ignored);
}

// The switch comes first because it decides the paths of both versions. The settings are loaded
// before the new file is opened, so a channel without settings fails before that file is touched.
void KivDbClient::Open(Win::ErrorHolder& err) {
    _dataFile.Open(_db.DataBase(_id), MustExist::eNo, err);
    if (!err)
        _db.LoadChannel(_id, _settings, err);
    if (!err)
        ReadPreviousNames(err);
    if (!err)
        StartNewFile(err);
}

// Without a current file the names stay empty and every lookup of this run is a miss.
void KivDbClient::ReadPreviousNames(Win::ErrorHolder& err) {
    if (!Win::File::Exists(_dataFile.Current()))
        return;
    DataFileReader previous;
    previous.Open(_dataFile.Current(), err);
    if (!err)
        previous.ReadNames(_previousNames, err);
}

// A stale file of an interrupted run is emptied down to the magic.
void KivDbClient::StartNewFile(Win::ErrorHolder& err) {
    _newFile.Open(_dataFile.Other(), Win::FileAccess::eReadWrite, Win::FileCreation::eOpenAlways,
                  Win::FileShare::eRead, err);
    if (!err)
        _newFile.WriteX(DataFile::kMagic, DataFile::kMagicSize, err);
    if (!err)
        _newFile.SetEndOfFile(err);
    if (!err)
        _end = DataFile::kMagicSize;
}

// A previous file found damaged is deleted by the reader; its names are
// then forgotten, so that the rest of the run fetches afresh.
void KivDbClient::ForgetPreviousWhenGone(const Win::ErrorHolder& err) {
    // An error with the file still in place keeps the names, so later lookups try again. After the
    // clear, numbers given out earlier no longer pass the range check in CopyFromPrevious.
    if (err && !Win::File::Exists(_dataFile.Current()))
        _previousNames.Clear();
}

// Gives 0 both for a miss and for a failure; err tells them apart.
std::uint32_t KivDbClient::FindPrevious(std::string_view url, std::string& date, Win::ErrorHolder& err) {
    std::uint32_t number = LookUpPrevious(url, date, err);
    ForgetPreviousWhenGone(err);
    return number;
}

std::uint32_t KivDbClient::CopyPrevious(std::uint32_t number, std::string& page, Win::ErrorHolder& err) {
    std::string contentType;
    return CopyPrevious(number, page, contentType, err);
}

std::uint32_t KivDbClient::CopyPrevious(std::uint32_t number, std::string& page, std::string& contentType,
                                        Win::ErrorHolder& err) {
    std::uint32_t storedSize = CopyFromPrevious(number, page, contentType, err);
    // CopyFromPrevious sets the type before it reads the page back, so a late error would
    // otherwise leave it filled.
    if (err)
        contentType.clear();
    ForgetPreviousWhenGone(err);
    return storedSize;
}

std::uint32_t KivDbClient::LookUpPrevious(std::string_view url, std::string& date, Win::ErrorHolder& err) {
    date.clear();
    std::uint32_t number = _previousNames.Find(ObjectName(url));
    if (number == 0)
        return 0;
    DataFileReader previous;
    previous.Open(_dataFile.Current(), err);
    std::uint32_t offset = err ? DataFile::kNoRecord : previous.RecordOffset(number, err);
    if (offset == DataFile::kNoRecord)
        return 0;
    // A redirect has no stored header to read and no date to compare, so it counts as a miss.
    if (previous.ReadStatus(offset, err) != DataFile::kStatusStored)
        return 0;
    StoredObjectHeader header;
    previous.ReadStoredHeader(header, err);
    if (err)
        return 0;
    // Set only after the whole header was read, so date stays empty on every path that gives 0.
    date = header.date;
    return number;
}

std::uint32_t KivDbClient::CopyFromPrevious(std::uint32_t number, std::string& page, std::string& contentType,
                                            Win::ErrorHolder& err) {
    page.clear();
    contentType.clear();
    Assert(number >= 1 && number <= _previousNames.Count());
    DataFileReader previous;
    previous.Open(_dataFile.Current(), err);
    std::uint32_t offset = err ? DataFile::kNoRecord : previous.RecordOffset(number, err);
    if (err)
        return 0;
    // The error check comes first, so that a failed read returns an error and only a wrong number
    // trips the assertion.
    Assert(offset != DataFile::kNoRecord);
    std::uint16_t status = previous.ReadStatus(offset, err);
    if (err)
        return 0;
    Assert(status == DataFile::kStatusStored);
    StoredObjectHeader header;
    previous.ReadStoredHeader(header, err);
    if (err)
        return 0;
    // The body starts here. The copy below moves the reader past it, and reading the page back
    // needs to return to it.
    std::uint32_t bytesAt = previous.Position();

    std::string head = StoredHead(header.date, header.contentType, header.dataSize, header.storedSize);
    std::uint32_t newNumber = BeginRecord(_previousNames.Name(number), head.size() + header.storedSize, err);
    if (err)
        return 0;
    // Write errors are gathered apart from err because EndRecord must run in either case and
    // decides by them whether to keep the record or cut it off.
    Win::ErrorHolder failure;
    _newFile.WriteX(head.data(), static_cast<std::uint32_t>(head.size()), failure);
    if (!failure)
        CopyBytes(previous.Raw(), _newFile, header.storedSize, failure);
    EndRecord(newNumber, static_cast<std::uint32_t>(head.size() + header.storedSize), failure);
    if (failure) {
        failure.HandOut(err);
        return 0;
    }

    // The record is now part of the new file. What follows only fills page for the caller, so an
    // error there leaves the record in place.
    contentType = header.contentType;
    if (header.contentType == DataFile::kPageType) {
        std::string stored;
        previous.MoveTo(bytesAt, err);
        if (!err)
            previous.ReadStoredBytes(header, stored, err);
        if (!err)
            UncompressPage(stored, header.dataSize, page, err);
        if (err)
            return 0;
    } else if (Win::EqualNoCase(std::string_view(header.contentType).substr(0, 8), "text/css")) {
        // Only the first eight characters count, in either case, so "Text/CSS; charset=utf-8" is
        // read back too. For types other than pages and style sheets, page stays empty.
        previous.MoveTo(bytesAt, err);
        if (!err)
            previous.ReadStoredBytes(header, page, err);
        if (err) {
            page.clear();
            return 0;
        }
    }
    // The size leaves out the head. An empty body also gives 0, so a caller must look at err to
    // recognise a failure.
    return header.storedSize;
}

std::uint32_t KivDbClient::StorePage(std::string_view url, std::string_view date, const void* page,
                                     std::uint32_t length, Win::ErrorHolder& err) {
    MakeCompressionRoom(length, err);
    if (err)
        return 0;
    std::size_t stored = CompressPage(page, length, _compressed.get(), _compressedCapacity, err);
    if (err)
        return 0;
    return StoreCompressedPage(url, date, length, _compressed.get(), stored, err);
}

// For pages that are compressed already: length is the size before compression, which reading back
// needs, and the result is the size after it.
std::uint32_t KivDbClient::StoreCompressedPage(std::string_view url, std::string_view date,
                                               std::uint32_t length, const void* compressed,
                                               std::size_t compressedLength, Win::ErrorHolder& err) {
    // A compressed length past 32 bits cannot fit and fails as a full file.
    std::uint32_t storedSize = compressedLength > DataFile::kMaxSize
                                   ? DataFile::kMaxSize
                                   : static_cast<std::uint32_t>(compressedLength);
    Store(ObjectName(url), StoredHead(date, DataFile::kPageType, length, storedSize), compressed,
          compressedLength, err);
    return err ? 0 : storedSize;
}

void KivDbClient::StoreObject(std::string_view url, std::string_view date, std::string_view contentType,
                              const void* bytes, std::uint32_t length, Win::ErrorHolder& err) {
    // Pages must be stored compressed, since CopyFromPrevious uncompresses every record of this
    // type.
    if (contentType == DataFile::kPageType) {
        StorePage(url, date, bytes, length, err);
        return;
    }
    Store(ObjectName(url), StoredHead(date, contentType, length, length), bytes, length, err);
}

// The record is the status and the target's name, with no body. The target passes through
// ObjectName like the names in the table, so the two can be matched.
void KivDbClient::StoreRedirect(std::string_view url, std::string_view target, Win::ErrorHolder& err) {
    std::string head;
    Win::AppendShort(head, DataFile::kStatusRedirect);
    AppendNarrow(head, ObjectName(target));
    Store(ObjectName(url), head, nullptr, 0, err);
}

// The buffer is replaced only by a larger one, so that a run allocates it
// again only when a larger page comes.
void KivDbClient::MakeCompressionRoom(std::uint32_t length, Win::ErrorHolder& err) {
    std::size_t needed = CompressionRoom(length);
    if (needed <= _compressedCapacity)
        return;
    // The old buffer goes first, so that two are never held at once; its contents are lost. With
    // the capacity at 0, a failed allocation leaves a consistent state and the next call tries
    // again.
    _compressed.reset();
    _compressedCapacity = 0;
    _compressed.reset(static_cast<unsigned char*>(std::malloc(needed)));
    if (!_compressed) {
        Win::RaiseFixedError(err, Win::kOutOfMemory);
        return;
    }
    _compressedCapacity = needed;
}

void KivDbClient::Store(std::string_view name, const std::string& head, const void* body,
                        std::uint64_t bodySize, Win::ErrorHolder& err) {
    std::uint32_t number = BeginRecord(name, head.size() + bodySize, err);
    if (err)
        return;
    Win::ErrorHolder failure;
    _newFile.WriteX(head.data(), static_cast<std::uint32_t>(head.size()), failure);
    if (!failure && bodySize > 0)
        _newFile.WriteX(body, static_cast<std::uint32_t>(bodySize), failure);
    EndRecord(number, static_cast<std::uint32_t>(head.size() + bodySize), failure);
    failure.HandOut(err);
}

// Counts the index as it stands now. The next record also needs 4 bytes for its offset and room
// for its name, so one of exactly this size is refused.
std::uint64_t KivDbClient::RoomLeft() const {
    std::uint64_t index = 4 * std::uint64_t(_newNames.Count()) + _newNames.StoredSize();
    std::uint64_t taken = _end + index + DataFile::kTrailerSize;
    return taken < _sizeLimit ? _sizeLimit - taken : 0;
}

std::uint32_t KivDbClient::BeginRecord(std::string_view name, std::uint64_t recordSize,
                                       Win::ErrorHolder& err) {
    std::uint64_t names = _newNames.Count() + 1;
    std::uint64_t index =
        4 * names + StrTable::StoredSize(_newNames.PoolSize() + StrTable::PoolCost(name), names);
    // The index and trailer are counted with every record, so that WriteIndex still has room at
    // the end.
    if (_end + recordSize + index + DataFile::kTrailerSize > _sizeLimit) {
        Win::RaiseFixedError(err, kDataFileFull);
        return 0;
    }
    // Room is made before the name is added: a name without an offset would shift the numbers of
    // all later records.
    _dataOffsets.MakeRoom(1, err);
    if (err)
        return 0;
    std::uint32_t number = _newNames.Add(name, err);
    if (err)
        return 0;
    // The slot shows no record until EndRecord fills it, so a failed write leaves a name without a
    // record.
    _dataOffsets.Append(DataFile::kNoRecord, err);  // room was made above
    Assert(_dataOffsets.Size() == number);
    _newFile.SetPosBegin(static_cast<std::int32_t>(_end), err);
    return err ? 0 : number;
}

void KivDbClient::EndRecord(std::uint32_t number, std::uint32_t recordSize, const Win::ErrorHolder& failure) {
    // The number stays used, but _end does not move, so the next record overwrites what was
    // written. Errors in cutting back can be ignored for that reason.
    if (failure) {
        Win::ErrorHolder ignored;
        _newFile.SetPosBegin(static_cast<std::int32_t>(_end), ignored);
        if (!ignored)
            _newFile.SetEndOfFile(ignored);
        return;
    }
    // With _end at 1000, a record of 250 bytes gets offset 1000 and the next one starts at 1250.
    _dataOffsets[number - 1] = _end;
    _end += recordSize;
}

void KivDbClient::Commit(Win::ErrorHolder& err) {
    Assert(!_committed);
    WriteIndex(err);
    // Flushed before the switch is turned, so that the version made current is already written
    // out.
    if (!err)
        _newFile.Flush(err);
    if (err)
        return;
    _newFile.Close();
    _dataFile.Commit(err);
    if (err)
        return;
    // The new file is now the current version and Other() names the previous one. An error after
    // this point concerns the settings alone; the new data stays current.
    _committed = true;
    Win::ErrorHolder ignored;
    if (Win::File::Exists(_dataFile.Other()))
        Win::File::Delete(_dataFile.Other(), ignored);
    UpdateSettings(err);
}

// P1, the offsets vector, P2, the name table and the trailer after the
// records; the file is cut there in case a failed cut-back left bytes behind.
void KivDbClient::WriteIndex(Win::ErrorHolder& err) {
    std::uint32_t recordsEnd = _end;
    std::string offsets;
    offsets.reserve(4 * _dataOffsets.Size());
    for (std::uint32_t offset : _dataOffsets)
        Win::AppendLong(offsets, offset);
    // With records ending at 1000 and three names, the offsets fill 1000 to 1011, the name table
    // starts at 1012, and the trailer holds 1000 and 1012.
    std::uint32_t nameTable = recordsEnd + static_cast<std::uint32_t>(offsets.size());
    std::string trailer;
    Win::AppendLong(trailer, recordsEnd);
    Win::AppendLong(trailer, nameTable);
    trailer.append(DataFile::kTrailerMark, sizeof DataFile::kTrailerMark);

    _newFile.SetPosBegin(static_cast<std::int32_t>(recordsEnd), err);
    if (!err)
        _newFile.WriteX(offsets.data(), static_cast<std::uint32_t>(offsets.size()), err);
    if (!err)
        _newNames.Write(_newFile, err);
    if (!err)
        _newFile.WriteX(trailer.data(), static_cast<std::uint32_t>(trailer.size()), err);
    if (!err)
        _newFile.SetEndOfFile(err);
}

// Runs only after the switch, so a run whose data never became current does not change the time of
// the last sync.
void KivDbClient::UpdateSettings(Win::ErrorHolder& err) {
    _settings.SetLastSync(SystemTime::Now());
    _settings.ClearSettingsChanged();
    _db.SaveChannel(_id, _settings, err);
}
