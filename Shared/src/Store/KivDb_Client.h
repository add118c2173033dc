#pragma once
// The writer of one channel's data file during a synchronization. It builds
// a new data file beside the current one (the other file of the channel's
// data pair), can look objects up in the current one and copy them over,
// and makes the new file current in one step at Commit. Destroyed without
// a commit, it deletes the new file and the previous version stays current.
// Holds the channel's data switch without sharing from construction to
// destruction, so that no reader opens the channel meanwhile.
// The store must remain live while the writer exists. One thread at a time.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Base/Exception.h"
#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Channel/ChannelId.h"
#include "Shared/src/Store/DataFileLayout.h"
#include "Shared/src/Store/StrTable.h"
#include "Shared/src/Store/SwitchedFile.h"
#include "Templates/Vector.h"
#include "WinLib2/File.h"

class KivDb;

class KivDbClient {
public:
    // Opens the channel's data pair, loads its settings, reads the name
    // table of its current data file (a damaged file is deleted) and starts
    // the new file with the magic alone. The first failure is kept in
    // ConstructionError(); the caller checks it before any other call.
    KivDbClient(KivDb& db, ChannelId id);
    ~KivDbClient();
    KivDbClient(const KivDbClient&) = delete;
    KivDbClient& operator=(const KivDbClient&) = delete;

    Win::ErrorHolder& ConstructionError() { return _constructionError; }
    // The settings as loaded at construction.
    const ChannelInfo& Settings() const { return _settings; }

    // The size of the new data file so far.
    std::uint32_t SizeSoFar() const { return _end; }
    // Whether no record has been written to the new data file.
    bool StoredNothing() const { return _end <= DataFile::kMagicSize; }
    // The bytes the file may still grow by below its largest size, after
    // the commit's index of the names so far and the trailer: what one more
    // record, its name included, can take at most.
    std::uint64_t RoomLeft() const;

    // The number of url's object in the previous data file and its date
    // text, when the object is stored there (status 200); 0 otherwise. On
    // failure the result is 0 and date is empty; a previous file found
    // damaged is deleted, and every later lookup gives 0.
    std::uint32_t FindPrevious(std::string_view url, std::string& date, Win::ErrorHolder& err);
    // Copies object number (as FindPrevious gave it) to the new file and
    // gives its stored size; a page ("text/html") also comes back
    // uncompressed in page, anything else leaves page empty. On failure the
    // result is 0 and page is empty; the new file keeps the copied record
    // only when what failed was uncompressing the page.
    std::uint32_t CopyPrevious(std::uint32_t number, std::string& page, Win::ErrorHolder& err);
    // The same, and gives the object's content type; a style sheet (a type
    // that begins with "text/css") also comes back in page, as stored, so
    // that what it uses can be followed. On failure contentType is empty.
    std::uint32_t CopyPrevious(std::uint32_t number, std::string& page, std::string& contentType,
                               Win::ErrorHolder& err);

    // Each store appends one record under url's name. On failure the record
    // is cut off again, so the new file stays consistent; the name then has
    // no record, or, when the file would grow past its largest size ("Data
    // file is full"), is not added at all.
    // Stores the page compressed as "text/html"; gives the compressed size (0 on failure).
    std::uint32_t StorePage(std::string_view url, std::string_view date, const void* page,
                            std::uint32_t length, Win::ErrorHolder& err);
    // Stores a page of length bytes that the caller compressed as StorePage
    // does (CompressPage), writing the record StorePage would write; gives
    // the compressed size (0 on failure). Lets pages be compressed on other
    // threads while only the records are written in order.
    std::uint32_t StoreCompressedPage(std::string_view url, std::string_view date, std::uint32_t length,
                                      const void* compressed, std::size_t compressedLength,
                                      Win::ErrorHolder& err);
    // Stores the bytes as received. An object of type "text/html" is stored
    // as a page, since readers take every such record as compressed.
    void StoreObject(std::string_view url, std::string_view date, std::string_view contentType,
                     const void* bytes, std::uint32_t length, Win::ErrorHolder& err);
    void StoreRedirect(std::string_view url, std::string_view target, Win::ErrorHolder& err);

    // Writes the offsets, the name table and the trailer, flushes, flips the
    // switch and deletes the previous version; then records the last sync
    // and clears the settings-changed bit in the channel's settings. On
    // failure err holds the first error; a failure of the settings' save
    // comes after the data was committed.
    void Commit(Win::ErrorHolder& err);

    // Lowers the largest size the new data file may reach (DataFile::kMaxSize
    // by default); lets tests fill a file without writing gigabytes.
    void LimitSize(std::uint32_t largest) { _sizeLimit = largest; }

private:
    void Open(Win::ErrorHolder& err);
    void ReadPreviousNames(Win::ErrorHolder& err);
    std::uint32_t LookUpPrevious(std::string_view url, std::string& date, Win::ErrorHolder& err);
    std::uint32_t CopyFromPrevious(std::uint32_t number, std::string& page, std::string& contentType,
                                   Win::ErrorHolder& err);
    void ForgetPreviousWhenGone(const Win::ErrorHolder& err);
    void StartNewFile(Win::ErrorHolder& err);
    void MakeCompressionRoom(std::uint32_t length, Win::ErrorHolder& err);
    // Appends one record of head and body under name.
    void Store(std::string_view name, const std::string& head, const void* body, std::uint64_t bodySize,
               Win::ErrorHolder& err);
    // Adds name with no record yet and moves to the end; gives its number.
    // Fails with "Data file is full", adding nothing, unless a record of
    // recordSize and the commit's index still fit.
    std::uint32_t BeginRecord(std::string_view name, std::uint64_t recordSize, Win::ErrorHolder& err);
    // Gives name number its record at the old end, or cuts the file back there after a failure.
    void EndRecord(std::uint32_t number, std::uint32_t recordSize, const Win::ErrorHolder& failure);
    void WriteIndex(Win::ErrorHolder& err);
    void UpdateSettings(Win::ErrorHolder& err);

    KivDb& _db;
    ChannelId _id;
    Win::ErrorHolder _constructionError;
    ChannelInfo _settings;
    SwitchedFile _dataFile;
    Win::File _newFile;
    std::uint32_t _end = 0;  // size of the new file
    std::uint32_t _sizeLimit;
    Win::Vector<std::uint32_t> _dataOffsets;
    StrTable _previousNames;
    StrTable _newNames;
    // From malloc, so that a buffer that cannot be had fails the store
    // instead of calling the allocator's last resort, which ends the thread.
    struct FreeBuffer {
        void operator()(unsigned char* buffer) const { std::free(buffer); }
    };
    std::unique_ptr<unsigned char, FreeBuffer> _compressed;
    std::size_t _compressedCapacity = 0;
    bool _committed = false;
};
