#pragma once
// The export of one channel's stored objects as plain files: starting from
// one URL, every stored object reachable through the links of exported
// pages becomes one file in the target folder, named by its index; the
// pages' and style sheets' links are rewritten to those files, or to the
// web for objects that were not stored. Stored redirections are followed; a chain that comes back
// to a URL it already passed is given up there, as if nothing were stored.
// The reader and the name table must remain live while the exporter exists
// and are used by it alone meanwhile. One thread at a time; the files are
// written on a thread of the exporter's own, each while the next object is
// read and rewritten, in the same order and with the same first error as
// if they were written at once.

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Base/Exception.h"
#include "Kiv/src/Crawler/ScanThread.h"
#include "Kiv/src/Export/LinkMapper.h"
#include "Shared/src/Store/DataFileReader.h"
#include "Shared/src/Store/StrTable.h"

class ChannelExporter final : public LinkMapper {
public:
    // reader is the channel's open data file and names its URL table;
    // targetFolder exists and ends with a separator.
    ChannelExporter(DataFileReader& reader, const StrTable& names, std::u16string targetFolder);

    // Exports startUrl (a name without scheme prefix) and everything its
    // pages lead to. On failure err holds the first error of the store or
    // of writing a file; the files written before stay.
    void ExportFrom(std::string_view startUrl, Win::ErrorHolder& err);

    // Writes url's object into its file, when url leads to a stored object;
    // nothing happens otherwise. Files are written from their start and cut
    // to their new length. On failure err holds the error.
    void ExportObject(std::string url, Win::ErrorHolder& err);

    // The exported object's file name for a link to a stored object, whose
    // link then joins the work list unless it is exported or waiting
    // already; "http://" and the link for anything else.
    std::string MapLink(std::string_view link, Win::ErrorHolder& err) override;

    // How many times a file was written, repeated exports included.
    std::uint32_t FilesWritten() const { return _filesWritten; }

private:
    // Exports url's object; its file may still be being written on return.
    void StartObject(std::string url, Win::ErrorHolder& err);
    // Follows url through stored redirections to a stored object (status
    // 200): gives its index with the reader after its header, and leaves
    // url at the last name looked up. 0 when nothing is stored there, the
    // record is not 200 or 301, or the chain repeats. On failure 0.
    std::uint32_t FindStored(std::string& url, StoredObjectHeader& header, Win::ErrorHolder& err);
    void ExportPage(const std::u16string& path, std::string_view url, const StoredObjectHeader& header,
                    Win::ErrorHolder& err);
    void ExportStyleSheet(const std::u16string& path, std::string_view url, const StoredObjectHeader& header,
                          Win::ErrorHolder& err);
    // Hands the file's write to the file thread once the write before it is done.
    void StartWrite(const std::u16string& path, std::string bytes, Win::ErrorHolder& err);
    // Waits for the file being written. Its error comes before any that
    // err holds, which arose later: it replaces it.
    void FinishWrite(Win::ErrorHolder& err);
    void CopyObject(const std::u16string& path, const StoredObjectHeader& header, Win::ErrorHolder& err);

    // What a link found, kept so that the links that many pages share are
    // looked up in the data file once.
    struct FoundLink {
        std::uint32_t index = 0;
        std::string url;       // the last name looked up
        std::string fileName;  // the exported file's, for a stored object
    };
    const FoundLink& FindLink(std::string_view link, Win::ErrorHolder& err);
    // Lets a link be looked up as it stands in the page, without a copy.
    struct LinkHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view link) const { return std::hash<std::string_view>{}(link); }
    };

    DataFileReader& _reader;
    const StrTable& _names;
    std::u16string _targetFolder;
    std::deque<std::string> _workList;
    std::set<std::uint32_t> _exported;
    // Indexes whose links wait in the work list, queued once each.
    std::set<std::uint32_t> _waiting;
    std::uint32_t _filesWritten = 0;
    std::unordered_map<std::string, FoundLink, LinkHash, std::equal_to<>> _foundLinks;

    // The file handed to the file thread; touched by that thread only
    // between StartWrite and FinishWrite.
    struct PendingFile {
        bool pending = false;
        std::u16string path;
        std::string bytes;
        Win::ErrorHolder err;
    };
    PendingFile _file;
    ScanThread _fileThread;
};
