/*
 * Feeds small pages to a LinkScanner and compares the callbacks it makes with lists of expected
 * strings. Scan() runs a page through a new ReportList in blocks of a chosen size, so the same
 * tables check both the parsing and that block boundaries make no difference. kCases is run
 * without reports of tag ends, kStyleCases with them. The tests after the tables cover zero and
 * high bytes, input left open for a megabyte, and the order of the name tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kiv/src/Crawler/LinkScanner.h"
#include "ScanTestSupport.h"
#include "WinLib2/Text.h"

namespace {

// Writes each report as "tag attribute value", with " [anchor text]" for a.
class ReportList final : public LinkScanner {
public:
    // Kept in the order of the callbacks, and the tests compare that order too.
    std::vector<std::string> reports;

private:
    void OnAttribute(TagId tag, AttributeId attribute, const std::string& value,
                     const std::string& anchorText) override {
        // The ids are written as numbers, so "1 7 a.html [Text]" fixes the values of both enums:
        // giving a TagId or AttributeId another value makes the tables fail.
        std::string report = std::to_string(int(tag)) + " " + std::to_string(int(attribute)) + " " + value;
        if (tag == TagId::eA)
            report += " [" + anchorText + "]";
        // A link's text is known only at its closing tag, so an image inside it is reported first:
        // "<a href=x><img src=i.gif>pic</a>" gives "46 12 i.gif" and then "1 7 x [pic]".
        reports.push_back(report);
    }
    void OnTagEnd(TagId tag) override {
        // Must be set before the first block is fed, since ends that have passed are not reported
        // later.
        if (tagEnds)
            reports.push_back("end " + std::to_string(int(tag)));
    }
    void OnStyleElement(const std::string& text) override { reports.push_back("style {" + text + "}"); }

public:
    // Off by default, so that the lists in kCases need no "end" entries.
    bool tagEnds = false;
};

// The list is new for each call, so no open tag or href reaches the next page. The block size must
// be above zero, or the feeding loop would never advance. A page given as a plain char pointer
// ends at its first zero byte.
std::vector<std::string> Scan(std::string_view page, std::size_t blockSize, bool tagEnds = false) {
    ReportList list;
    list.tagEnds = tagEnds;
    test::FeedInBlocks(list, page, blockSize);
    return list.reports;
}

// The page and the reports it must give, complete and in order.
struct Case {
    const char* page;
    std::vector<std::string> reports;
};

// Tag 0 stands for a name that is not in the scanner's table, as in "<td background='bg.gif'>". A
// link without its "</a>" gives no report, and a second href replaces the first: "href=one
// href=two" reports only "two". A ">" ends a tag even between quotes, so "a>b.gif" is cut to "a".
// A quoted empty value is reported as empty, while "src=" with nothing after it is not reported.
const Case kCases[] = {
    {"<a href=\"a.html\">Text</a>", {"1 7 a.html [Text]"}},
    {"<a href=x>no closing tag", {}},
    {"<a href=x>t</a >", {}},
    {"<a\thref=x\n>t</a\n>", {}},
    {"<a href=x>T</A>", {"1 7 x [T]"}},
    {"<IMG SRC=pic.gif>", {"46 12 pic.gif"}},
    {"<td background='bg.gif'>", {"0 1 bg.gif"}},
    {"<object data=\"movie.swf\">", {"0 6 movie.swf"}},
    {"<a href=one href=two>x</a>", {"1 7 two [x]"}},
    {"<img src=\"a>b.gif\">", {"46 12 a"}},
    {"<img src='a\"b' src=\"c'd\">", {"46 12 a\"b", "46 12 c'd"}},
    {"<a href = 'x.html'>t</a>", {"1 7 x.html [t]"}},
    {"<img src=>", {}},
    {"<img src= >", {}},
    {"<img src=\"\">", {"46 12 "}},
    {"<img src=\"never closed", {}},
    {"<img src=unquoted", {}},
    {"<!-- <img src=c.gif> -->", {"0 12 c.gif"}},
    {"<ahref=x>", {}},
    {"<imgsrc=x>", {}},
    {"<img alt=\"a src=x\" src=y>", {"46 12 x\"", "46 12 y"}},
    {"<img src = \"x\"\n\tlongdesc=l.html usemap=#m>", {"46 12 x", "46 9 l.html", "46 13 #m"}},
    {"<img hrefx=a src=b>", {"46 12 b"}},
    {"<img sr c=a>", {}},
    {"</area href=x>", {"0 7 x"}},
    {"</a href=x>", {}},
    {"<a href=x><img src=i.gif>pic</a>", {"46 12 i.gif", "1 7 x [pic]"}},
    {"<a href=x>1</a><a name=y>2</a>", {"1 7 x [1]", "1 7 x [2]"}},
    {"<a href=x><b>bold</b> text</a>", {"1 7 x [bold text]"}},
    {"<base href=\"http://h/\"><frame src=f.html><iframe src=i.html><link href=s.css>",
     {"8 7 http://h/", "33 12 f.html", "45 12 i.html", "54 7 s.css"}},
    {"<input src=b.gif><q cite=c.html><blockquote cite=bq.html><del cite=d><ins cite=i>",
     {"47 12 b.gif", "67 2 c.html", "12 2 bq.html", "23 2 d", "48 2 i"}},
    {"<area href=ar.html><body background=bg.jpg><head profile=p>",
     {"6 7 ar.html", "13 1 bg.jpg", "41 11 p"}},
    {"<object classid=c codebase=cb data=d>", {"0 3 c", "0 4 cb", "0 6 d"}},
    {"<bo x=1><body src=y>", {"13 12 y"}},
    {"<p title='a' background=/b.gif>", {"0 1 /b.gif"}},
    // Inside a script only "</" starts a tag; "</a>" and "</script>" end the script.
    {"<script>if (a<b) x.src = '/y';</script><img src=z>", {}},
    {"<script>if (a<b) x.src = '/y';</script> </script><img src=z>", {"46 12 z"}},
    {"<script>d.write('<a href=\"x.html\">x</a>');<img src=s></script><img src=z>",
     {"1 7  []", "46 12 s", "46 12 z"}},
    {"<SCRIPT><img src=s></Script ><img src=z>", {"46 12 z"}},
    {"<script><img src=s></scripts><img src=z>", {}},
    {"<a href=x><script>t</a>t2</a>", {"1 7 x []", "1 7 x []"}},
    {"< img src=x><>< a href=y>", {"0 12 x", "0 7 y"}},
    {"<\x80\xff src=x>", {"0 12 x"}},
};

// With the ends of tags: a style element's text is no markup, and the
// values of an a tag that are no link do not replace its href.
const Case kStyleCases[] = {
    {"<style>a{b:url(x.png)}</style><img src=y>",
     {"end 76", "style {a{b:url(x.png)}}", "end 0", "46 12 y", "end 46"}},
    {"<STYLE type=text/css><img src=no></style ><img src=y>",
     {"end 76", "style {<img src=no>}", "end 0", "46 12 y", "end 46"}},
    {"<style>p{}</styles></Style/><img src=y>",
     {"end 76", "style {p{}</styles>}", "end 0", "46 12 y", "end 46"}},
    {"<style>never closed <img src=no>", {"end 76", "style {never closed <img src=no>}"}},
    {"<link rel=stylesheet href=s.css><li>", {"54 14 stylesheet", "54 7 s.css", "end 54", "end 0"}},
    {"<a href=x.html rel=nofollow style='c:d'>t</a>",
     {"1 14 nofollow []", "1 16 c:d []", "end 1", "1 7 x.html [t]", "end 0"}},
    {"<img srcset='a.png 1x, b.png 2x'><source src=v.mp4 srcset=s.png>",
     {"46 15 a.png 1x, b.png 2x", "end 46", "92 12 v.mp4", "92 15 s.png", "end 92"}},
    {"<script><style></script><img src=y>", {"end 70", "end 0", "46 12 y", "end 46"}},
    // Runs that the scanner passes over whole: white space after a whole
    // name (which letters may still go on with), around "=", inside a
    // script up to its "/", and the shared navigation of a wiki page.
    {"<img src set=a.png><img src s=b src= c>", {"46 15 a.png", "end 46", "46 12 c", "end 46"}},
    {"<img src = \t\"x\" usemap\n=\n#m  >", {"46 12 x", "46 13 #m", "end 46"}},
    {"<script>a<b c='<img src=x>'/d></script><img src=y>",
     {"end 70", "end 0", "end 0", "46 12 y", "end 46"}},
    {"<li class=\"nav-item\"><a href=\"/wiki/3.html\" title=\"Page 3\">Page 3</a></li>\n",
     {"end 0", "end 1", "1 7 /wiki/3.html [Page 3]", "end 0", "end 0"}},
    {"<a href=x>t<br/>u</a>", {"end 1", "end 0", "1 7 x [tu]", "end 0"}},
};

// The order counts here: "end 1" comes before "1 7 x.html [t]" because the tag closes long before
// the "</a>" that completes the link, and that closing tag then adds its own "end 0".
TEST(LinkScanner, ReportsStyleElementsAndTheEndsOfTags) {
    for (const Case& c : kStyleCases) {
        std::string page = c.page;
        // Size 1 puts a boundary between every two bytes, and the last size is longer than the
        // page, so that its only block is not full.
        for (std::size_t size = 1; size <= page.size() + 1; ++size)
            EXPECT_EQ(Scan(page, size, true), c.reports) << page << " in blocks of " << size;
    }
}

// One block of 1 << 20 bytes holds any page of the table, so each arrives in a single Feed call. A
// case that passes here but fails with smaller blocks points to state lost between blocks.
TEST(LinkScanner, ReportsTheValuesOfRecognizedAttributes) {
    for (const Case& c : kCases)
        EXPECT_EQ(Scan(c.page, 1 << 20), c.reports) << c.page;
}

TEST(LinkScanner, BinaryBytesAreScannedLikeAnyOther) {
    const char kPage[] = "<img src=\"a\0b\">\0<a href=\xff>\xfe\0</a>";
    // The explicit length keeps the zero bytes inside the page, where a string made from the
    // pointer alone would stop. The 1 taken off is the terminator of the literal.
    const std::string page(kPage, sizeof kPage - 1);
    // The lengths count the zero bytes as well: "46 12 " is 6 bytes and the value 3, which makes
    // 9.
    EXPECT_EQ(Scan(page, page.size()),
              (std::vector<std::string>{std::string("46 12 a\0b", 9), std::string("1 7 \xff [\xfe\0]", 10)}));
}

TEST(LinkScanner, AnyBlockSizeGivesTheSameReports) {
    for (const Case& c : kCases) {
        std::string page = c.page;
        for (std::size_t size = 1; size <= page.size(); ++size)
            EXPECT_EQ(Scan(page, size), c.reports) << page << " in blocks of " << size;
    }
}

// The blocks break inside the attribute name, the quoted value, the anchor text and the closing
// tag. Finish() is not called, so the report has to come from the "</a>" itself.
TEST(LinkScanner, StateCarriesOverFromPageToBlock) {
    ReportList list;
    list.Feed("<a hr");
    list.Feed("ef='x");
    list.Feed("y'>te");
    list.Feed("xt</");
    list.Feed("a>");
    EXPECT_EQ(list.reports, std::vector<std::string>{"1 7 xy [text]"});
}

TEST(LinkScanner, AMegabyteWithoutAnEndIsReadInOnePass) {
    const std::string megabyte(1 << 20, 'x');
    // Each start leaves something else open: an unquoted value, a quoted value, a tag name, an
    // attribute name and the text of a link.
    for (const char* start : {"<img src=", "<img src='", "<", "<img ", "<a href=y>"}) {
        ReportList list;
        list.Feed(start);
        for (std::size_t at = 0; at < megabyte.size(); at += 4096)
            list.Feed(std::string_view(megabyte).substr(at, 4096));
        // Finish() must drop what is still open, not report it as if it had been closed.
        list.Finish();
        EXPECT_TRUE(list.reports.empty()) << start;
    }
    // The same value with its ">" is reported whole, with 6 bytes of ids before the 1048576 of the
    // value, so no limit may cut it short.
    ReportList list;
    list.Feed("<img src=");
    list.Feed(megabyte);
    list.Feed(">");
    ASSERT_EQ(list.reports.size(), 1u);
    EXPECT_EQ(list.reports[0].size(), std::string("46 12 ").size() + megabyte.size());
}

// The prefix matcher relies on the tables' order.
TEST(LinkTables, NamesAreLowerCaseAndSorted) {
    for (auto table : {LinkTagNames(), ClosingLinkTagNames(), LinkAttributeNames()}) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            // A name is in lower case when lowering it changes nothing.
            EXPECT_EQ(Win::AsciiLowerCase(table[i].name), table[i].name);
            if (i > 0) {
                // Strictly less, so a name that stands twice in a table fails as well.
                EXPECT_LT(table[i - 1].name, table[i].name);
            }
        }
    }
}

}  // namespace
