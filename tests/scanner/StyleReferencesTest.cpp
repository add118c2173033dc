/*
 * Checks which imports and URLs FindStyleReferences finds in a style sheet, and which bytes of the
 * sheet each one names. Describe() turns the references into strings for the tables, adding the
 * raw bytes where they differ from the value. The last two tests look at the positions themselves
 * and at sheets that break off in the middle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shared/src/Links/StyleReferences.h"

namespace {

// Each reference as "import VALUE" or "url VALUE", followed by the bytes
// its position names in the sheet, when those differ from the value.
std::vector<std::string> Describe(std::string_view sheet) {
    std::vector<std::string> described;
    for (const StyleReference& found : FindStyleReferences(sheet)) {
        std::string text = (found.kind == StyleReferenceKind::eImport ? "import " : "url ") + found.value;
        // Offset and length count bytes of the sheet as written, with escapes unresolved, so they
        // can span more bytes than the value has.
        std::string_view raw = sheet.substr(found.offset, found.length);
        if (raw != found.value)
            text += " @" + std::string(raw);
        described.push_back(text);
    }
    return described;
}

// White space around an unquoted URL is dropped, but inside quotes it is kept. An unquoted URL
// with a "(" in it is no reference at all. Bare strings in image-set() count as URLs, except the
// one inside type(), and a ";" ends a set that was not closed. The prefix in "-WEBKIT-Image-Set"
// is accepted, while "my-image-set" is another name.
TEST(StyleReferences, FindsImportsAndUrlsQuotedOrNot) {
    const struct {
        const char* sheet;
        std::vector<std::string> references;
    } cases[] = {
        {"@import \"a.css\";", {"import a.css"}},
        {"@import 'b.css' screen;", {"import b.css"}},
        {"@IMPORT url(c.css);@import url( \"d.css\" );", {"import c.css", "import d.css"}},
        {"@import/**/'e.css';", {"import e.css"}},
        {"body{background:url(bg.png) no-repeat}", {"url bg.png"}},
        {"p{background:URL( ' s p.png ' )}", {"url  s p.png "}},
        {"a{b:url(\n x.gif \t)}", {"url x.gif"}},
        {"@font-face{src:url(f.woff2) format(\"woff2\"),url('f.woff')}", {"url f.woff2", "url f.woff"}},
        {"a{b:url(http://h.test/p.jpg?x=1&y=(2))}", {}},
        {"a{b:url(http://h.test/p.jpg?x=1&y=2)}", {"url http://h.test/p.jpg?x=1&y=2"}},
        {"a{b:image-set(\"a.png\" 1x, url(b.png) 2x, 'c.avif' type(\"image/avif\"))}",
         {"url a.png", "url b.png", "url c.avif"}},
        {"a{b:-WEBKIT-Image-Set('w.png' 1x)} c{d:my-image-set('no.png')}", {"url w.png"}},
        {"a{b:image-set('x.png' 1x; c:'no.png'}", {"url x.png"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(c.sheet), c.references) << c.sheet;
}

// A name counts only as a whole, so "myurl(" and "@importer" give nothing, and neither does an
// empty URL. After a malformed URL the search must pick up again: a bad unquoted one is passed
// over up to its ")", and a quoted one ends at the line break, so that the next url() is still
// found.
TEST(StyleReferences, PassesOverCommentsStringsAndOtherNames) {
    const struct {
        const char* sheet;
        std::vector<std::string> references;
    } cases[] = {
        {"/* url(no.png) @import 'no.css'; */ a{b:url(yes.png)}", {"url yes.png"}},
        {"a:after{content:\"url(no.png)\"} b{c:url(yes.png)}", {"url yes.png"}},
        {"a{b:myurl(no.png) -url(no2.png) x-url(no3.png)}", {}},
        {"@importer 'no.css'; @import-x 'no2.css';", {}},
        {"@import nothing; a{b:url()} c{d:url('')}", {}},
        {"/* never closed url(no.png)", {}},
        {"a{b:url(\"broken\nc:url(yes.png)}", {"url yes.png"}},
        {"a{b:url(bad x.png) c:url(ok.png)}", {"url ok.png"}},
        {"a{b:url(bad\"x.png) c:url(ok.png)}", {"url ok.png"}},
        {"a{b:url(bad(x.png) c:url(ok.png)}", {"url ok.png"}},
        {"a{b:url(bad\x01x.png) c:url(ok.png)}", {"url ok.png"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(c.sheet), c.references) << c.sheet;
}

// The space after the hex digits belongs to the escape: "\63 af" is "caf", whereas without it
// "63af" would be read as one number. "\E9 " becomes the two UTF-8 bytes C3 A9, and "\0 " the
// replacement character EF BF BD. A backslash before a line break vanishes inside quotes but
// spoils an unquoted URL.
TEST(StyleReferences, ResolvesEscapesAndKeepsThePositionOfTheRawBytes) {
    const struct {
        const char* sheet;
        std::vector<std::string> references;
    } cases[] = {
        {"a{b:url(a\\)b.png)}", {"url a)b.png @a\\)b.png"}},
        {"a{b:url(\"q\\\"uote.png\")}", {"url q\"uote.png @q\\\"uote.png"}},
        {"a{b:url(\\63 af\\E9 .png)}", {"url caf\xC3\xA9.png @\\63 af\\E9 .png"}},
        {"a{b:url('\\1F600.png')}", {"url \xF0\x9F\x98\x80.png @\\1F600.png"}},
        {"a{b:url('\\0 .png')}", {"url \xEF\xBF\xBD.png @\\0 .png"}},
        {"a{b:url('line\\\ncontinued.png')}", {"url linecontinued.png @line\\\ncontinued.png"}},
        {"a{b:url(x\\\ny.png) c:url(ok.png)}", {"url ok.png"}},
        {"@import 'caf\xC3\xA9.css';", {"import caf\xC3\xA9.css"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(c.sheet), c.references) << c.sheet;
}

// A rewriter replaces the bytes a reference names; they must be exactly the URL's.
TEST(StyleReferences, PositionsNameTheUrlInsideItsDelimiters) {
    const std::string sheet = "@import url( 'one.css' );\nx{y:url(  two.png\t)}z{w:url(\"three.gif\")}";
    std::vector<StyleReference> found = FindStyleReferences(sheet);
    // An assertion that stops the test, because the lines below index the first three entries.
    ASSERT_EQ(found.size(), 3u);
    // Neither the quotes nor the white space around them are part of the range, so replacing it
    // leaves a valid url().
    EXPECT_EQ(sheet.substr(found[0].offset, found[0].length), "one.css");
    EXPECT_EQ(sheet.substr(found[1].offset, found[1].length), "two.png");
    EXPECT_EQ(sheet.substr(found[2].offset, found[2].length), "three.gif");
    EXPECT_EQ(found[0].kind, StyleReferenceKind::eImport);
    EXPECT_EQ(found[2].kind, StyleReferenceKind::eUrl);
}

TEST(StyleReferences, ASheetThatEndsInsideAReferenceStillGivesIt) {
    // The URL has begun in each of these, so the end of the sheet closes it in place of the
    // missing quote or parenthesis.
    for (const char* sheet : {"a{b:url(end.png", "a{b:url('end.png", "@import \"end.png"})
        EXPECT_EQ(Describe(sheet).size(), 1u) << sheet;
    // These end before any URL, or right after a backslash with nothing left to escape. Whether a
    // reference comes out is left open; the scan must end and give no more than one.
    for (const char* sheet : {"a{b:url(", "a{b:url(x\\", "@import", "@import '", "url('\\", "\\"})
        EXPECT_LE(Describe(sheet).size(), 1u) << sheet;
}

}  // namespace
