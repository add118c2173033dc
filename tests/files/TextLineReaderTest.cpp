/*
 * Checks how Win::TextLineReader cuts a file into lines: which bytes end a line, where reading
 * starts and where it stops. LinesOf reads a whole text through the reader, and a table of byte
 * strings compares its result. The other tests drive the reader by hand for a file already moved
 * forward, a read that fails and a file that grows meanwhile.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WinLib2/File.h"
#include "WinLib2/TextLineReader.h"

namespace {

std::vector<std::string> LinesOf(const std::string& bytes) {
    test::TempFolder folder;
    test::WriteWholeFile(folder.Path() / "text", bytes);
    Win::File file(folder.Wide("text"), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
                   Win::FileShare::eRead);
    EXPECT_FALSE(file.ConstructionError());
    Win::TextLineReader reader(file);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    // The call that returns false must also empty the line, so that no caller takes the previous
    // line for a new one.
    EXPECT_EQ(line, "");
    EXPECT_FALSE(reader.ReadLine(line)) << "the reader stays stopped";
    return lines;
}

TEST(TextLineReader, EachKindOfLineEndEndsOneLine) {
    using Lines = std::vector<std::string>;
    // "\r\n" and "\n\r" each count as one line end, while the same character twice makes two. So
    // "a\r\n\nb" is a pair and then a single end, with an empty line between. Text after the last
    // line end is still a line, but a line end at the close of the file adds none.
    struct Case {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"a\r\n\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\n\rb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"", {}},
        {"no end", {"no end"}},
        {std::string("nul\0byte\xFF", 9), {std::string("nul\0byte\xFF", 9)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesOf(c.bytes), c.lines) << c.bytes;
}

TEST(TextLineReader, ReadsFromTheCurrentPositionAndStopsOnAFailedRead) {
    test::TempFolder folder;
    test::WriteWholeFile(folder.Path() / "text", "skip\nkeep\n");
    Win::File file(folder.Wide("text"), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
                   Win::FileShare::eRead);
    Win::ErrorHolder err;
    // "skip\n" takes five bytes, so the reader begins at "keep".
    file.SetPosBegin(5, err);
    Win::TextLineReader reader(file);
    std::string line;
    EXPECT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "keep");

    Win::File writeOnly(folder.Wide("out"), Win::FileAccess::eWrite, Win::FileCreation::eCreateNew,
                        Win::FileShare::eNone);
    // The file is open for writing only, so the read fails. ReadLine takes no error holder, and to
    // its caller this looks like the end.
    Win::TextLineReader failing(writeOnly);
    EXPECT_FALSE(failing.ReadLine(line));
}

// What is added after the reader began is not read: an input without end
// (a device, a file still being written) cannot make a line without bound.
TEST(TextLineReader, StopsWhereTheFileEndedWhenItBegan) {
    test::TempFolder folder;
    test::WriteWholeFile(folder.Path() / "text", "a\nb");
    Win::File file(folder.Wide("text"), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
                   Win::FileShare::eRead);
    Win::TextLineReader reader(file);
    std::string line;
    EXPECT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "a");
    // The temporary stream is closed at the end of this statement, so the new bytes are in the
    // file before the next read. It now holds "a\nbc\nd\n", and a reader that followed the growing
    // end would return "bc" instead of "b".
    std::ofstream(folder.Path() / "text", std::ios::binary | std::ios::app) << "c\nd\n";
    EXPECT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(reader.ReadLine(line));
}

}  // namespace
