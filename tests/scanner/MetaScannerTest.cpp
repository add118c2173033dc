/*
 * Checks which name and http-equiv pairs a MetaScanner keeps from a page, and how ParseRefresh
 * splits the content of a refresh into a delay and a target. Pages are fed to the end and finished
 * before Lookup() asks for a pair. One test feeds the scanner only through a LinkCollector that it
 * is chained to, with a queue that records the URLs offered.
 */
#include <gtest/gtest.h>

#include "Kiv/src/Crawler/LinkCollector.h"
#include "Kiv/src/Crawler/MetaScanner.h"
#include "Kiv/src/Crawler/Refresh.h"
#include "ScanTestSupport.h"

namespace {

// Turns a missing pair into "(none)", so that it differs from a pair whose content is empty.
std::string Lookup(const MetaScanner& scanner, std::string_view key, PairKind kind) {
    const std::string* content = scanner.Find(key, kind);
    return content ? *content : "(none)";
}

// Keys are found in any letter case, and the first of two pairs with the same name wins. The two
// kinds are kept apart: a pair recorded by name is not found as an http-equiv. Only "</head"
// followed by ">" or white space ends the recording, so the pairs after "</header>" and "</head->"
// still count.
TEST(MetaScanner, RecordsNameAndHttpEquivPairsUntilTheHeadEnds) {
    const struct {
        const char* page;
        const char* key;
        PairKind kind;
        const char* content;
    } cases[] = {
        {"<html><head><meta http-equiv=\"Refresh\" content=\"5; URL=next.html\"></head>", "refresh",
         PairKind::eHttpEquiv, "5; URL=next.html"},
        {"<META HTTP-EQUIV=refresh CONTENT=3;url=x.html>", "REFRESH", PairKind::eHttpEquiv, "3;url=x.html"},
        {"<meta content='c' name='Description'>", "description", PairKind::eName, "c"},
        {"<meta name=refresh content=c>", "refresh", PairKind::eHttpEquiv, "(none)"},
        {"<meta name=a>", "a", PairKind::eName, "(none)"},
        {"<meta name= content=c>", "content=c", PairKind::eName, "(none)"},
        {"<body name=a content=b>", "a", PairKind::eName, "b"},
        {"<meta name=a content=one><meta name=a content=two>", "a", PairKind::eName, "one"},
        {"<meta name=\"x>y\" content=c>", "x", PairKind::eName, "(none)"},
        {"<head></head><meta http-equiv=refresh content=0;url=late.html>", "refresh", PairKind::eHttpEquiv,
         "(none)"},
        {"</head ><meta name=a content=b>", "a", PairKind::eName, "(none)"},
        {"</header><meta name=a content=b>", "a", PairKind::eName, "b"},
        {"<headx></head-><meta name=a content=b>", "a", PairKind::eName, "b"},
        {"<meta namex=a name=b content=c>", "b", PairKind::eName, "c"},
        {"<meta name =a content= b>", "a", PairKind::eName, "b"},
        {"<meta na me=a content=b>", "me", PairKind::eName, "(none)"},
        {"<meta http-equiv=a name=b content=c>", "ab", PairKind::eName, "c"},
        {"<meta name=a content=\"b\" x=\"y>", "a", PairKind::eName, "b"},
        {"<meta name=a content=\"unterminated", "a", PairKind::eName, "(none)"},
    };
    for (const auto& c : cases) {
        std::string page = c.page;
        for (std::size_t size = 1; size <= page.size(); ++size) {
            // A new scanner for each size, since pairs kept from one run would hide a failure in
            // the next.
            MetaScanner scanner;
            test::FeedInBlocks(scanner, page, size);
            EXPECT_EQ(Lookup(scanner, c.key, c.kind), c.content) << page << " in blocks of " << size;
        }
    }
}

TEST(MetaScanner, RunsInAChainAfterTheLinkCollector) {
    struct NoQueue final : LinkQueue {
        bool ShouldFetch(std::uint32_t, ObjectKind) const override { return true; }
        void OfferUrl(std::string_view url, std::uint32_t, ObjectKind, Win::ErrorHolder&) override {
            // Joined without a separator, so a URL offered twice would also fail the comparison.
            urls += url;
        }
        std::string urls;
    } queue;
    LinkCollector collector(queue, "site.test", "http://site.test/", 0, 3);
    MetaScanner meta;
    // Only the collector is fed below, so whatever the meta scanner finds has come through the
    // chain.
    collector.Chain(&meta);
    collector.Feed("<meta http-equiv=refresh content='0;url=n.html'><a href=n.html>n</a>");
    collector.Finish();
    EXPECT_EQ(queue.urls, "http://site.test/n.html");
    EXPECT_EQ(Lookup(meta, "refresh", PairKind::eHttpEquiv), "0;url=n.html");
}

TEST(MetaScanner, BinaryAndEndlessInputNeverStopsIt) {
    MetaScanner scanner;
    const char binary[] = "<meta name=\"\0\xff\" content='\x80'>";
    // The length is passed because the name holds a zero byte, at which a plain C string would
    // end.
    scanner.Feed(binary, sizeof binary - 1);
    // The quote is never closed, so even after a megabyte and Finish() there must be no pair for
    // "x".
    scanner.Feed("<meta name=x content='");
    scanner.Feed(std::string(1 << 20, 'y'));
    scanner.Finish();
    EXPECT_EQ(Lookup(scanner, std::string("\0\xff", 2), PairKind::eName), "\x80");
    EXPECT_EQ(Lookup(scanner, "x", PairKind::eName), "(none)");
}

// With a url key the target keeps its own equals signs, as in "page.php?a=b". Without one,
// "0;target=a=b" gives only "b". White space is skipped after "url=" but kept after a bare "=", so
// " 4;=\t x" gives "\t x".
TEST(ParseRefresh, TakesTheTextAfterTheUrlKeyOrElseAfterTheLastEqualsSign) {
    const struct {
        const char* content;
        // Zero when the content does not begin with a number. A number too large keeps its low 32
        // bits: 99999999999 - 23 * 4294967296 = 1215752191.
        std::int32_t delay;
        const char* target;
    } cases[] = {
        {"5; URL=next.html", 5, "next.html"},
        {"0;url=page.php?a=b", 0, "page.php?a=b"},
        {"0; URL = list?x=1&y=2", 0, "list?x=1&y=2"},
        {"0;target=a=b", 0, "b"},
        {"10", 0, ""},
        {"7 url=x", 0, "x"},
        {"5;url=", 5, ""},
        {"5;url=   ", 5, ""},
        {"3, url=  x y", 3, "x y"},
        {"url=x", 0, "x"},
        {"", 0, ""},
        {" 4;=\t x", 4, "\t x"},
        {"99999999999;url=x", 1215752191, "x"},
    };
    for (const auto& c : cases) {
        Refresh refresh = ParseRefresh(c.content);
        EXPECT_EQ(refresh.delay, c.delay) << c.content;
        EXPECT_EQ(refresh.target, c.target) << c.content;
    }
}

}  // namespace
