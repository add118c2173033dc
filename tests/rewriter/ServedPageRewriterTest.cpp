/*
 * Runs HTML pages and style sheets through the rewriter and compares the result with the exact
 * text expected, in which links that would leave the store have become paths such as
 * /0000002A/host/path. Rewrite cuts a page into blocks, feeds them in order, finishes, and joins
 * what a PieceSink received; the sink also checks that nothing is written after Finish. One table
 * of cases is run with whole pages and again at every block size, so the parser's state has to
 * survive a cut at any place. Style elements and style sheets are tested through the functions
 * that take the whole text at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shared/src/Links/ServedPageRewriter.h"
#include "Shared/src/Url/ChannelPrefix.h"

namespace {

// The page's own key: host and path without a scheme. Links that start with one slash take their
// host from it, so "/img/x.gif" becomes "/0000002A/news.site.test/img/x.gif".
const char kTopKey[] = "news.site.test/index.html";
const std::uint32_t kChannel = 0x2A;

// Keeps the pieces as the sink received them and whether it was finished.
class PieceSink final : public ByteSink {
public:
    std::vector<std::string> pieces;
    int finishes = 0;

    // Copies the bytes, so the pieces stay valid whatever the caller does with its buffer
    // afterwards.
    void Write(const char* bytes, std::size_t length) override {
        EXPECT_EQ(finishes, 0) << "written after Finish";
        pieces.emplace_back(bytes, length);
    }
    // Counts the calls, so that a second Finish shows up as well as a missing one.
    void Finish() override { ++finishes; }
    std::string All() const {
        std::string all;
        for (const std::string& piece : pieces)
            all += piece;
        return all;
    }
};

std::string Rewrite(std::string_view page, std::size_t blockSize, std::string_view key = kTopKey) {
    PieceSink sink;
    ServedPageRewriter rewriter(sink, kChannel, key);
    // The last block may be shorter, since substr stops at the end of the page. An empty page is
    // finished without having been fed.
    for (std::size_t at = 0; at < page.size(); at += blockSize)
        rewriter.Feed(page.substr(at, blockSize));
    rewriter.Finish();
    EXPECT_EQ(sink.finishes, 1);
    // The last piece may have any size, the ones before it must be longer than 1024 bytes. Writing
    // the condition as i + 1 < size avoids size - 1, which would wrap to a huge number when there
    // are no pieces.
    for (std::size_t i = 0; i + 1 < sink.pieces.size(); ++i)
        EXPECT_GT(sink.pieces[i].size(), 1024u) << "piece " << i;
    return sink.All();
}

// The default key is a page at the top of its site. Cases that depend on the folder depth, the
// port or user information bring their own.
struct Case {
    const char* page;
    const char* served;
    const char* key = kTopKey;
};

// A leading "../" is dropped when the page lies at the top of its site: "../up.html" becomes
// "up.html" there but stays for a page in /dir/. Only one is taken off, so "../../x" becomes
// "../x". A base link gets "kiv:" in front of the path. Blanks between the equals sign and the
// value vanish, while one before the equals sign stays. Host names keep their letter case.
const Case kCases[] = {
    {"<a href='http://news.site.test/a.html'>", "<a href='/0000002A/news.site.test/a.html'>"},
    {"<IMG SRC='/img/x.gif'>", "<IMG SRC='/0000002A/news.site.test/img/x.gif'>"},
    {"<a href=../up.html>", "<a href=up.html>"},
    {"<a href=../up.html>", "<a href=../up.html>", "news.site.test/dir/index.html"},
    {"<a href='../../x'>", "<a href='../x'>"},
    {"<base href='http://news.site.test/dir/'>", "<base href='kiv:/0000002A/news.site.test/dir/'>"},
    {"<a href='#top'>", "<a href='#top'>"},
    {"<a href='mailto:someone'>", "<a href='mailto:someone'>"},
    {"<a href='JavaScript:go()'>", "<a href='JavaScript:go()'>"},
    {"<a href='news:comp.lang'>", "<a href='news:comp.lang'>"},
    {"<a href='ftp://files.site.test/x'>", "<a href='/0000002A/files.site.test/x'>"},
    {"<a href='HTTPS://Secure.Test/p?q=1'>", "<a href='/0000002A/Secure.Test/p?q=1'>"},
    {"<a href = 'x.html'>", "<a href ='x.html'>"},
    {"<a href=\n\t\"x.html\">", "<a href=\"x.html\">"},
    {"<p title='a' background=/b.gif>", "<p title='a' background=/0000002A/news.site.test/b.gif>"},
    {"<a href=''>", "<a href=''>"},
    {"<a href=>", "<a href=>"},
    {"<a href=rel/x.html>t</a>", "<a href=rel/x.html>t</a>"},
    {"<img src=\"/a>b.gif\">", "<img src=\"/0000002A/news.site.test/a>b.gif\">"},
    {"<img src=/x alt=\"/y\" longdesc=/z>",
     "<img src=/0000002A/news.site.test/x alt=\"/y\" longdesc=/0000002A/news.site.test/z>"},
    {"<a title=/x href=/y>", "<a title=/x href=/0000002A/news.site.test/y>"},
    // Inside a script only "</" starts a tag, and "</a>" ends the script mode.
    {"<script>if (a<b) x.src = '/y';</script><img src='/z'>",
     "<script>if (a<b) x.src = '/y';</script><img src='/z'>"},
    {"<script>x='</a>';</script><img src='/z'>",
     "<script>x='</a>';</script><img src='/0000002A/news.site.test/z'>"},
    {"<script><img src=/s></SCRIPT><img src=/z>",
     "<script><img src=/s></SCRIPT><img src=/0000002A/news.site.test/z>"},
    // A value still being read when the page ends is not written.
    {"<p>x<img src='/never closed", "<p>x<img src='"},
    {"<p>x<img src=/unquoted", "<p>x<img src="},
    {"<p>x<img src=   ", "<p>x<img src="},
    // The port stays and user information goes, as in the store's keys.
    {"<img src=/i.gif>", "<img src=/0000002A/news.site.test:8080/i.gif>", "news.site.test:8080/index.html"},
    {"<img src=/i.gif>", "<img src=/0000002A/h.test/i.gif>", "user:pw@h.test/x/y.html"},
    // Links without a host after "//" cannot be in the store and stay.
    {"<img src='data:image/gif;base64,R0lG'>", "<img src='data:image/gif;base64,R0lG'>"},
    {"<a href=tel:123>", "<a href=tel:123>"},
    {"<script src='//cdn.test/s.js'>", "<script src='/0000002A/cdn.test/s.js'>"},
    {"<base href=\"x\">", "<base href=\"kiv:/0000002A/\">"},
    // Blanks around a link are dropped before it is looked at, as browsers do.
    {"<a href=\" \n\thttp://h.test/x \">", "<a href=\"/0000002A/h.test/x\">"},
    {"<a href=' /x\t'>", "<a href='/0000002A/news.site.test/x'>"},
    {"<a href='  rel.html '>", "<a href='rel.html'>"},
    {"<a href='  #top'>", "<a href='#top'>"},
    // Every srcset candidate is a link; descriptors and commas stay.
    {"<img srcset='http://h.test/a.png 1x, /b.png 2x,rel.png 3x'>",
     "<img srcset='/0000002A/h.test/a.png 1x, /0000002A/news.site.test/b.png 2x,rel.png 3x'>"},
    {"<source srcset=\"//cdn.test/w.jpg 480w, x,y.jpg (a, b) 2x\" src=/s.mp4>",
     "<source srcset=\"/0000002A/cdn.test/w.jpg 480w, x,y.jpg (a, b) 2x\" "
     "src=/0000002A/news.site.test/s.mp4>"},
    {"<img srcset=''>", "<img srcset=''>"},
    {"<img srcset=' , ,'>", "<img srcset=' , ,'>"},
    // A style attribute's references; rel is no link.
    {"<p style='background: url(http://h.test/b.png) ; x: url(\"/c.png\")'>",
     "<p style='background: url(/0000002A/h.test/b.png) ; x: url(\"/0000002A/news.site.test/c.png\")'>"},
    {"<p style=\"a: url(&quot;http://h.test/q.png&quot;)\">",
     "<p style=\"a: url(&quot;/0000002A/h.test/q.png&quot;)\">"},
    {"<link rel=http://h.test/x href=/s.css>",
     "<link rel=http://h.test/x href=/0000002A/news.site.test/s.css>"},
};

TEST(ServedPageRewriter, RewritesLinksThatWouldLeaveTheStore) {
    // A block of 1 << 20 bytes is longer than any page in the table, so each page arrives in one
    // piece here.
    for (const Case& c : kCases)
        EXPECT_EQ(Rewrite(c.page, 1 << 20, c.key), c.served) << c.page << " on " << c.key;
}

TEST(ServedPageRewriter, AnyBlockSizeGivesTheSameOutput) {
    for (const Case& c : kCases) {
        std::string page = c.page;
        // From 1 byte up to the whole page, these sizes together put a block boundary at every
        // position, also inside tag names, quotes and entities.
        for (std::size_t size = 1; size <= page.size(); ++size)
            EXPECT_EQ(Rewrite(page, size, c.key), c.served) << page << " in blocks of " << size;
    }
}

TEST(ServedPageRewriter, ALongPageInAnyBlockSizeCrossesPiecesWithItsValues) {
    std::string page;
    std::string served;
    // The length is tested before a line is added, so the page ends with a complete line at 3000
    // bytes or a little more. That is well over 1024, so pieces have to be passed on while tags
    // and values are still being read.
    for (int i = 0; page.size() < 3000; ++i) {
        std::string n = std::to_string(i);
        page += "<p>text " + n + "</p><img src=/i" + n + ".gif><a href='http://h.test/" + n + "'>x</a>\n";
        served += "<p>text " + n + "</p><img src=/0000002A/news.site.test/i" + n +
                  ".gif><a href='/0000002A/h.test/" + n + "'>x</a>\n";
    }
    // ASSERT stops at the first bad size; with EXPECT one mistake could print thousands of long
    // pages.
    for (std::size_t size = 1; size <= page.size(); ++size)
        ASSERT_EQ(Rewrite(page, size), served) << "blocks of " << size;
}

TEST(ServedPageRewriter, APageWithoutLinksReachesTheSinkInPiecesOfMoreThan1024Bytes) {
    std::string page;
    for (int i = 0; page.size() < 3000; ++i)
        page += "<p class=c" + std::to_string(i % 10) + ">text</p>\n";
    // Cuts the page to a round length, whether or not that splits a tag, so the piece sizes can be
    // worked out: 1025 + 1025 + 950 = 3000.
    page.resize(3000);
    PieceSink sink;
    ServedPageRewriter rewriter(sink, kChannel, kTopKey);
    rewriter.Feed(page.data(), page.size());
    rewriter.Finish();
    ASSERT_EQ(sink.pieces.size(), 3u);
    // A piece leaves as soon as it holds more than 1024 bytes, which is at 1025.
    EXPECT_EQ(sink.pieces[0].size(), 1025u);
    EXPECT_EQ(sink.pieces[1].size(), 1025u);
    EXPECT_EQ(sink.pieces[2].size(), 950u);
    EXPECT_EQ(sink.All(), page);
    EXPECT_EQ(sink.finishes, 1);
}

TEST(ServedPageRewriter, LongValuesAndBinaryBytesPassThrough) {
    // Longer than several pieces, so a link's value must not be limited by the size of a piece.
    const std::string longPath(5000, 'p');
    EXPECT_EQ(Rewrite("<img src=/" + longPath + ">", 100),
              "<img src=/0000002A/news.site.test/" + longPath + ">");
    // The size less one leaves out the literal's closing zero but keeps the zeros inside. The
    // link's value starts with a zero byte and not with the slash, so it is no link from the root
    // and the page comes back unchanged.
    const char kBinary[] = "\0\xff<a href=\"\0/\x80\">\x01</a>";
    std::string binary(kBinary, sizeof kBinary - 1);
    EXPECT_EQ(Rewrite(binary, 3), binary);
    EXPECT_EQ(RewriteServedPage("", kChannel, kTopKey), "");
    // A value of a megabyte that is never closed. It has to be taken in to the end and then
    // dropped, leaving the text up to the quote.
    std::string endless = "<img src='" + std::string(1 << 20, '/');
    EXPECT_EQ(Rewrite(endless, 4096), "<img src='");
}

TEST(ServedPageRewriter, StyleElementsOfAWholePageHaveTheirReferencesRewritten) {
    // Only references inside a closed style element change. The one in a comment, the one in a
    // paragraph's text, the one in the different tag "styles" and the one in a style element that
    // never closes all stay.
    const std::string page =
        "<STYLE type=text/css>@import 'http://h.test/a.css'; /* url(http://h.test/no) */\n"
        "p { background: url( /p.png ) }</style>"
        "<p>url(http://h.test/text)</p><style>x{y:url(//cdn.test/f.woff)}</STYLE >"
        "<styles>url(http://h.test/z)</styles><style>unclosed url(http://h.test/u)";
    EXPECT_EQ(RewriteServedPage(page, kChannel, kTopKey),
              "<STYLE type=text/css>@import '/0000002A/h.test/a.css'; /* url(http://h.test/no) */\n"
              "p { background: url( /0000002A/news.site.test/p.png ) }</style>"
              "<p>url(http://h.test/text)</p><style>x{y:url(/0000002A/cdn.test/f.woff)}</STYLE >"
              "<styles>url(http://h.test/z)</styles><style>unclosed url(http://h.test/u)");
}

TEST(ServedStyleSheet, ReferencesBecomeStorePathsAndRelativeOnesStay) {
    // Comments and strings are not references, so what looks like a link there stays. The URL
    // written with backslash escapes and the data: URL stay too. "../up.ttf" is kept because the
    // sheet lies in /css/ and has a folder to climb out of. Blanks inside the brackets of url()
    // survive the change.
    const std::string sheet =
        "@charset \"utf-8\";\n@import url(\"http://h.test/css/b.css\") screen;\n"
        "@import 'c.css';\n"
        "body { background: url(  HTTPS://h.test/back.png  ) }\n"
        "/* url(http://h.test/comment.png) */ .a { content: \"url(http://h.test/string)\" }\n"
        "@font-face { src: url('/fonts/f.woff2') format('woff2'), url(../up.ttf) }\n"
        ".e { background: url(http\\:\\/\\/h.test\\/esc\\).png) }\n"
        ".d { background: url(data:image/gif;base64,R0lG) }\n";
    EXPECT_EQ(
        RewriteServedStyleSheet(sheet, kChannel, "news.site.test/css/main.css"),
        "@charset \"utf-8\";\n@import url(\"/0000002A/h.test/css/b.css\") screen;\n"
        "@import 'c.css';\n"
        "body { background: url(  /0000002A/h.test/back.png  ) }\n"
        "/* url(http://h.test/comment.png) */ .a { content: \"url(http://h.test/string)\" }\n"
        "@font-face { src: url('/0000002A/news.site.test/fonts/f.woff2') format('woff2'), url(../up.ttf) }\n"
        ".e { background: url(http\\:\\/\\/h.test\\/esc\\).png) }\n"
        ".d { background: url(data:image/gif;base64,R0lG) }\n");
    // At the top of a site "../" cannot climb above the host.
    EXPECT_EQ(RewriteServedStyleSheet("a{b:url(../x.png)}", kChannel, "news.site.test/main.css"),
              "a{b:url(x.png)}");
    EXPECT_EQ(RewriteServedStyleSheet("", kChannel, kTopKey), "");
}

// The width is fixed, so small numbers are filled up with zeros and the largest 32-bit value still
// fits.
TEST(ChannelPrefix, IsEightUpperCaseHexDigitsBetweenSlashes) {
    EXPECT_EQ(ChannelPrefix(0x2A), "/0000002A/");
    EXPECT_EQ(ChannelPrefix(1), "/00000001/");
    EXPECT_EQ(ChannelPrefix(0xDEADBEEF), "/DEADBEEF/");
    EXPECT_EQ(ChannelPrefix(0xFFFFFFFF), "/FFFFFFFF/");
}

}  // namespace
