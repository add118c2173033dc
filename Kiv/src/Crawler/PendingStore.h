#pragma once
// One object on its way through the crawl's store pipeline, from the hand-
// over until the writer has written its record: what to store and, for a
// page compressed ahead of its turn, the compressed bytes, made exactly as
// the writer's store page makes them. Move-only; not thread-safe: the
// pipeline decides who touches it when.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Base/Exception.h"
#include "Kiv/src/Crawler/ResponseBody.h"

class KivDbClient;

class PendingStore {
public:
    // What the writer is asked to store: a page (HTML or other text, stored
    // compressed as "text/html"), an object as received, or a redirection.
    static PendingStore Page(std::uint64_t item, std::string_view url, std::string_view date,
                             ResponseBody page);
    static PendingStore Object(std::uint64_t item, std::string_view url, std::string_view date,
                               std::string_view contentType, ResponseBody body);
    static PendingStore Redirect(std::uint64_t item, std::string_view url, std::string_view target);

    std::uint64_t Item() const { return _item; }
    // The bytes held, before compression.
    std::size_t Bytes() const { return _body.Size(); }
    bool IsPage() const { return _kind == Kind::ePage; }

    // For a page: compresses it into a buffer of its own and lets go of the
    // page; a failure ("Out of memory", "Failed to compress data", or a page
    // too large for any data file) is kept and given by Write.
    void Compress();
    // Appends the record through writer: a page compressed ahead with its
    // compressed bytes, one that is not with the writer's store page. On
    // failure err holds the failure.
    void Write(KivDbClient& writer, Win::ErrorHolder& err);

private:
    enum class Kind { ePage, eObject, eRedirect };

    PendingStore(Kind kind, std::uint64_t item, std::string_view url, std::string_view date);

    Kind _kind;
    std::uint64_t _item;
    std::string _url;
    std::string _date;
    std::string _typeOrTarget;  // an object's content type, a redirection's target
    ResponseBody _body;         // a page's or an object's bytes
    std::uint32_t _length = 0;  // the page's length, once compressed
    std::unique_ptr<unsigned char[]> _compressed;
    std::size_t _compressedLength = 0;
    Win::ErrorHolder _failure;
};
