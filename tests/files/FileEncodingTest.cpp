/*
 * Pins the byte format in which Win::File stores numbers, booleans and length-prefixed strings,
 * and how its getters answer damaged input. Written runs a put callback on a fresh file and
 * returns the raw bytes; Holding goes the other way, planting bytes on disk and opening them for
 * reading. The round-trip test chains the two. The last test feeds malformed strings to the
 * getters while an AllocationWatch records the largest allocation they make.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "AllocationWatch.h"
#include "TestSupport.h"
#include "WinLib2/File.h"

namespace {

// GetLong and both string getters are expected to give this one text, so a short read inside them
// must be reported under the name ReadX.
const std::u16string kEndOfFile = u"File::ReadX: unexpected end of file";

// Bytes written by one Put call into a fresh file.
std::string Written(const std::function<void(Win::File&, Win::ErrorHolder&)>& put) {
    test::TempFolder folder;
    Win::ErrorHolder err;
    {
        // The inner block ends the file object's life before the bytes are read back below.
        Win::File file(folder.Wide("out"), Win::FileAccess::eWrite, Win::FileCreation::eCreateNew,
                       Win::FileShare::eNone);
        EXPECT_FALSE(file.ConstructionError());
        put(file, err);
        EXPECT_FALSE(err) << std::string(Win::ToNarrow(err.Text()));
    }
    return test::ReadWholeFile(folder.Path() / "out");
}

class StoredBytes : public ::testing::Test {
protected:
    // Opens a file that holds bytes for reading.
    Win::File& Holding(const std::string& bytes) {
        // The bytes must be on disk first, because eOpenExisting refuses a missing file. The
        // returned reference is to the fixture's own member, valid until the test ends.
        test::WriteWholeFile(_folder.Path() / "in", bytes);
        _file.Open(_folder.Wide("in"), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
                   Win::FileShare::eRead, _err);
        EXPECT_FALSE(_err);
        return _file;
    }

    test::TempFolder _folder;
    Win::File _file;
    Win::ErrorHolder _err;
};

TEST(FileEncoding, ValuesAreWrittenLittleEndianByteForByte) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::function<void(Win::File&, Win::ErrorHolder&)> put;
        // The s suffix on the values keeps embedded zero bytes; a plain literal would end at the
        // first one and leave one byte of the "empty wide" case.
        std::string bytes;
    } cases[] = {
        {"long", [](Win::File& f, Win::ErrorHolder& e) { f.PutLong(0x12345678, e); }, "\x78\x56\x34\x12"s},
        {"short", [](Win::File& f, Win::ErrorHolder& e) { f.PutShort(0xABCD, e); }, "\xCD\xAB"s},
        {"true", [](Win::File& f, Win::ErrorHolder& e) { f.PutBool(true, e); }, "\xD8\x4C\xE1\x5F"s},
        {"false", [](Win::File& f, Win::ErrorHolder& e) { f.PutBool(false, e); }, "\xD5\xBA\xAD\x4B"s},
        {"empty wide", [](Win::File& f, Win::ErrorHolder& e) { f.PutWideString(u"", e); },
         "\x01\x00\x00\x00\x00\x00"s},
        {"wide", [](Win::File& f, Win::ErrorHolder& e) { f.PutWideString(u"a\u20AC", e); },
         "\x03\x00\x00\x00\x61\x00\xAC\x20\x00\x00"s},
        {"narrow", [](Win::File& f, Win::ErrorHolder& e) { f.PutNarrowString("abc", e); },
         "\x04\x00\x00\x00\x61\x62\x63\x00"s},
        {"empty narrow", [](Win::File& f, Win::ErrorHolder& e) { f.PutNarrowString("", e); },
         "\x01\x00\x00\x00\x00"s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.put), c.bytes) << c.what;
}

TEST_F(StoredBytes, ValuesReadBackAsWritten) {
    Win::File& file = Holding(Written([](Win::File& f, Win::ErrorHolder& e) {
        // Both numbers have their top bit set, so a getter that extended the sign would show:
        // 0x8001 would come back as 0xFFFF8001.
        f.PutLong(0xFFFFFFFE, e);
        f.PutShort(0x8001, e);
        f.PutBool(true, e);
        f.PutBool(false, e);
        f.PutWideString(u"path/\u00E9t\u00E9", e);
        f.PutNarrowString("http://example.org/", e);
        f.PutWideString(u"", e);
    }));
    // The stored bytes carry no type tags, so the gets must follow the order of the puts exactly.
    EXPECT_EQ(file.GetLong(_err), 0xFFFFFFFEu);
    EXPECT_EQ(file.GetShort(_err), 0x8001u);
    EXPECT_TRUE(file.GetBool(_err));
    EXPECT_FALSE(file.GetBool(_err));
    EXPECT_EQ(file.GetWideString(_err), u"path/\u00E9t\u00E9");
    EXPECT_EQ(file.GetNarrowString(_err), "http://example.org/");
    EXPECT_EQ(file.GetWideString(_err), u"");
    EXPECT_FALSE(_err);
    // The seven values above have used up the file, so one more read must fail.
    file.GetLong(_err);
    EXPECT_EQ(std::u16string(_err.Text()), kEndOfFile);
}

TEST_F(StoredBytes, BoolOtherThanTheTwoMagicNumbersIsCorrupted) {
    // The explicit length is needed: from a plain literal the string would be empty, and the test
    // would meet the end of the file instead of a bad value.
    Win::File& file = Holding(std::string("\x00\x00\x00\x00", 4));
    EXPECT_FALSE(file.GetBool(_err));
    EXPECT_EQ(std::u16string(_err.Text()), u"File::GetBool: failed to read a boolean value (corrupted data)");
}

TEST_F(StoredBytes, ShortValueIsUnexpectedEndOfFile) {
    // Three of the four bytes a long needs: the result must be 0, not a value built from the part
    // that was there.
    Win::File& file = Holding("\x01\x02\x03");
    EXPECT_EQ(file.GetLong(_err), 0u);
    EXPECT_EQ(std::u16string(_err.Text()), kEndOfFile);
}

TEST(FileEncoding, CorruptedStringsFailWithoutAllocating) {
    using namespace std::string_literals;
    // Each case breaks one rule of the format. A count of 0 lacks even the terminator; a wide
    // count of 3 needs six bytes where four follow. The huge counts also guard the size
    // arithmetic: 0xFFFFFFFF doubled in 32 bits wraps to 0xFFFFFFFE.
    struct Case {
        const char* what;
        std::string bytes;
        bool wide;
    } cases[] = {
        {"wide count 0", "\x00\x00\x00\x00\x00\x00"s, true},
        {"narrow count 0", "\x00\x00\x00\x00\x00"s, false},
        {"wide count one past the end", "\x03\x00\x00\x00\x61\x00\x00\x00"s, true},
        {"narrow count one past the end", "\x05\x00\x00\x00\x61\x62\x63\x00"s, false},
        {"wide huge count", "\xFF\xFF\xFF\x7F\x61\x00\x00\x00"s, true},
        {"narrow huge count", "\xFF\xFF\xFF\x7F\x61\x00"s, false},
        {"wide count 0xFFFFFFFF", "\xFF\xFF\xFF\xFF\x61\x00\x00\x00"s, true},
        {"narrow count 0xFFFFFFFF", "\xFF\xFF\xFF\xFF\x61\x00"s, false},
        {"wide without terminator", "\x02\x00\x00\x00\x61\x00\x62\x00"s, true},
        {"narrow without terminator", "\x03\x00\x00\x00\x61\x62\x63"s, false},
        {"count cut short", "\x04\x00"s, false},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        test::WriteWholeFile(folder.Path() / "in", c.bytes);
        Win::File file(folder.Wide("in"), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
                       Win::FileShare::eRead);
        ASSERT_FALSE(file.ConstructionError());
        Win::ErrorHolder err;
        std::size_t largest;
        bool empty;
        {
            // Just the getter runs under the watch. The checks stay outside the block, since
            // building their strings and messages would allocate too.
            test::AllocationWatch watch;
            empty = c.wide ? file.GetWideString(err).empty() : file.GetNarrowString(err).empty();
            largest = watch.Largest();
        }
        EXPECT_TRUE(empty) << c.what;
        EXPECT_EQ(std::u16string(err.Text()), kEndOfFile) << c.what;
        // Far below any stored count: only the error's own bookkeeping.
        EXPECT_LE(largest, 1024u) << c.what;
    }
}

}  // namespace
