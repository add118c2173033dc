/*
 * Carries one object from hand-over to its stored record. A factory fills the fields its kind
 * needs, Compress may then replace a page's bytes with compressed ones, and Write makes the one
 * writer call that fits what is held. A failure while compressing stays in the object and comes
 * out of Write, so Compress has to be done before Write begins.
 */
#include "Kiv/src/Crawler/PendingStore.h"

#include <new>
#include <utility>

#include "Shared/src/Store/DataFileLayout.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "Shared/src/Store/PageCompression.h"
#include "Shared/src/Store/StoreErrors.h"

PendingStore::PendingStore(Kind kind, std::uint64_t item, std::string_view url, std::string_view date)
    : _kind(kind), _item(item), _url(url), _date(date) {}

PendingStore PendingStore::Page(std::uint64_t item, std::string_view url, std::string_view date,
                                ResponseBody page) {
    PendingStore store(Kind::ePage, item, url, date);
    store._body = std::move(page);
    return store;
}

PendingStore PendingStore::Object(std::uint64_t item, std::string_view url, std::string_view date,
                                  std::string_view contentType, ResponseBody body) {
    PendingStore store(Kind::eObject, item, url, date);
    store._typeOrTarget = contentType;
    store._body = std::move(body);
    return store;
}

PendingStore PendingStore::Redirect(std::uint64_t item, std::string_view url, std::string_view target) {
    PendingStore store(Kind::eRedirect, item, url, {});
    store._typeOrTarget = target;
    return store;
}

void PendingStore::Compress() {
    std::string_view page = _body.View();
    // Checked before the size is narrowed to 32 bits below.
    if (page.size() > DataFile::kMaxSize) {
        Win::RaiseFixedError(_failure, kDataFileFull);
        return;
    }
    _length = static_cast<std::uint32_t>(page.size());
    std::size_t room = CompressionRoom(_length);
    // The nothrow form gives null when memory is short, which becomes a kept failure instead of an
    // exception.
    _compressed.reset(new (std::nothrow) unsigned char[room]);
    if (!_compressed) {
        Win::RaiseFixedError(_failure, Win::kOutOfMemory);
        return;
    }
    _compressedLength = CompressPage(page.data(), _length, _compressed.get(), room, _failure);
    // A failed buffer is dropped, so _compressed is set only when its bytes are usable; Write
    // chooses its path by that.
    if (_failure)
        _compressed.reset();
    // From here Bytes() gives 0 and only _length knows the page's size. The early returns above
    // leave the page held.
    _body.Release();
}

void PendingStore::Write(KivDbClient& writer, Win::ErrorHolder& err) {
    // A kept failure ends the store before any call to the writer.
    if (_failure) {
        _failure.HandOut(err);
        return;
    }
    if (_compressed) {
        writer.StoreCompressedPage(_url, _date, _length, _compressed.get(), _compressedLength, err);
        return;
    }
    std::string_view bytes = _body.View();
    // A redirection has no body, so it passes this check with size 0.
    if (bytes.size() > DataFile::kMaxSize) {
        Win::RaiseFixedError(err, kDataFileFull);
        return;
    }
    auto size = static_cast<std::uint32_t>(bytes.size());
    switch (_kind) {
        case Kind::ePage:
            writer.StorePage(_url, _date, bytes.data(), size, err);
            break;
        case Kind::eObject:
            writer.StoreObject(_url, _date, _typeOrTarget, bytes.data(), size, err);
            break;
        case Kind::eRedirect:
            writer.StoreRedirect(_url, _typeOrTarget, err);
            break;
    }
}
