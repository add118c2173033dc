/*
 * Feeds DataFileReader built files, good and damaged, and checks what it reads, which error it
 * gives and whether the file survives. GoodFile supplies a file with a stored object, a redirect
 * and a name without a record. The table of damaged files patches copies of it, and ReadAll writes
 * the bytes to disk and reports the step that failed. The steps run in a fixed order, since later
 * reads continue from where earlier ones stopped. Names are numbered from 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "DataFileBytes.h"
#include "Shared/src/Store/DataFileLayout.h"
#include "Shared/src/Store/DataFileReader.h"
#include "Shared/src/Store/StoreErrors.h"
#include "TestSupport.h"

namespace {

test::BuiltDataFile GoodFile() {
    return test::BuildDataFile({{"a.example/x", test::StoredRecord("Sun", "image/gif", 3, "abc")},
                                {"a.example/r", test::RedirectRecord("a.example/y")},
                                {"a.example/failed", ""}});
}

class ReadDataFile : public ::testing::Test {
protected:
    std::filesystem::path Path() const { return _folder.Path() / "00000001.data.a"; }

    // The reader's steps, in the order ReadAll takes them.
    enum class Step { eOpen, eNames, eOffset, eStatus, eHeader, eBytes, eNone };

    // Opens the file and reads the names, then name 1's record as the
    // store's readers do (the rest of a stored object only), stopping at the
    // first failure; gives the step that failed.
    Step ReadAll(const std::string& bytes, Win::ErrorHolder& err) {
        // Written anew for each call, as the reader may have deleted the file of the call before.
        test::WriteWholeFile(Path(), bytes);
        DataFileReader reader;
        Step failed = ReadSteps(reader, err);
        // After a failure the reader must have closed the file. ReadSteps is separate so that the
        // reader still exists here to be asked.
        EXPECT_FALSE(reader.IsOpen() && err);
        return failed;
    }

    Step ReadSteps(DataFileReader& reader, Win::ErrorHolder& err) {
        reader.Open(Win::ToWide(Path().string()), err);
        if (err)
            return Step::eOpen;
        reader.ReadNames(_names, err);
        if (err)
            return Step::eNames;
        // Without names there is no name 1 to look up, and that is no error.
        if (_names.Count() == 0)
            return Step::eNone;
        std::uint32_t offset = reader.RecordOffset(1, err);
        if (err)
            return Step::eOffset;
        if (offset == DataFile::kNoRecord)
            return Step::eNone;
        std::uint16_t status = reader.ReadStatus(offset, err);
        if (err)
            return Step::eStatus;
        // A redirect has no header or bytes of a stored object, so there is nothing more to read.
        if (status != DataFile::kStatusStored)
            return Step::eNone;
        // Takes no offset: it goes on behind the status, so ReadStatus must come first.
        // ReadStoredBytes follows the header in the same way.
        reader.ReadStoredHeader(_header, err);
        if (err)
            return Step::eHeader;
        reader.ReadStoredBytes(_header, _stored, err);
        return err ? Step::eBytes : Step::eNone;
    }

    // The folder gives each test its own file, and the members below keep what ReadSteps read, for
    // the test to look at.
    test::TempFolder _folder;
    StrTable _names;
    StoredObjectHeader _header;
    std::string _stored;
};

TEST_F(ReadDataFile, ReadsNamesOffsetsAndRecords) {
    Win::ErrorHolder err;
    ReadAll(GoodFile().bytes, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(_names.Count(), 3u);
    EXPECT_EQ(_names.Find("a.example/r"), 2u);
    EXPECT_EQ(_header.date, "Sun");
    EXPECT_EQ(_header.contentType, "image/gif");
    EXPECT_EQ(_header.dataSize, 3u);
    EXPECT_EQ(_stored, "abc");

    // A new reader, because the one in ReadAll is gone; the good file is still on disk.
    DataFileReader reader;
    reader.Open(Win::ToWide(Path().string()), err);
    // The count is known from Open, without ReadNames.
    EXPECT_EQ(reader.NameCount(), 3u);
    EXPECT_EQ(reader.RecordOffset(3, err), DataFile::kNoRecord);
    std::uint32_t redirect = reader.RecordOffset(2, err);
    EXPECT_EQ(reader.ReadStatus(redirect, err), DataFile::kStatusRedirect);
    EXPECT_EQ(reader.ReadRedirectTarget(err), "a.example/y");
    EXPECT_FALSE(err);
    // Entry 4 would be the pool size, itself an offset within the records.
    EXPECT_EQ(reader.RecordOffset(4, err), DataFile::kNoRecord);
    EXPECT_EQ(std::u16string(err.Text()), kDataFileCorrupted.Text()) << "a number past the names";
}

TEST_F(ReadDataFile, AnEmptyFileOfTwentyFourBytesHasNoNames) {
    Win::ErrorHolder err;
    std::string bytes = test::BuildDataFile({}).bytes;
    // The 24 bytes are the magic, a pool size and a name count of 0, and the trailer of 12.
    ASSERT_EQ(bytes.size(), DataFile::kEmptySize);
    test::WriteWholeFile(Path(), bytes);
    DataFileReader reader;
    reader.Open(Win::ToWide(Path().string()), err);
    reader.ReadNames(_names, err);
    EXPECT_FALSE(err);
    EXPECT_EQ(_names.Count(), 0u);
}

// Every count and position is checked before use; a file that does not fit
// its own numbers is deleted, whatever the number that is wrong. Each file
// is wrong in one way, built where it can be so that only the check it is
// named after sees it, and the step that sees it is asserted as well.
TEST_F(ReadDataFile, FilesWhoseNumbersDoNotFitAreDeleted) {
    // The good file has 142 bytes: records at 4 and 39, P1 = 57, P2 = 69, a pool of 41 bytes from
    // 73, the name count at 114, the pool offsets at 118 and the trailer at 130. So size - 12 is
    // the place of P1, size - 8 that of P2, and size - 12 - 16 that of the name count.
    const test::BuiltDataFile good = GoodFile();
    const std::size_t size = good.bytes.size();
    const std::size_t record = good.offsets[0];
    const std::size_t storedSizeAt = record + 2 + 8 + 14 + 4;  // status, "Sun", "image/gif", data size
    using Patch = std::function<void(std::string&)>;
    // A wrong magic gives the format error even when the mark is wrong too; the other cases give
    // the corruption error, including a file too short to hold the magic.
    struct Case {
        const char* what;
        Patch patch;
        std::u16string error;
        Step step;  // where the file is found wrong
    } cases[] = {
        {"wrong magic", [](std::string& b) { b[1] = 'X'; }, kUnexpectedDataFormat.Text(), Step::eOpen},
        {"wrong magic and mark", [](std::string& b) { b[1] = 'X', b.back() = 'x'; },
         kUnexpectedDataFormat.Text(), Step::eOpen},
        {"wrong mark", [](std::string& b) { b.back() = 'k'; }, kDataFileCorrupted.Text(), Step::eOpen},
        {"three bytes", [](std::string& b) { b.resize(3); }, kDataFileCorrupted.Text(), Step::eOpen},
        {"magic and mark only", [](std::string& b) { b = b.substr(0, 4) + std::string(16, '\0') + "DTOK"; },
         kDataFileCorrupted.Text(), Step::eOpen},
        {"shorter than an empty file",
         [](std::string& b) {
             // 19 bytes with a good magic and mark and both positions at 4, so the length is what
             // gives it away.
             b = b.substr(0, 4) + std::string(3, '\0') + test::Le32(4) + test::Le32(4) + "DTOK";
         },
         kDataFileCorrupted.Text(), Step::eOpen},
        {"P1 inside the magic of a file without names",
         [](std::string& b) {
             // P2 stays 4, so P1 = 0 is still not after P2 and needs a lower bound of its own.
             b = test::BuildDataFile({}).bytes;
             test::PutLe32At(b, b.size() - 12, 0);
         },
         kDataFileCorrupted.Text(), Step::eOpen},
        {"P1 after P2", [=](std::string& b) { test::PutLe32At(b, size - 12, good.nameTable + 1); },
         kDataFileCorrupted.Text(), Step::eOpen},
        {"P2 in the trailer", [=](std::string& b) { test::PutLe32At(b, size - 8, std::uint32_t(size - 12)); },
         kDataFileCorrupted.Text(), Step::eOpen},
        {"P2 far beyond the end", [=](std::string& b) { test::PutLe32At(b, size - 8, 0xFFFFFFF0); },
         kDataFileCorrupted.Text(), Step::eOpen},
        {"pool size beyond the end", [=](std::string& b) { test::PutLe32At(b, good.nameTable, 0x7FFFFFF0); },
         kDataFileCorrupted.Text(), Step::eOpen},
        {"name count beyond the end", [=](std::string& b) { test::PutLe32At(b, size - 12 - 16, 0x3FFFFFFF); },
         kDataFileCorrupted.Text(), Step::eOpen},
        {"pool offsets running into the trailer",  // one name more, with room for its offsets entry
         [=](std::string& b) {
             // Four names need pool offsets from 118 to 134, four bytes into the trailer. P1 moves
             // back to 53, which makes the offsets vector 16 bytes long and right for four names,
             // and its new first entry points to record 1. That leaves the end of the name table
             // as the fault.
             test::PutLe32At(b, size - 12 - 16, 4);
             test::PutLe32At(b, good.recordsEnd - 4, good.offsets[0]);
             test::PutLe32At(b, size - 12, good.recordsEnd - 4);
         },
         kDataFileCorrupted.Text(), Step::eOpen},
        {"offsets vector running into the name table",  // P1 on the last entry, which names record 1
         [=](std::string& b) {
             // P1 becomes 65, and the entry there is made to point to record 1, so name 1 would
             // still read well. Three entries from 65 end at 77, past P2 = 69.
             test::PutLe32At(b, good.recordsEnd + 8, good.offsets[0]);
             test::PutLe32At(b, size - 12, good.recordsEnd + 8);
         },
         kDataFileCorrupted.Text(), Step::eOpen},
        {"pool offset beyond the pool", [=](std::string& b) { test::PutLe32At(b, size - 12 - 12, 0x100); },
         kDataFileCorrupted.Text(), Step::eNames},
        {"record offset at P1", [=](std::string& b) { test::PutLe32At(b, good.recordsEnd, good.recordsEnd); },
         kDataFileCorrupted.Text(), Step::eOffset},
        {"record offset inside the magic", [=](std::string& b) { test::PutLe32At(b, good.recordsEnd, 1); },
         kDataFileCorrupted.Text(), Step::eOffset},
        {"status running into the offsets vector",
         [=](std::string& b) { test::PutLe32At(b, good.recordsEnd, good.recordsEnd - 1); },
         kDataFileCorrupted.Text(), Step::eStatus},
        {"date count beyond the records", [=](std::string& b) { test::PutLe32At(b, record + 2, 0x7FFFFFFF); },
         kDataFileCorrupted.Text(), Step::eHeader},
        {"date count zero", [=](std::string& b) { test::PutLe32At(b, record + 2, 0); },
         kDataFileCorrupted.Text(), Step::eHeader},
        {"date without its zero", [=](std::string& b) { b[record + 2 + 4 + 3] = 'x'; },
         kDataFileCorrupted.Text(), Step::eHeader},
        {"stored size beyond the records",
         [=](std::string& b) { test::PutLe32At(b, storedSizeAt, 0x7FFFFFFF); }, kDataFileCorrupted.Text(),
         Step::eHeader},
        {"stored size one past the records",
         [=](std::string& b) {
             // The stored bytes begin at 36, so 21 bytes remain before P1 and the patch stores 22.
             // The bound is the end of all records, not the end of this one.
             test::PutLe32At(b, storedSizeAt, std::uint32_t(good.recordsEnd - (storedSizeAt + 4) + 1));
         },
         kDataFileCorrupted.Text(), Step::eHeader},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so damage does not add up.
        std::string bytes = good.bytes;
        c.patch(bytes);
        Win::ErrorHolder err;
        EXPECT_EQ(ReadAll(bytes, err), c.step) << c.what;
        EXPECT_EQ(std::u16string(err.Text()), c.error) << c.what;
        // The file must be gone whichever step failed, after the format error as well as after
        // corruption.
        EXPECT_FALSE(std::filesystem::exists(Path())) << c.what;
    }
}

TEST_F(ReadDataFile, AMissingFileGivesTheOpenError) {
    Win::ErrorHolder err;
    DataFileReader reader;
    reader.Open(Win::ToWide(Path().string()), err);
    // rfind from position 0 tests the beginning of the text, so whatever follows the fixed message
    // does not matter.
    EXPECT_EQ(std::u16string(err.Text()).rfind(u"File::Open: failed to open, create or overwrite a file", 0),
              0u);
}

}  // namespace
