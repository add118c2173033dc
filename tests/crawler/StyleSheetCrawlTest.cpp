/*
 * Crawls small sites from a local test server and checks which paths were asked for and, except in
 * the test of levels and options, what the store holds afterwards. A test sets the replies, runs
 * Crawl on a channel, then looks at the server's request log. That log grows for the whole life of
 * the server, so tests that crawl more than once note its length beforehand and compare only what
 * was added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CrawlFixture.h"
#include "TestSite.h"

namespace {

using test::NameOf;
using test::Object;
using test::Page;

// Works on its own copy, so a caller's list keeps its order. Sorting keeps duplicates, so an
// object fetched twice still shows up in a comparison.
std::vector<std::string> Sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The eight-byte PNG signature followed by the name, which gives each picture bytes of its own, so
// that a mix-up of two pictures would show.
std::string Png(const std::string& name) {
    return "\x89PNG\r\n\x1a\n" + name;
}

class StyleSheetCrawl : public test::CrawlTest {
protected:
    test::TestSite _site;
};

// A page as today's sites write them: a style sheet that imports another
// and names a background, a font and a picture by its absolute URL; an
// img with two srcset candidates; links with blanks around them; a text
// file that holds markup.
TEST_F(StyleSheetCrawl, EverythingAPageAndItsStyleSheetsUseIsStoredWithItsOwnType) {
    // Relative references count from the sheet, not from the page: "more.css" means /css/more.css
    // and "../img/bg.png" means /img/bg.png. The absolute URL covers the third way to name an
    // object.
    const std::string sheet =
        "@import \"more.css\";\n"
        "body { background: url(../img/bg.png) }\n"
        "@font-face { font-family: f; src: url('/fonts/f.woff2') format('woff2') }\n"
        "h1 { background: url(" +
        _site.Url("/img/abs.png") + ") }\n";
    // Markup inside plain text: the script must survive in the store, and the picture must never
    // be asked for.
    const std::string notes = "<html><body><script>alert(1)</script><img src=/img/never.png></body></html>";
    // Names objects in each place a page can hold them here: link, src, both srcset candidates, a
    // style attribute and a style element. The blanks, tab and line break around the two href
    // values must be dropped, or the requested paths would not match the replies.
    _site.Set("/", Page("<html><head><link rel=\"stylesheet\" href=\"/css/site.css\"></head><body>"
                        "<img src=\"/img/a.png\" srcset=\"/img/a-1x.png 1x, /img/a-2x.png 2x\">"
                        "<a href=\" /notes.txt \">notes</a> <a href=\"\t" +
                        _site.Url("/page.html") +
                        "\n\">page</a>"
                        "<div style=\"background:url('/img/div.png')\"></div>"
                        "<style>p { background: url(/img/style.png) }</style></body></html>"));
    _site.Set("/css/site.css", Object("text/css", sheet));
    // Reached only through the import, and its relative picture counts from its own folder, so it
    // becomes /css/deep.png. The charset in the type must not keep it from being read as a style
    // sheet.
    _site.Set("/css/more.css", Object("text/css; charset=utf-8", "h2 { background: url(\"deep.png\") }"));
    _site.Set("/notes.txt", Object("text/plain", notes));
    _site.Set("/page.html", Page("<p>page</p>"));
    _site.Set("/fonts/f.woff2", Object("font/woff2", "wOF2font"));
    for (const char* picture : {"/img/bg.png", "/img/abs.png", "/css/deep.png", "/img/a.png", "/img/a-1x.png",
                                "/img/a-2x.png", "/img/div.png", "/img/style.png"})
        _site.Set(picture, Object("image/png", Png(picture)));
    ChannelId id = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(id, Settings(_site.Url("/"))), "");

    // Compares whole lists of 14 paths, so a missing object, a second request for one, or a
    // request for /img/never.png would each fail.
    EXPECT_EQ(Sorted(_site.Requests()),
              Sorted({"/", "/css/site.css", "/css/more.css", "/notes.txt", "/page.html", "/fonts/f.woff2",
                      "/img/bg.png", "/img/abs.png", "/css/deep.png", "/img/a.png", "/img/a-1x.png",
                      "/img/a-2x.png", "/img/div.png", "/img/style.png"}))
        << "each object once, and nothing the pages do not name";
    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored[NameOf(_site.Url("/css/site.css"))].contentType, "text/css");
    // The sheet is stored byte for byte, with its absolute picture URL as the site wrote it.
    EXPECT_EQ(stored[NameOf(_site.Url("/css/site.css"))].bytes, sheet);
    EXPECT_EQ(stored[NameOf(_site.Url("/css/more.css"))].contentType, "text/css; charset=utf-8");
    EXPECT_EQ(stored[NameOf(_site.Url("/notes.txt"))].contentType, "text/plain");
    EXPECT_EQ(stored[NameOf(_site.Url("/notes.txt"))].bytes, notes) << "not cleaned as a page would be";
    EXPECT_EQ(stored[NameOf(_site.Url("/fonts/f.woff2"))].contentType, "font/woff2");
    EXPECT_EQ(stored[NameOf(_site.Url("/css/deep.png"))].bytes, Png("/css/deep.png"));
    EXPECT_EQ(stored[NameOf(_site.Url("/page.html"))].contentType, "text/html");
    EXPECT_EQ(stored[NameOf(_site.Url("/"))].contentType, "text/html");
}

// A text type decides over the name: a .html file served as text/plain is
// stored as text, and the links in it are not followed.
TEST_F(StyleSheetCrawl, AnHtmlNameServedAsPlainTextIsStoredAsText) {
    _site.Set("/", Page("<a href=/shown.html>x</a><a href=/code.js>y</a>"));
    _site.Set("/shown.html", Object("text/plain", "<a href=/inner.html>inner</a>"));
    // The link stands inside a script string, where a scan for markup would find it and ask for
    // /js.html.
    _site.Set("/code.js", Object("text/javascript", "document.write('<a href=/js.html>j</a>')"));
    ChannelId id = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(id, Settings(_site.Url("/"))), "");
    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored[NameOf(_site.Url("/shown.html"))].contentType, "text/plain");
    EXPECT_EQ(stored[NameOf(_site.Url("/code.js"))].contentType, "text/javascript");
    EXPECT_EQ(_site.Count("/inner.html"), 0);
    EXPECT_EQ(_site.Count("/js.html"), 0);
}

// Style sheets are inline objects of the page that links them, as its
// images are: a sheet (and what it imports) comes with its page; the
// pictures and fonts sheets name follow the images options; those of
// another site the off-site images option.
TEST_F(StyleSheetCrawl, LevelsAndImageOptionsDecideAsForThePagesImages) {
    // A second server on another loopback address is another host to the crawl, so whatever it
    // serves is off-site.
    test::TestSite other("127.0.0.2");
    _site.Set("/", Page("<link rel=stylesheet href=/start.css><link rel=stylesheet href=" +
                        other.Url("/cdn.css") + "><a href=/one.html>one</a>"));
    _site.Set("/start.css", Object("text/css", "b{background:url(start-bg.png)} i{background:url(" +
                                                   other.Url("/off.png") + ")}"));
    _site.Set("/one.html", Page("<link rel=stylesheet href=one.css><img srcset='one-2x.png 2x'>"
                                "<a href=two.html>two</a>"));
    // The import must get the level of the sheet that names it: /one.css stands at level 2 and
    // counts as 1, but at level 3 the import would count as 2 and be left out with maxLevel 2.
    _site.Set("/one.css", Object("text/css", "@import url(one-more.css); @font-face{src:url(one.woff2)}"));
    _site.Set("/one-more.css", Object("text/css", "b{background:url(one-bg.png)}"));
    _site.Set("/two.html", Page("<link rel=stylesheet href=two.css>"));
    _site.Set("/two.css", Object("text/css", "b{}"));
    for (const char* picture : {"/start-bg.png", "/one-2x.png", "/one-bg.png"})
        _site.Set(picture, Object("image/png", Png(picture)));
    _site.Set("/one.woff2", Object("font/woff2", "font"));
    other.Set("/cdn.css", Object("text/css", "u{background:url(cdn.png)}"));
    other.Set("/cdn.png", Object("image/png", Png("cdn")));
    other.Set("/off.png", Object("image/png", Png("off")));

    // The expected paths are grouped by what brings them in. The start group comes in every case,
    // even without the images option, as its picture counts as level 0. The sheets of /one.html
    // need maxLevel 2 or more, its pictures and font also kCrawlImages, and the off-site group
    // kCrawlOffSiteImages.
    const std::vector<std::string> start = {"/", "/start.css", "/start-bg.png"};
    const std::vector<std::string> oneSheets = {"/one.html", "/one.css", "/one-more.css"};
    const std::vector<std::string> onePictures = {"/one-2x.png", "/one-bg.png", "/one.woff2"};
    const std::vector<std::string> offSite = {"/cdn.css", "/cdn.png", "/off.png"};
    // Sorts the joined groups here, so the table holds lists that can be compared directly with
    // the sorted requests.
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return Sorted(all);
    };
    // With maxLevel 1 the page /one.html, at level 1, is already too deep, while /start.css at the
    // same level is inline, counts as 0 and comes. With 3, /two.html at level 2 is let in together
    // with its sheet.
    const struct {
        const char* what;
        std::uint32_t options;
        std::uint32_t maxLevel;
        std::vector<std::string> site;
        std::vector<std::string> other;
    } cases[] = {
        {"images, two levels", kCrawlImages, 2, join({start, oneSheets, onePictures}), {}},
        {"no images: sheets come, pictures of level 1 do not", 0, 2, join({start, oneSheets}), {}},
        {"one level: the start page's sheets and pictures", kCrawlImages, 1, join({start}), {}},
        {"off-site images", kCrawlImages | kCrawlOffSiteImages, 2, join({start, oneSheets, onePictures}),
         Sorted(offSite)},
        {"off-site links are not off-site images",
         kCrawlImages | kCrawlOffSiteLinks,
         2,
         join({start, oneSheets, onePictures}),
         {}},
        {"three levels",
         kCrawlImages,
         3,
         join({start, oneSheets, onePictures, {"/two.html", "/two.css"}}),
         {}},
    };
    for (const auto& c : cases) {
        std::size_t siteBefore = _site.RequestCount();
        std::size_t otherBefore = other.RequestCount();
        CrawlSettings settings = Settings(_site.Url("/"), c.options);
        settings.maxLevel = c.maxLevel;
        // A new channel for each case, so that nothing stored by an earlier case can stand in for
        // a request.
        EXPECT_EQ(Crawl(NewChannel(_site.Url("/")), settings), "") << c.what;
        std::vector<std::string> siteRequests = _site.Requests();
        std::vector<std::string> otherRequests = other.Requests();
        EXPECT_EQ(Sorted({siteRequests.begin() + siteBefore, siteRequests.end()}), c.site) << c.what;
        EXPECT_EQ(Sorted({otherRequests.begin() + otherBefore, otherRequests.end()}), c.other) << c.what;
    }
}

// A style sheet taken over from the previous version is not fetched again,
// but what it uses is still followed, also from a sheet that an older
// version stored as a page.
TEST_F(StyleSheetCrawl, WithNewLinksOnlyACarriedOverSheetStillBringsWhatItUses) {
    _site.Set("/", Page("<a href=/one.html>one</a>"));
    _site.Set("/one.html", Page("<link rel=stylesheet href=/one.css>"));
    _site.Set("/one.css", Object("text/css", "b{background:url(bg.png)}"));
    _site.Set("/bg.png", Object("image/png", Png("bg")));
    ChannelId id = NewChannel(_site.Url("/"));
    CrawlSettings settings = Settings(_site.Url("/"), kCrawlImages | kCrawlNewLinksOnly);
    EXPECT_EQ(Crawl(id, settings), "");
    // The second crawl proves something only if the first one stored the picture, so the test
    // stops here otherwise.
    ASSERT_TRUE(Stored(id).Has(NameOf(_site.Url("/bg.png"))));

    std::size_t before = _site.RequestCount();
    EXPECT_EQ(Crawl(id, settings), "");
    std::vector<std::string> requests = _site.Requests();
    // Only the start page is asked for again; the linked page, the sheet and the picture come from
    // the previous version.
    EXPECT_EQ(std::vector<std::string>(requests.begin() + before, requests.end()),
              std::vector<std::string>{"/"});
    // Read again after the second crawl: the sheet and the picture must be in the new version
    // although neither was requested.
    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored[NameOf(_site.Url("/one.css"))].contentType, "text/css");
    EXPECT_EQ(stored[NameOf(_site.Url("/bg.png"))].bytes, Png("bg"));

    // The data file of an older version: the sheet recorded as a page.
    ChannelId older = NewChannel(_site.Url("/"));
    {
        // The block ends the writer's life before Crawl works on the same channel.
        KivDbClient writer(*_db, older);
        Win::ErrorHolder err;
        // StorePage is used for all three, so the sheet is recorded as a page as well. The picture
        // is left out on purpose, as a later request for it shows that the sheet was followed.
        for (const char* path : {"/", "/one.html", "/one.css"}) {
            std::string bytes = path == std::string("/one.css") ? "b{background:url(bg.png)}"
                                                                : "<link rel=stylesheet href=/one.css>";
            writer.StorePage(_site.Url(path), "", bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                             err);
        }
        writer.Commit(err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    }
    settings.newLinksStartLevel = 0;
    // The start page now links the sheet directly. The sheet is in the channel already and must
    // not be requested; the picture is named nowhere but in it.
    _site.Set("/", Page("<link rel=stylesheet href=/one.css>"));
    before = _site.RequestCount();
    EXPECT_EQ(Crawl(older, settings), "");
    requests = _site.Requests();
    EXPECT_EQ(std::vector<std::string>(requests.begin() + before, requests.end()),
              (std::vector<std::string>{"/", "/bg.png"}));
    EXPECT_TRUE(Stored(older).Has(NameOf(_site.Url("/bg.png"))));
}

}  // namespace
