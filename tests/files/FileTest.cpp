/*
 * Covers Win::File as an open file: what each creation disposition does, how failures are worded,
 * and how reads, writes, seeks and resizing move or use the file position. The FileOpen tests set
 * up their own temporary folder, while OpenFile gives each test a new, empty file opened for
 * reading and writing without sharing. In those tests the position and the error holder carry over
 * from call to call, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "WinLib2/File.h"

namespace {

const std::u16string kOpenFailed = u"File::Open: failed to open, create or overwrite a file";
const std::u16string kSystemTells = u"\n\nThe system tells us:\n";

std::u16string TextOf(const Win::ErrorHolder& err) {
    return err.Text();
}

TEST(FileOpen, FailuresNameTheOperationAndTheSystemReason) {
    test::TempFolder folder;
    test::WriteWholeFile(folder.Path() / "present", "old");
    // The empty name stands for the temporary folder itself. POSIX open accepts a folder for plain
    // reading, so in the eOpenExisting case Open has to refuse it on its own account.
    struct Case {
        const char* name;
        Win::FileCreation creation;
        const char16_t* reason;
    } cases[] = {
        {"missing", Win::FileCreation::eOpenExisting, u"No such file or directory"},
        {"missing", Win::FileCreation::eTruncateExisting, u"No such file or directory"},
        {"present", Win::FileCreation::eCreateNew, u"File exists"},
        {"", Win::FileCreation::eOpenAlways, u"Is a directory"},
        {"", Win::FileCreation::eOpenExisting, u"Is a directory"},
        {"no-folder/file", Win::FileCreation::eCreateAlways, u"No such file or directory"},
    };
    for (const Case& c : cases) {
        // A new file and holder for each case, so neither an open file nor an old error can leak
        // into the next one.
        Win::File file;
        Win::ErrorHolder err;
        file.Open(folder.Wide(c.name), Win::FileAccess::eRead, c.creation, Win::FileShare::eRead, err);
        EXPECT_EQ(TextOf(err), kOpenFailed + kSystemTells + c.reason) << c.name;
        EXPECT_FALSE(file.IsOpen());
    }
    // The refused eCreateNew must not have touched the file that was there.
    EXPECT_EQ(test::ReadWholeFile(folder.Path() / "present"), "old");
}

TEST(FileOpen, ConstructionKeepsTheFailure) {
    test::TempFolder folder;
    // This constructor takes no error holder; a failure is kept in the object and asked for
    // afterwards.
    Win::File file(folder.Wide("missing"), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
                   Win::FileShare::eRead);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(TextOf(file.ConstructionError()), kOpenFailed + kSystemTells + u"No such file or directory");
}

TEST(FileOpen, CreationDispositionsKeepOrCutTheContent) {
    test::TempFolder folder;
    // eCreateNew is absent because it fails on an existing file.
    struct Case {
        Win::FileCreation creation;
        const char* after;
    } cases[] = {
        {Win::FileCreation::eOpenExisting, "content"},
        {Win::FileCreation::eOpenAlways, "content"},
        {Win::FileCreation::eCreateAlways, ""},
        {Win::FileCreation::eTruncateExisting, ""},
    };
    for (const Case& c : cases) {
        // Written anew in each round, since two of the dispositions leave the file empty.
        test::WriteWholeFile(folder.Path() / "f", "content");
        Win::ErrorHolder err;
        Win::File file;
        file.Open(folder.Wide("f"), Win::FileAccess::eReadWrite, c.creation, Win::FileShare::eNone, err);
        ASSERT_FALSE(err);
        // Read while the file is still open, so the cut must have happened in Open and not on
        // closing.
        EXPECT_EQ(test::ReadWholeFile(folder.Path() / "f"), c.after);
    }
    Win::ErrorHolder err;
    Win::File created;
    // The other half of eOpenAlways: a missing file is created, where eOpenExisting would fail.
    created.Open(folder.Wide("new"), Win::FileAccess::eWrite, Win::FileCreation::eOpenAlways,
                 Win::FileShare::eNone, err);
    EXPECT_FALSE(err);
    EXPECT_TRUE(Win::File::Exists(folder.Wide("new")));
}

TEST(FileOpen, OpeningAgainClosesTheFirstFile) {
    test::TempFolder folder;
    Win::ErrorHolder err;
    Win::File file;
    // This open creates the file, so the next must use eOpenExisting; eCreateNew would fail for a
    // reason that has nothing to do with the lock.
    file.Open(folder.Wide("f"), Win::FileAccess::eWrite, Win::FileCreation::eCreateNew, Win::FileShare::eNone,
              err);
    // The exclusive lock of the first open would refuse the second.
    file.Open(folder.Wide("f"), Win::FileAccess::eWrite, Win::FileCreation::eOpenExisting,
              Win::FileShare::eNone, err);
    EXPECT_FALSE(err);
    file.Close();
    // Closing a closed file is allowed and changes nothing.
    file.Close();
    EXPECT_FALSE(file.IsOpen());
}

class OpenFile : public ::testing::Test {
protected:
    void SetUp() override {
        _file.Open(_folder.Wide("f"), Win::FileAccess::eReadWrite, Win::FileCreation::eCreateNew,
                   Win::FileShare::eNone, _err);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a file that did not open.
        ASSERT_FALSE(_err);
    }
    // Reads through the path while _file still has it open without sharing.
    std::string Content() const { return test::ReadWholeFile(_folder.Path() / "f"); }

    test::TempFolder _folder;
    Win::File _file;
    Win::ErrorHolder _err;
};

TEST_F(OpenFile, ReadTellsHowManyAndReadXRefusesShortReads) {
    // Of the five bytes, four remain from position 1, so Read gives 4 for a request of 8. The next
    // Read gives 0 without an error, as the end of the file is a normal result there. From
    // position 3 two bytes remain, and ReadX must fail because it was asked for three.
    _file.WriteX("hello", 5, _err);
    EXPECT_EQ(_file.SetPosBegin(1, _err), 1u);
    // Zeroed so that the four bytes read end in a terminator and can be compared as a string.
    char buffer[8] = {};
    EXPECT_EQ(_file.Read(buffer, sizeof buffer, _err), 4u);
    EXPECT_EQ(std::string(buffer), "ello");
    EXPECT_EQ(_file.Read(buffer, sizeof buffer, _err), 0u);
    EXPECT_FALSE(_err);
    _file.SetPosBegin(3, _err);
    _file.ReadX(buffer, 3, _err);
    EXPECT_EQ(TextOf(_err), u"File::ReadX: unexpected end of file");
}

TEST_F(OpenFile, PositionsMoveFromEachOriginAndFailOutside32Bits) {
    _file.WriteX("0123456789", 10, _err);
    // With ten bytes written the position goes from 10 to 10 - 4 = 6, then to 6 - 2 = 4. Moving to
    // 20, past the end, is allowed and does not make the file longer.
    EXPECT_EQ(_file.SetPosCurrent(0, _err), 10u);
    EXPECT_EQ(_file.SetPosEnd(-4, _err), 6u);
    EXPECT_EQ(_file.SetPosCurrent(-2, _err), 4u);
    EXPECT_EQ(_file.SetPosBegin(20, _err), 20u);
    EXPECT_FALSE(_err);

    EXPECT_EQ(_file.SetPosBegin(-1, _err), Win::File::kInvalidPosition);
    EXPECT_EQ(TextOf(_err),
              u"File::SetPosBegin: failed to set file pointer position" + kSystemTells + u"Invalid argument");
    _err.Release();
    // The file still has ten bytes, so this asks for position -1.
    EXPECT_EQ(_file.SetPosEnd(-11, _err), Win::File::kInvalidPosition);
    EXPECT_EQ(TextOf(_err),
              u"File::SetPosEnd: failed to set file pointer position" + kSystemTells + u"Invalid argument");
    _err.Release();

    // Two steps of 0x7FFFFFFF reach 0xFFFFFFFE, the highest position accepted here. One more would
    // be 0xFFFFFFFF, which is refused as too large.
    _file.SetPosBegin(0x7FFFFFFF, _err);
    EXPECT_EQ(_file.SetPosCurrent(0x7FFFFFFF, _err), 0xFFFFFFFEu);
    EXPECT_FALSE(_err);
    EXPECT_EQ(_file.SetPosCurrent(1, _err), Win::File::kInvalidPosition);
    EXPECT_EQ(TextOf(_err), u"File::SetPosCurrent: failed to set file pointer position" + kSystemTells +
                                u"Value too large for defined data type");
    _err.Release();
    EXPECT_EQ(_file.SetPosCurrent(0, _err), 0xFFFFFFFEu) << "a refused move leaves the position";
}

TEST_F(OpenFile, SetEndOfFileCutsAndExtendsAtThePosition) {
    _file.WriteX("0123456789", 10, _err);
    _file.SetPosBegin(4, _err);
    _file.SetEndOfFile(_err);
    EXPECT_EQ(Content(), "0123");
    EXPECT_EQ(_file.Size(), 4u);
    // The position may lie past the end; it is SetEndOfFile that turns it into the new size and
    // fills the gap with zero bytes.
    _file.SetPosBegin(6, _err);
    _file.SetEndOfFile(_err);
    _file.Flush(_err);
    EXPECT_FALSE(_err);
    // The length is given because the plain literal would stop at the first zero byte and compare
    // only "0123".
    EXPECT_EQ(Content(), std::string("0123\0\0", 6));
    EXPECT_EQ(_file.Size(), 6u);
}

TEST(FileOpen, ReadOnlyFileRefusesWritesWithTheSystemReason) {
    test::TempFolder folder;
    test::WriteWholeFile(folder.Path() / "f", "x");
    Win::File file(folder.Wide("f"), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
                   Win::FileShare::eRead);
    Win::ErrorHolder err;
    // The open succeeds and the refusal comes from the system at the write, which then reports 0
    // bytes written.
    EXPECT_EQ(file.Write("y", 1, err), 0u);
    EXPECT_EQ(TextOf(err), u"File::Write: failed to write to a file" + kSystemTells + u"Bad file descriptor");
}

}  // namespace
