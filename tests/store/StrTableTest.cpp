/*
 * Checks a table of names numbered from 1, first in memory and then as bytes in a file. Adding
 * gives a name the next number, and a lookup gives the latest match or 0. The stored form is a
 * pool size, the pool of names with their closing zeros, a count and one offset into the pool for
 * each name. The stored tests spell these bytes out by hand, so that a damaged table can be read
 * back as easily as a good one.
 */
#include <gtest/gtest.h>

#include <string>

#include "Shared/src/Store/StoreErrors.h"
#include "Shared/src/Store/StrTable.h"
#include "TestSupport.h"
#include "WinLib2/File.h"

namespace {

// The lowest byte goes first, so 6 becomes the bytes 6, 0, 0, 0.
std::string Long(std::uint32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>(value >> shift));
    return bytes;
}

TEST(StrTable, AddingAppendsAndLookupsFindTheLatestIgnoringCase) {
    Win::ErrorHolder err;
    StrTable names;
    // Zero means not found, which is why the numbers start at 1.
    EXPECT_EQ(names.Find("a.example/x"), 0u);
    EXPECT_EQ(names.Add("a.example/x", err), 1u);
    EXPECT_EQ(names.Add("a.example/Y", err), 2u);
    // This differs from name 1 only in case, yet gets a number of its own. Later lookups find 3,
    // while name 1 can still be had by its number.
    EXPECT_EQ(names.Add("A.example/x", err), 3u);
    ASSERT_FALSE(err);
    EXPECT_EQ(names.Count(), 3u);
    EXPECT_EQ(names.Name(1), "a.example/x");
    EXPECT_EQ(names.Name(3), "A.example/x");
    EXPECT_EQ(names.Find("a.example/X"), 3u);
    EXPECT_EQ(names.Find("A.EXAMPLE/y"), 2u);
    EXPECT_EQ(names.Find("a.example/z"), 0u);
    // The beginning of a stored name is no match.
    EXPECT_EQ(names.Find("a.example/"), 0u);
}

TEST(StrTable, FindsEachOfManyNamesAfterTheIndexGrew) {
    Win::ErrorHolder err;
    StrTable names;
    constexpr std::uint32_t kCount = 20000;
    for (std::uint32_t i = 1; i <= kCount; ++i)
        ASSERT_EQ(names.Add("host.example/page/" + std::to_string(i) + ".html", err), i);
    for (std::uint32_t i = 1; i <= kCount; ++i)
        ASSERT_EQ(names.Find("HOST.example/page/" + std::to_string(i) + ".HTML"), i);
    EXPECT_EQ(names.Find("host.example/page/0.html"), 0u);
}

TEST(StrTable, ANameEndsAtItsFirstZeroByte) {
    Win::ErrorHolder err;
    StrTable names;
    // The explicit length carries the zero byte and the c into Add. The pool takes only a/b and
    // its closing zero, 4 bytes.
    names.Add(std::string("a/b\0c", 5), err);
    EXPECT_EQ(names.Name(1), "a/b");
    EXPECT_EQ(names.PoolSize(), 4u);
    EXPECT_EQ(names.Find("a/b"), 1u);
}

class StoredTable : public ::testing::Test {
protected:
    std::u16string Path() const { return _folder.Wide("table"); }

    // The limit is passed apart from the bytes, so that a case can allow the table less than the
    // file holds.
    void ReadFrom(const std::string& bytes, StrTable& names, Win::ErrorHolder& err, std::uint32_t available) {
        test::WriteWholeFile(_folder.Path() / "table", bytes);
        Win::File file(Path(), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
                       Win::FileShare::eRead);
        ASSERT_FALSE(file.ConstructionError());
        names.Read(file, available, err);
    }

    test::TempFolder _folder;
};

TEST_F(StoredTable, WritesPoolSizePoolCountAndOffsets) {
    Win::ErrorHolder err;
    StrTable names;
    names.Add("a/x", err);
    names.Add("b", err);
    {
        // The block closes the file before its bytes are read back.
        Win::File file(Path(), Win::FileAccess::eReadWrite, Win::FileCreation::eCreateAlways,
                       Win::FileShare::eNone);
        names.Write(file, err);
        ASSERT_FALSE(err);
    }
    // The names take 4 and 2 bytes with their zeros, so the pool size is 6 and the second offset
    // is 4.
    std::string expected = Long(6) + std::string("a/x\0b\0", 6) + Long(2) + Long(0) + Long(4);
    std::string bytes = test::ReadWholeFile(_folder.Path() / "table");
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(names.StoredSize(), expected.size());

    StrTable read;
    ReadFrom(bytes, read, err, static_cast<std::uint32_t>(bytes.size()));
    ASSERT_FALSE(err);
    ASSERT_EQ(read.Count(), 2u);
    EXPECT_EQ(read.Name(1), "a/x");
    EXPECT_EQ(read.Find("B"), 2u);
}

TEST_F(StoredTable, TablesThatDoNotFitAreCorrupted) {
    // This table takes 4 + 2 + 4 + 4 = 14 bytes. It is refused below with a limit of 13.
    const std::string good = Long(2) + std::string("a\0", 2) + Long(1) + Long(0);
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t available;
    } cases[] = {
        {"pool larger than the bytes available", Long(0x7FFFFFF0) + std::string(8, 'x'), 12},
        {"pool leaves no room for the count", Long(4) + "abc" + std::string(1, '\0'), 8},
        {"count larger than the bytes available",
         Long(2) + std::string("a\0", 2) + Long(0x40000000) + Long(0), 14},
        {"offset beyond the pool", Long(2) + std::string("a\0", 2) + Long(1) + Long(2), 14},
        {"pool without a closing zero", Long(2) + "ab" + Long(1) + Long(0), 14},
        {"names without a pool", Long(0) + Long(1) + Long(0), 12},
        {"fewer bytes available than the table", good, static_cast<std::uint32_t>(good.size() - 1)},
        {"no room even for the pool size", good, 3},
    };
    for (const Case& c : cases) {
        Win::ErrorHolder err;
        StrTable names;
        // A name added beforehand shows that a failed read empties the table instead of keeping
        // what it held.
        names.Add("stays?", err);
        ReadFrom(c.bytes, names, err, c.available);
        EXPECT_EQ(std::u16string(err.Text()), kDataFileCorrupted.Text()) << c.what;
        EXPECT_EQ(names.Count(), 0u) << c.what;
        EXPECT_EQ(names.Find("stays?"), 0u) << c.what;
    }
}

}  // namespace
