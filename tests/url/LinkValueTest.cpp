/*
 * Covers two steps in handling a link found in a page: turning the raw attribute value into a
 * usable link, and telling the kind of object from the extension of its path. EscapeLinkValue
 * trims blanks, decodes a few entities and then percent-escapes; EscapeLinkText leaves out the
 * decoding.
 */
#include <gtest/gtest.h>

#include "Shared/src/Links/LinkValue.h"
#include "Shared/src/Url/ObjectKind.h"

namespace {

// A decoded "&" can begin another entity with the text after it: "&amp;lt;" becomes "&lt;", then
// "<", then "%3C". Entity names are case-sensitive and need their semicolon. An existing "%20" is
// not escaped again, and a backslash becomes a slash.
TEST(EscapeLinkValue, DecodesEntitiesThenEscapesCharacters) {
    const struct {
        const char* raw;
        const char* link;
    } cases[] = {
        {"a b&amp;amp;c\\d", "a%20b&c/d"},
        {"&amp;amp;amp;", "&"},
        {"&quot;&lt;&gt;", "%22%3C%3E"},
        {"&amp;lt;", "%3C"},
        {"&lt;amp;", "%3Camp;"},
        {"&AMP; &amp", "&AMP;%20&amp"},
        {"[]^`{|}", "%5B%5D%5E%60%7B%7C%7D"},
        {"%20\xE4\x80~'", "%20\xE4\x80~'"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeLinkValue(c.raw), c.link) << c.raw;
}

TEST(EscapeLinkValue, DropsTheBlanksAroundTheValueAsBrowsersDo) {
    const struct {
        const char* raw;
        const char* link;
    } cases[] = {
        {" https://h.test/x ", "https://h.test/x"},
        {"\t\n\f\r /a b.html\r\n", "/a%20b.html"},
        {" \t ", ""},
        {"\va\v", "\va\v"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeLinkValue(c.raw), c.link) << c.raw;
    EXPECT_EQ(TrimLinkSpace("  a  b  "), "a  b");
    EXPECT_EQ(EscapeLinkText(" &amp; x "), "&amp;%20x");
}

TEST(EscapeLinkValue, KeepsZeroBytes) {
    // The explicit lengths carry the zero byte into the strings; a plain literal would end there.
    EXPECT_EQ(EscapeLinkValue(std::string("a\0 b", 4)), std::string("a\0%20b", 6));
}

// Kinds are bit flags, so HTML pages carry two and unknown extensions 0. A dot in a folder name
// does not count, and "html5" must not match as "html".
TEST(ClassifyByExtension, MatchesTheWholeLastExtension) {
    const struct {
        const char* path;
        ObjectKind kind;
    } cases[] = {
        {"/dir.old/file", 0},
        {"/x/IMAGE.JPG", KIND_IMAGE},
        {"/x/a.html5", 0},
        {"/x/a", 0},
        {"", 0},
        {"/a.htm", KIND_TEXT | KIND_HTML},
        {"/a.HTML", KIND_TEXT | KIND_HTML},
        {"/a.ht", 0},
        {"/a.", 0},
        {"/s.Js", KIND_TEXT},
        {"/s.shtml", KIND_TEXT},
        {"/s.rxml", KIND_TEXT},
        {"/p.tiff", KIND_IMAGE},
        {"/p.jpeg", KIND_IMAGE},
        {"/f.tar.zip", KIND_FILE},
        {"/f.exe", KIND_FILE},
        {"/f.rar", KIND_FILE},
        {"/f.gz", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyByExtension(c.path), c.kind) << c.path;
    const char* textExtensions[] = {"asp",  "cfm",   "css", "htx",  "idc", "js",  "php",
                                    "rxml", "shtml", "stm", "stml", "txt", "xml", "xsp"};
    for (const char* extension : textExtensions)
        EXPECT_EQ(ClassifyByExtension(std::string("/a.") + extension), KIND_TEXT) << extension;
    for (const char* extension : {"bmp", "gif", "jpeg", "jpg", "tif", "tiff"})
        EXPECT_EQ(ClassifyByExtension(std::string("/a.") + extension), KIND_IMAGE) << extension;
}

}  // namespace
