/*
 * Scans pages with LinkCollector and compares the URLs, levels and kinds it offers to a queue.
 * RecordingQueue takes the crawler's place: the collector asks ShouldFetch with a level and a
 * kind, and a link that is wanted goes on to OfferUrl. Both calls are kept as text of the form
 * "URL level N kind M", in the order they came. Pages are fed in blocks of a few bytes, so tags
 * and values are cut at awkward places. The last test hands one RepeatedLinks from page to page to
 * see which links are left out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kiv/src/Crawler/CleanPage.h"
#include "Kiv/src/Crawler/LinkCollector.h"
#include "ScanTestSupport.h"

namespace {

constexpr Win::FixedException kOfferFailed{u"offer failed"};

// Records every question and offer; refuses what it is told to refuse.
class RecordingQueue final : public LinkQueue {
public:
    // Mutable because ShouldFetch is const in the interface and still has to note the question.
    mutable std::vector<std::string> questions;
    std::vector<std::string> offers;
    ObjectKind refusedKind = 0;  // ShouldFetch says no for kinds with these bits
    bool failOffers = false;

    bool ShouldFetch(std::uint32_t level, ObjectKind kind) const override {
        // A question carries no URL, so its entry starts with a blank, as in " level 5 kind 12".
        questions.push_back(Describe("", level, kind));
        return (kind & refusedKind) == 0;
    }
    void OfferUrl(std::string_view url, std::uint32_t level, ObjectKind kind,
                  Win::ErrorHolder& err) override {
        // Recorded before the error is raised, so a failed offer is still seen by the test.
        offers.push_back(Describe(url, level, kind));
        if (failOffers)
            Win::RaiseFixedError(err, kOfferFailed);
    }

    static std::string Describe(std::string_view url, std::uint32_t level, ObjectKind kind) {
        return std::string(url) + " level " + std::to_string(level) + " kind " + std::to_string(kind);
    }
};

const char kPageUrl[] = "http://news.site.test/dir/page.html";
// The host news.site.test belongs to the site because it ends in this key; other.test does not.
const char kSiteKey[] = "site.test";

// The defaults describe a page of the site at level 1, so its links within the site are offered at
// level 2.
std::vector<std::string> Offers(std::string_view page, std::uint32_t level = 1, ObjectKind kind = 3) {
    RecordingQueue queue;
    LinkCollector collector(queue, kSiteKey, kPageUrl, level, kind);
    test::FeedInBlocks(collector, page, 7);
    return queue.offers;
}

TEST(LinkCollector, OffersAbsoluteHttpLinksWithTheirLevelAndKind) {
    // Kinds are sums of bits. A link off the site adds 32 and starts at level 0, so a page of kind
    // 3 becomes 35 and a picture of kind 12 becomes 44. Fragments are cut off, a blank in a URL
    // becomes %20, and &amp; is decoded. A base applies from its place onwards; an empty one
    // leaves relative links nothing to resolve against, so only the absolute link after it is
    // offered.
    const struct {
        const char* page;
        std::vector<std::string> offers;
    } cases[] = {
        {"<a href=\"a.html\">A</a>", {"http://news.site.test/dir/a.html level 2 kind 3"}},
        {"<a href='../up.php?x=1#f'>u</a>", {"http://news.site.test/up.php?x=1 level 2 kind 1"}},
        {"<img src=\"/i/p.gif\">", {"http://news.site.test/i/p.gif level 2 kind 12"}},
        {"<td background=bg.jpg>", {"http://news.site.test/dir/bg.jpg level 2 kind 12"}},
        {"<body background=plain>", {"http://news.site.test/dir/plain level 2 kind 12"}},
        {"<a href=HTTPS://Img.Site.Test/Z.ZIP>z</a>", {"HTTPS://Img.Site.Test/Z.ZIP level 2 kind 16"}},
        {"<a href=\"http://other.test/x.html\">o</a>", {"http://other.test/x.html level 0 kind 35"}},
        {"<img src=http://other.test/p.jpg>", {"http://other.test/p.jpg level 0 kind 44"}},
        {"<a href=\"a b&amp;c.html\">e</a>", {"http://news.site.test/dir/a%20b&c.html level 2 kind 3"}},
        {"<a href=\"#top\">t</a><a href=\"\">e</a><a>n</a>", {}},
        {"<a href=\"mailto:x@y\">m</a><a href=\"javascript:go()\">j</a><a href=ftp://h/f>f</a>", {}},
        {"<link href=//cdn.test/s.css>", {"http://cdn.test/s.css level 0 kind 33"}},
        {"<a href=x1.html>1</a><base href=\"http://b.site.test/b/\"><a href=x2.html>2</a>",
         {"http://news.site.test/dir/x1.html level 2 kind 3", "http://b.site.test/b/x2.html level 2 kind 3"}},
        {"<base href=\"\"><a href=x.html>1</a><a href=http://h.site.test/>2</a>",
         {"http://h.site.test/ level 2 kind 0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Offers(c.page), c.offers) << c.page;
}

TEST(LinkCollector, AnOffSitePageKeepsCountingItsOffSiteLevel) {
    const char page[] = "<a href=http://third.test/>t</a><a href=http://news.site.test/>back</a>";
    // The page is off the site already, so its links get level 1, the next one, instead of
    // starting again at 0. The link back to the site also gets level 1 but loses the 32.
    EXPECT_EQ(Offers(page, 0, KIND_TEXT | KIND_HTML | KIND_OFFSITE),
              (std::vector<std::string>{"http://third.test/ level 1 kind 32",
                                        "http://news.site.test/ level 1 kind 0"}));
}

// Style sheets a page links and what its style elements and attributes use
// are inline (kind 8): sheets with kind 128, pictures and fonts as images.
TEST(LinkCollector, OffersStyleSheetsSrcsetCandidatesAndWhatStylesUseAsInline) {
    // A linked sheet is 128 + 8, plus 1 when its name ends in .css: 137, or 136 for "/css2?f=x".
    // Off the site, 32 more makes 169. The word in rel has to match whole, so "stylesheets" is an
    // ordinary link. In srcset a comma inside a URL belongs to it, while one after a descriptor
    // separates. An href is offered after the style attribute that follows it, and a rel behind
    // the href still decides the kind.
    const struct {
        const char* page;
        std::vector<std::string> offers;
    } cases[] = {
        {"<link rel=stylesheet href=s.css>", {"http://news.site.test/dir/s.css level 2 kind 137"}},
        {"<link href=/css2?f=x rel='Alternate StyleSheet'>",
         {"http://news.site.test/css2?f=x level 2 kind 136"}},
        {"<link rel=canonical href=c.html><link rel=stylesheets href=n.css>",
         {"http://news.site.test/dir/c.html level 2 kind 3",
          "http://news.site.test/dir/n.css level 2 kind 1"}},
        {"<link rel=stylesheet href=//cdn.test/s.css>", {"http://cdn.test/s.css level 0 kind 169"}},
        {"<link rel=stylesheet href='cut.css'", {"http://news.site.test/dir/cut.css level 2 kind 137"}},
        {"<img src=a.gif srcset=\"b.png 2x, /c,d.png 480w,e.png\">",
         {"http://news.site.test/dir/a.gif level 2 kind 12",
          "http://news.site.test/dir/b.png level 2 kind 12", "http://news.site.test/c,d.png level 2 kind 12",
          "http://news.site.test/dir/e.png level 2 kind 12"}},
        {"<picture><source srcset='w.png 1x' media=x><source src=v.mp4></picture><p srcset=no.png>",
         {"http://news.site.test/dir/w.png level 2 kind 12",
          "http://news.site.test/dir/v.mp4 level 2 kind 0"}},
        {"<style>@import 'i.css'; b{background:url(\"bg.jpg\")} @font-face{src:url(f.woff2)}</style>",
         {"http://news.site.test/dir/i.css level 2 kind 137",
          "http://news.site.test/dir/bg.jpg level 2 kind 12",
          "http://news.site.test/dir/f.woff2 level 2 kind 12"}},
        {"<base href=http://b.site.test/><div style=\"background:url(&quot;p.png&quot;)\">",
         {"http://b.site.test/p.png level 2 kind 12"}},
        {"<a href=a.html style='background:url(s.png)' rel=nofollow>a</a>",
         {"http://news.site.test/dir/s.png level 2 kind 12",
          "http://news.site.test/dir/a.html level 2 kind 3"}},
        {"<style>x{filter:url(#f)} y{b:url(data:image/png,AAA)}</style>", {}},
        {"<a href=\" https://h.site.test/x \">x</a><img src='\t/y.gif\n'>",
         {"https://h.site.test/x level 2 kind 0", "http://news.site.test/y.gif level 2 kind 12"}},
        {"<a href=\" #top\">t</a><a href=\"  \">e</a>", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Offers(c.page), c.offers) << c.page;
}

TEST(LinkCollector, OffersOnlyWhatTheCrawlerWantsAndIgnoresFailedOffers) {
    RecordingQueue queue;
    // One common bit is enough for a refusal, so this turns away pictures of kind 12 and lets kind
    // 3 pass.
    queue.refusedKind = KIND_IMAGE;
    queue.failOffers = true;
    LinkCollector collector(queue, kSiteKey, kPageUrl, 4, 3);
    test::FeedInBlocks(collector, "<img src=a.gif><a href=b.html>b</a><a href=c.html>c</a>", 3);
    // The picture was asked about but is missing from the offers below. The offer of b.html
    // failed, and c.html was still asked about and offered.
    EXPECT_EQ(queue.questions,
              (std::vector<std::string>{" level 5 kind 12", " level 5 kind 3", " level 5 kind 3"}));
    EXPECT_EQ(queue.offers, (std::vector<std::string>{"http://news.site.test/dir/b.html level 5 kind 3",
                                                      "http://news.site.test/dir/c.html level 5 kind 3"}));
}

TEST(LinkCollector, LinksInsideACleanedScriptAreNotSeen) {
    std::string page = "<p><script type=x>d.write('<a href=\"s.html\">s</a>')</script><a href=t.html>t</a>";
    std::string expected = page;
    // Adding 9, the length of "</script>", sets end just past the closing tag.
    std::size_t end = page.find("</script>") + 9;
    // Replaces the script, which starts at offset 3 behind "<p>", with as many blanks, so the
    // expected page keeps its length.
    expected.replace(3, end - 3, end - 3, ' ');
    // Makes room for the spare byte that CleanPage sets to zero. The length passed to it leaves
    // this byte out, and the comparison then expects the zero there.
    page.push_back('?');
    CleanPage(page.data(), page.size() - 1);
    EXPECT_EQ(page, expected + '\0');
    EXPECT_EQ(Offers(expected), std::vector<std::string>{"http://news.site.test/dir/t.html level 2 kind 3"});
}

}  // namespace

// Pages scanned one after another with one RepeatedLinks, each one's offers
// taken by the queue before the next: a page leaves out only what an earlier
// page offered and what resolves to the same URL again (a link from the root
// or an absolute one, from a base of the same scheme and host).
TEST(LinkCollector, LeavesOutWhatEarlierPagesOfferedAndResolvesTheSame) {
    // One link of each sort: from the root, relative to the folder, absolute, and a picture from
    // the root.
    const char links[] =
        "<a href=\"/nav/a.html\">a</a><a href=rel.html>r</a><a href=http://other.test/o.html>o</a>"
        "<img src=/i/p.gif>";
    // The second page leaves out /nav/a.html and the absolute link. Its last link names the same
    // URL but is written with a leading blank, and so it is offered again: links are compared as
    // written. The third page differs in scheme and the fourth in the host of its base, so both
    // offer all their links, the absolute one included.
    const struct {
        const char* pageUrl;
        std::string page;
        ObjectKind refusedKind;
        std::vector<std::string> offers;
    } pages[] = {
        {"http://news.site.test/dir/page.html", links, KIND_IMAGE,
         {"http://news.site.test/nav/a.html level 2 kind 3", "http://news.site.test/dir/rel.html level 2 kind 3",
          "http://other.test/o.html level 0 kind 35"}},
        // the relative link is another URL here; the picture was not wanted before
        {"http://news.site.test/other/p2.html", links + std::string("<a href=\" /nav/a.html\">b</a>"), 0,
         {"http://news.site.test/other/rel.html level 2 kind 3", "http://news.site.test/i/p.gif level 2 kind 12",
          "http://news.site.test/nav/a.html level 2 kind 3"}},
        {"https://news.site.test/", links, 0,
         {"https://news.site.test/nav/a.html level 2 kind 3", "https://news.site.test/rel.html level 2 kind 3",
          "http://other.test/o.html level 0 kind 35", "https://news.site.test/i/p.gif level 2 kind 12"}},
        {"http://news.site.test/dir/page.html", std::string("<base href=http://b.site.test/>") + links, 0,
         {"http://b.site.test/nav/a.html level 2 kind 3", "http://b.site.test/rel.html level 2 kind 3",
          "http://other.test/o.html level 0 kind 35", "http://b.site.test/i/p.gif level 2 kind 12"}},
    };
    // Declared outside the loop because it carries the memory from page to page, and it has to
    // outlive the collectors that hold its address.
    RepeatedLinks repeated;
    for (const auto& p : pages) {
        // A new queue for each page, so that its offers are this page's alone and the kinds it
        // refuses can differ.
        RecordingQueue queue;
        queue.refusedKind = p.refusedKind;
        LinkCollector collector(queue, kSiteKey, p.pageUrl, 1, 3, &repeated);
        test::FeedInBlocks(collector, p.page, 5);
        EXPECT_EQ(queue.offers, p.offers) << p.pageUrl;
    }
}
