#pragma once
// The reader of one stored object: finds an object name in a channel's
// current data file and hands out its content type, size and bytes, or tells
// that the object is a stored redirect and gives the target's name. Pages
// ("text/html") come uncompressed and with their links rewritten for
// reading inside the store. The channel's name table comes from the store's
// name tables when the same version of the file was read before, and so
// does a page's served form from the store's served pages. The reader holds the channel's data switch only while it is constructed, and
// then only the current data file, open for shared reading. It never writes to the store (beyond deleting a data file
// found damaged). Owns its file and page; one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Base/Exception.h"
#include "Shared/src/Channel/ChannelId.h"
#include "Shared/src/Store/DataFileReader.h"
#include "Shared/src/Store/StoreErrors.h"

class KivDb;

class ObjStm {
public:
    // Looks name up in channel id of the store. Afterwards exactly one
    // holds: Error() is set; Redirected(); or the object can be read.
    // Error() holds "Object not found" when the channel, its data or the
    // object is missing (also while a writer holds the channel), a store
    // error ("Unexpected data format", "Data file is corrupted", both of
    // which delete the file; "Failed to uncompress data"), or a file error.
    ObjStm(const KivDb& db, ChannelId id, std::string_view name);
    ObjStm(const ObjStm&) = delete;
    ObjStm& operator=(const ObjStm&) = delete;

    const Win::ErrorHolder& Error() const { return _ex; }
    bool Redirected() const { return !_redirectTarget.empty(); }
    // The name of the redirect's target in the same channel.
    const std::string& RedirectTarget() const { return _redirectTarget; }
    const std::string& ContentType() const { return _contentType; }
    // The stored size, or the rewritten page's length for a page.
    std::uint32_t Size() const { return _size; }

    // Copies the next bytes, at most count and at most what is left; gives
    // how many (0 at the end). Only for a reader without error that is no
    // redirect. On failure err holds the file error and the result is 0.
    std::uint32_t Read(void* buffer, std::uint32_t count, Win::ErrorHolder& err);

private:
    void Find(const KivDb& db, ChannelId id, std::string_view name, Win::ErrorHolder& err);
    void OpenCurrent(const KivDb& db, ChannelId id, Win::ErrorHolder& err);
    std::uint32_t FindRecord(const KivDb& db, ChannelId id, std::string_view name, Win::ErrorHolder& err);
    void ReadRecord(std::uint32_t offset, const KivDb& db, ChannelId id, std::string_view name,
                    Win::ErrorHolder& err);
    void ReadStored(const KivDb& db, ChannelId id, std::string_view name, Win::ErrorHolder& err);
    // The page's served form, made from the stored bytes.
    std::shared_ptr<const std::string> ServedPage(const StoredObjectHeader& header, ChannelId id,
                                                  std::string_view name, Win::ErrorHolder& err);

    Win::ErrorHolder _ex;
    DataFileReader _file;
    std::shared_ptr<const std::string> _page;  // shared with the store's served pages
    bool _isPage = false;
    std::uint32_t _position = 0;
    std::string _contentType;
    std::uint32_t _size = 0;
    std::string _redirectTarget;
};
