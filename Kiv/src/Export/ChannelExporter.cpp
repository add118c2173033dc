/*
 * Walks the stored objects breadth first from a start URL. Each URL taken from the work list is
 * resolved through redirections, then written as a page, a style sheet or a plain copy; rewriting
 * links calls back MapLink, which adds to the list. One file at a time is handed to the file
 * thread, and FinishWrite collects its result before the next is handed over. The reader keeps a
 * position, so a record's header and bytes are read before another lookup moves it.
 */
#include "Kiv/src/Export/ChannelExporter.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "Kiv/src/Export/ExportFileName.h"
#include "Kiv/src/Export/RewriteLinks.h"
#include "Shared/src/Protocol/MediaType.h"
#include "Shared/src/Store/DataFileLayout.h"
#include "Shared/src/Store/PageCompression.h"
#include "WinLib2/File.h"
#include "WinLib2/Text.h"

namespace {
// Objects are copied through a buffer of at most this size.
constexpr std::uint32_t kCopyBlock = 1024 * 1024;
}  // namespace

ChannelExporter::ChannelExporter(DataFileReader& reader, const StrTable& names, std::u16string targetFolder)
    : _reader(reader), _names(names), _targetFolder(std::move(targetFolder)) {}

namespace {
// Runs on the file thread, with _file.err as err; an existing file of that name is replaced.
void WriteWhole(const std::u16string& path, const std::string& bytes, Win::ErrorHolder& err) {
    Win::File file(path, Win::FileAccess::eWrite, Win::FileCreation::eCreateAlways, Win::FileShare::eNone);
    if (file.ConstructionError()) {
        file.ConstructionError().HandOut(err);
        return;
    }
    file.WriteX(bytes.data(), static_cast<std::uint32_t>(bytes.size()), err);
}
}  // namespace

void ChannelExporter::ExportFrom(std::string_view startUrl, Win::ErrorHolder& err) {
    _workList.emplace_back(startUrl);
    while (!_workList.empty() && !err) {
        std::string url = std::move(_workList.front());
        _workList.pop_front();
        StartObject(std::move(url), err);
    }
    // Needed after an error too: the last write may still be running, and its own error takes the
    // place of the one in err.
    FinishWrite(err);
}

void ChannelExporter::ExportObject(std::string url, Win::ErrorHolder& err) {
    StartObject(std::move(url), err);
    FinishWrite(err);
}

void ChannelExporter::StartObject(std::string url, Win::ErrorHolder& err) {
    StoredObjectHeader header;
    // Leaves url at the name the redirections ended on, which is then used for the file name and
    // for rewriting the object's links.
    std::uint32_t index = FindStored(url, header, err);
    if (err || index == 0)
        return;
    _waiting.erase(index);
    std::u16string path = _targetFolder + Win::ToWide(ExportFileName(index, header.contentType, url));
    if (header.contentType == DataFile::kPageType)
        ExportPage(path, url, header, err);
    else if (IsMediaType(header.contentType, "text/css"))
        ExportStyleSheet(path, url, header, err);
    else
        CopyObject(path, header, err);
    if (err)
        return;
    // Added only once the export has gone through without error. A page that links to itself is in
    // neither set while it is rewritten, so it is queued and written once more.
    _exported.insert(index);
}

std::string ChannelExporter::MapLink(std::string_view link, Win::ErrorHolder& err) {
    const FoundLink& found = FindLink(link, err);
    if (err)
        return std::string();
    // After a redirection to something not stored, found.url is the target, so the link goes there
    // directly.
    if (found.index == 0)
        return "http://" + found.url;
    // insert gives true only for a new index, so two links to one object queue it once, even under
    // different URLs.
    if (!_exported.contains(found.index) && _waiting.insert(found.index).second)
        _workList.push_back(found.url);
    return found.fileName;
}

// The data file does not change during an export, so what a link leads to
// is looked up once; a failed lookup is not kept.
const ChannelExporter::FoundLink& ChannelExporter::FindLink(std::string_view link, Win::ErrorHolder& err) {
    static const FoundLink nothing;
    auto kept = _foundLinks.find(link);
    if (kept != _foundLinks.end())
        return kept->second;
    std::string key(link);
    FoundLink found;
    found.url = key;
    StoredObjectHeader header;
    found.index = FindStored(found.url, header, err);
    if (err)
        return nothing;
    if (found.index != 0)
        found.fileName = ExportFileName(found.index, header.contentType, found.url);
    return _foundLinks.emplace(std::move(key), std::move(found)).first->second;
}

std::uint32_t ChannelExporter::FindStored(std::string& url, StoredObjectHeader& header,
                                          Win::ErrorHolder& err) {
    // Stops endless chains: for A to B to A, both indexes are noted, the second visit to A fails
    // to insert, and the result is 0.
    std::unordered_set<std::uint32_t> redirected;
    for (;;) {
        std::uint32_t index = _names.Find(url);
        if (index == 0)
            return 0;
        std::uint32_t offset = _reader.RecordOffset(index, err);
        if (err || offset == DataFile::kNoRecord)
            return 0;
        std::uint16_t status = _reader.ReadStatus(offset, err);
        if (err)
            return 0;
        if (status == DataFile::kStatusStored) {
            _reader.ReadStoredHeader(header, err);
            return err ? 0 : index;
        }
        if (status != DataFile::kStatusRedirect || !redirected.insert(index).second)
            return 0;
        url = _reader.ReadRedirectTarget(err);
        if (err)
            return 0;
    }
}

// The page is made ready before its file is opened, so that a page that
// cannot be read leaves an earlier file of that name as it was.
void ChannelExporter::ExportPage(const std::u16string& path, std::string_view url,
                                 const StoredObjectHeader& header, Win::ErrorHolder& err) {
    std::string stored;
    // Read in full before RewriteLinks, whose calls to MapLink can move the reader to other
    // records.
    _reader.ReadStoredBytes(header, stored, err);
    std::string page;
    if (!err)
        UncompressPage(stored, header.dataSize, page, err);
    if (!err)
        RewriteLinks(page, url, *this, err);
    if (!err)
        StartWrite(path, std::move(page), err);
}

// A style sheet is stored as it came; its references lead to the exported
// files as a page's links do.
void ChannelExporter::ExportStyleSheet(const std::u16string& path, std::string_view url,
                                       const StoredObjectHeader& header, Win::ErrorHolder& err) {
    std::string sheet;
    _reader.ReadStoredBytes(header, sheet, err);
    if (!err)
        RewriteStyleSheetLinks(sheet, url, *this, err);
    if (!err)
        StartWrite(path, std::move(sheet), err);
}

void ChannelExporter::StartWrite(const std::u16string& path, std::string bytes, Win::ErrorHolder& err) {
    // _file holds one write at a time, so its fields may be set only after this wait. An earlier
    // file's failure also keeps this one from being written.
    FinishWrite(err);
    if (err)
        return;
    _file.pending = true;
    _file.path = path;
    _file.bytes = std::move(bytes);
    _fileThread.Start([this] { WriteWhole(_file.path, _file.bytes, _file.err); });
}

void ChannelExporter::FinishWrite(Win::ErrorHolder& err) {
    _fileThread.Wait();
    if (!_file.pending)
        return;
    // Cleared so that a second FinishWrite neither counts the file nor reports its error again.
    _file.pending = false;
    if (_file.err)
        _file.err.HandOut(err);
    else
        ++_filesWritten;
}

// An object that fits one block is written as a whole on the file thread;
// a larger one is copied here block by block, after the file before it.
void ChannelExporter::CopyObject(const std::u16string& path, const StoredObjectHeader& header,
                                 Win::ErrorHolder& err) {
    if (header.storedSize <= kCopyBlock) {
        std::string bytes(header.storedSize, '\0');
        _reader.Raw().ReadX(bytes.data(), header.storedSize, err);
        if (!err)
            StartWrite(path, std::move(bytes), err);
        return;
    }
    // The direct copy must follow the pending write, or their errors could be reported out of
    // order.
    FinishWrite(err);
    if (err)
        return;
    Win::File file(path, Win::FileAccess::eWrite, Win::FileCreation::eCreateAlways, Win::FileShare::eNone);
    if (file.ConstructionError()) {
        file.ConstructionError().HandOut(err);
        return;
    }
    std::vector<char> block(std::min(header.storedSize, kCopyBlock));
    // 2621440 bytes are copied as two blocks of 1048576 and a last one of 524288. A failure midway
    // leaves the part already written.
    for (std::uint32_t left = header.storedSize; left > 0;) {
        std::uint32_t size = std::min(left, kCopyBlock);
        _reader.Raw().ReadX(block.data(), size, err);
        if (!err)
            file.WriteX(block.data(), size, err);
        if (err)
            return;
        left -= size;
    }
    // Counted here because FinishWrite counts only files from StartWrite.
    ++_filesWritten;
}
