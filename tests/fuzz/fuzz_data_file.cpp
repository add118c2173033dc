// The data file reader on any bytes: open, name table, offsets and every
// record. An input whose first byte is even gets the magic before and a
// trailer after it, with P1 and P2 taken from its next four bytes, so that
// the fuzzer reaches the name table and the records quickly; an odd first
// byte leaves the rest as the whole file.
#include <string>

#include "Base/LittleEndian.h"
#include "FuzzFiles.h"
#include "FuzzSupport.h"
#include "Shared/src/Store/DataFileLayout.h"
#include "Shared/src/Store/DataFileReader.h"
#include "Shared/src/Store/PageCompression.h"

namespace {

std::string FileOf(std::string_view input) {
    if (input.empty() || (input[0] & 1) != 0)
        return std::string(input.substr(input.empty() ? 0 : 1));
    input.remove_prefix(1);
    std::uint32_t p1 = 0, p2 = 0;
    if (input.size() >= 4) {
        p1 = static_cast<unsigned char>(input[0]) | static_cast<unsigned char>(input[1]) << 8;
        p2 = static_cast<unsigned char>(input[2]) | static_cast<unsigned char>(input[3]) << 8;
        input.remove_prefix(4);
    }
    std::uint32_t body = static_cast<std::uint32_t>(input.size());
    std::string file(DataFile::kMagic, DataFile::kMagicSize);
    file.append(input);
    Win::AppendLong(file, DataFile::kMagicSize + p1 % (body + 1));
    Win::AppendLong(file, DataFile::kMagicSize + p2 % (body + 1));
    file.append(DataFile::kTrailerMark, sizeof DataFile::kTrailerMark);
    return file;
}

// Reads the record of name number k as a reader of the store does.
void ReadRecord(DataFileReader& reader, std::uint32_t k) {
    Win::ErrorHolder err;
    std::uint32_t offset = reader.RecordOffset(k, err);
    if (err || offset == DataFile::kNoRecord)
        return;
    fuzz::Check(offset >= DataFile::kMagicSize && offset < reader.RecordsEnd(),
                "record offset outside the records");
    std::uint16_t status = reader.ReadStatus(offset, err);
    if (err)
        return;
    if (status == DataFile::kStatusRedirect) {
        reader.ReadRedirectTarget(err);
        return;
    }
    if (status != DataFile::kStatusStored)
        return;
    StoredObjectHeader header;
    reader.ReadStoredHeader(header, err);
    if (err)
        return;
    fuzz::Check(reader.Position() + std::uint64_t{header.storedSize} <= reader.RecordsEnd(),
                "stored bytes beyond the records");
    std::string stored;
    reader.ReadStoredBytes(header, stored, err);
    if (err)
        return;
    fuzz::Check(stored.size() == header.storedSize, "stored bytes of another size");
    if (header.contentType == DataFile::kPageType) {
        std::string page;
        UncompressPage(stored, header.dataSize, page, err);
        fuzz::Check(err || page.size() == header.dataSize, "page of another size");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string file = FileOf(std::string_view(reinterpret_cast<const char*>(data), size));
    std::u16string path = fuzz::ScratchFolder::Get().Write("0000001A.data.a", file);
    DataFileReader reader;
    Win::ErrorHolder err;
    reader.Open(path, err);
    if (err) {
        fuzz::Check(!reader.IsOpen(), "a failed open left the file open");
        return 0;
    }
    fuzz::Check(reader.Size() == file.size(), "size is not the file's");
    StrTable names;
    reader.ReadNames(names, err);
    if (err) {
        fuzz::Check(names.Count() == 0 && !reader.IsOpen(), "a failed name table left names or the file");
        return 0;
    }
    fuzz::Check(names.Count() == reader.NameCount(), "name count differs from the table");
    for (std::uint32_t k = names.Count(); k >= 1 && reader.IsOpen(); --k) {
        fuzz::Check(names.Find(names.Name(k)) >= k, "a name is not found as itself or a later one");
        ReadRecord(reader, k);
    }
    return 0;
}
