/*
 * Resolves a name to a stored object during construction, then lets Read copy its bytes out. Each
 * step runs only while err is clear: open the current file, turn the name into a record offset,
 * then let the record's status choose between object and redirect. The steps share _file and its
 * position. A page ends up in memory with the file closed, while other content is read from the
 * open file on demand.
 */
#include "Shared/src/Store/KivDb_ObjStm.h"

#include <algorithm>
#include <cstring>

#include "Platform/Base/Assert.h"
#include "Shared/src/Store/DataFileLayout.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/PageCompression.h"
#include "Shared/src/Links/ServedPageRewriter.h"
#include "Shared/src/Store/StrTable.h"
#include "Shared/src/Store/SwitchedFile.h"
#include "WinLib2/File.h"

ObjStm::ObjStm(const KivDb& db, ChannelId id, std::string_view name) {
    Find(db, id, name, _ex);
    // A step can fail after setting some results, so all are cleared, and Redirected() and Size()
    // show no leftovers beside an error.
    if (_ex) {
        _file.Close();
        _page.reset();
        _contentType.clear();
        _redirectTarget.clear();
        _size = 0;
    }
}

void ObjStm::Find(const KivDb& db, ChannelId id, std::string_view name, Win::ErrorHolder& err) {
    if (name.empty() || id == 0) {
        Win::RaiseFixedError(err, kObjectNotFound);
        return;
    }
    OpenCurrent(db, id, err);
    std::uint32_t offset = err ? DataFile::kNoRecord : FindRecord(db, id, name, err);
    if (!err)
        ReadRecord(offset, db, id, name, err);
}

// The switch is held only here, shared with other readers: it names the
// current file, which stays complete for as long as it is open, whatever a
// writer commits meanwhile.
void ObjStm::OpenCurrent(const KivDb& db, ChannelId id, Win::ErrorHolder& err) {
    SwitchedFile pair;
    // Whatever error opening the pair gives is dropped here and reported as a missing object.
    Win::ErrorHolder notOpened;
    pair.OpenToRead(db.DataBase(id), notOpened);
    if (notOpened || !Win::File::Exists(pair.Current())) {
        Win::RaiseFixedError(err, kObjectNotFound);
        return;
    }
    _file.Open(pair.Current(), err);
}

std::uint32_t ObjStm::FindRecord(const KivDb& db, ChannelId id, std::string_view name, Win::ErrorHolder& err) {
    std::shared_ptr<const StrTable> names = db.NameTables().Names(id, _file, err);
    if (err)
        return DataFile::kNoRecord;
    std::uint32_t number = names->Find(name);
    // Number 0 means the name is not in the table; a listed name without a record gives kNoRecord
    // too, so both end as not found.
    std::uint32_t offset = number == 0 ? DataFile::kNoRecord : _file.RecordOffset(number, err);
    if (!err && offset == DataFile::kNoRecord)
        Win::RaiseFixedError(err, kObjectNotFound);
    return offset;
}

void ObjStm::ReadRecord(std::uint32_t offset, const KivDb& db, ChannelId id, std::string_view name, Win::ErrorHolder& err) {
    std::uint16_t status = _file.ReadStatus(offset, err);
    if (err)
        return;
    if (status == DataFile::kStatusStored) {
        ReadStored(db, id, name, err);
    } else if (status == DataFile::kStatusRedirect) {
        _redirectTarget = _file.ReadRedirectTarget(err);
        // An empty target would leave Redirected() false and pass for a readable object of size 0.
        if (!err && _redirectTarget.empty())
            Win::RaiseFixedError(err, kObjectNotFound);
        _file.Close();
    } else {
        Win::RaiseFixedError(err, kObjectNotFound);
    }
}

void ObjStm::ReadStored(const KivDb& db, ChannelId id, std::string_view name, Win::ErrorHolder& err) {
    StoredObjectHeader header;
    _file.ReadStoredHeader(header, err);
    if (err)
        return;
    _contentType = header.contentType;
    if (_contentType != DataFile::kPageType) {
        _size = header.storedSize;
        return;
    }
    Platform::FileVersion version;
    // Without a version the page can be neither looked up nor kept, so it is built for this reader
    // alone.
    bool known = _file.Raw().Version(version);
    _page = known ? db.ServedPages().Find(id, version, name) : nullptr;
    if (!_page) {
        _page = ServedPage(header, id, name, err);
        if (!err && known)
            db.ServedPages().Keep(id, version, name, _page);
    }
    _file.Close();
    if (err)
        return;
    _isPage = true;
    _size = static_cast<std::uint32_t>(_page->size());
}

std::shared_ptr<const std::string> ObjStm::ServedPage(const StoredObjectHeader& header, ChannelId id,
                                                      std::string_view name, Win::ErrorHolder& err) {
    std::string page;
    {
        // The inner block frees the compressed bytes before the links are rewritten.
        std::string stored;
        _file.ReadStoredBytes(header, stored, err);
        if (!err)
            UncompressPage(stored, header.dataSize, page, err);
    }
    if (err)
        return nullptr;
    return std::make_shared<const std::string>(RewriteServedPage(page, id, name));
}

std::uint32_t ObjStm::Read(void* buffer, std::uint32_t count, Win::ErrorHolder& err) {
    Assert(_ex.Get() == 0);
    Assert(!Redirected());
    // With _size 10 and _position 8, a count of 5 gives 2. _position never passes _size, so the
    // subtraction cannot wrap.
    std::uint32_t copied = std::min(count, _size - _position);
    if (copied == 0)
        return 0;
    if (_isPage) {
        std::memcpy(buffer, _page->data() + _position, copied);
    } else {
        // Relies on ReadStoredHeader having left the file at the first stored byte; each call
        // continues where the last one stopped.
        _file.Raw().ReadX(buffer, copied, err);
        if (err)
            return 0;
    }
    _position += copied;
    return copied;
}
