#include "Kiv/src/Export/ExportFileName.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    std::uint32_t index;
    std::string_view contentType;
    std::string_view url;
    std::string_view fileName;
};

TEST(ExportFileName, IndexInHexAndExtensionByTypeOrUrl) {
    using namespace std::string_view_literals;
    const NameCase cases[] = {
        {42, "image/gif", "h/a.gif", "0000002A.gif"},
        {1, "text/html", "h/a", "00000001.htm"},
        {1, "TEXT/HTML; charset=utf-8", "h/a.php", "00000001.htm"},
        {0xABCDEF12, "image/jpeg", "h/x.png", "ABCDEF12.jpg"},
        {3, "Image/JPE", "h/x", "00000003.jpg"},
        {3, "image/GIF89", "h/x.png", "00000003.gif"},
        // Only the first nine characters count: "image/pjp" is no JPEG type.
        {3, "image/pjpeg", "h/p.jpeg", "00000003.jpeg"},
        // Text that is no page is named by its type, so that it opens as that type.
        {3, "text/htm", "h/p.html", "00000003.txt"},
        {3, "text/plain", "h/notes.html", "00000003.txt"},
        {3, "Text/CSS; charset=utf-8", "h/style.php?v=2", "00000003.css"},
        {3, "text/javascript", "h/app", "00000003.js"},
        {3, "application/javascript", "h/app.mjs", "00000003.js"},
        {3, "application/json", "h/data.htm", "00000003.json"},
        {3, "text/x-anything", "h/a.htm", "00000003.txt"},
        {3, "application/pdf", "h/doc.pdf", "00000003.pdf"},
        {3, "", "h/x?a=b.c", "00000003.c"},
        {3, "", "h/a.", "00000003."},
        {3, "", "host.example", "00000003.example"},
        {3, "", "h/a.d\xC3\xA9", "00000003.d\xC3\xA9"},
        // A URL ends at a zero byte.
        {3, "", "h/a.b\0/../x"sv, "00000003.b"},
        // No extension: no dot, or one that is followed by a refused character.
        {3, "", "h/name", "00000003"},
        {3, "application/pdf", "h/dir.v2/doc", "00000003"},
        {3, "", "h/x.cgi?a=1", "00000003"},
        {3, "", "h/a.b:c", "00000003"},
        {3, "", "h/a.b|c", "00000003"},
        {3, "", "h/a.b*c", "00000003"},
        {3, "", "h/a.b\\c", "00000003"},
        {3, "", "h/a.b<c", "00000003"},
        {3, "", "h/a.b>c", "00000003"},
        {3, "", "h/a.b\"c", "00000003"},
        {3, "", "h/a.b\tc", "00000003"},
        {3, "", "h/a.b\x1F", "00000003"},
        // Bytes the code page does not take cannot name a file.
        {3, "", "h/a.caf\xE9", "00000003"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(ExportFileName(c.index, c.contentType, c.url), c.fileName) << c.contentType << " " << c.url;
}

}  // namespace
