// The bytes of the data file a crawl of a fixed site leaves, kept as a
// digest: work on the crawl's speed (where and when links are scanned,
// looked up and stored) must not change what is stored nor its order,
// nor may fetching several objects at once from a site that answers them
// in another order than they were asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CrawlFixture.h"
#include "TestSite.h"

namespace {

constexpr int kPages = 300;
constexpr int kPictures = 120;
constexpr int kNavigationLinks = 40;

std::uint32_t Next(std::uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}

std::string PagePath(int number) {
    return number == 0 ? "/" : "/wiki/" + std::to_string(number) + ".html";
}

// Every page shares one navigation block; some of its links name the same
// object in other spellings (letter case, a fragment, relative paths).
std::string Navigation() {
    std::string html = "<div class=\"nav\">\n";
    for (int number = 0; number < kNavigationLinks; ++number)
        html += "<a href=\"" + PagePath(number) + "\">nav " + std::to_string(number) + "</a>\n";
    html += "<a href=\"/WIKI/3.HTML\">shouting</a>\n<a href=\"/wiki/5.html#top\">top</a>\n";
    html += "<a href=\"/moved.html\">moved</a>\n<a href=\"/refresh.html\">refresh</a>\n";
    html += "<a href=\"/missing.html\">missing</a>\n<img src=\"/pics/logo.png\" alt=\"logo\">\n</div>\n";
    return html;
}

std::string Page(int number) {
    std::uint32_t seed = static_cast<std::uint32_t>(number) * 2654435761u + 1;
    std::string html = "<html><head><title>Page " + std::to_string(number) + "</title></head><body>\n";
    html += Navigation();
    for (int i = 0; i < 2; ++i)
        html += "<img src=\"/pics/" + std::to_string((number * 7 + i * 3) % kPictures) + ".gif\">\n";
    for (int child = 3 * number + 1; child <= 3 * number + 3 && child < kPages; ++child)
        html += "<p><a href=\"" + std::to_string(child) + ".html\">child</a></p>\n";
    html += "<p><a href=\"../wiki/" + std::to_string(Next(seed) % kPages) + ".html\">somewhere</a></p>\n";
    std::size_t size = 2000 + Next(seed) % 6000;
    while (html.size() < size)
        html += "<p>words " + std::to_string(Next(seed)) + " and more words</p>\n";
    return html + "</body></html>\n";
}

std::string Picture(int number) {
    std::uint32_t seed = static_cast<std::uint32_t>(number) * 40503u + 7;
    std::string gif = "GIF87a";
    std::size_t size = 300 + Next(seed) % 3000;
    while (gif.size() < size)
        gif += static_cast<char>(Next(seed) & 0xFF);
    return gif;
}

test::Reply Dated(test::Reply reply) {
    reply.headers.emplace_back("Date", "Thu, 24 Dec 2026 03:00:00 GMT");
    return reply;
}

void ServeFixedSite(test::TestSite& site) {
    for (int number = 0; number < kPages; ++number)
        site.Set(PagePath(number), Dated(test::Page(Page(number))));
    for (int number = 0; number < kPictures; ++number)
        site.Set("/pics/" + std::to_string(number) + ".gif", Dated(test::Object("image/gif", Picture(number))));
    site.Set("/pics/logo.png", test::Object("image/png", "\x89PNG logo bytes"));
    site.Set("/moved.html", test::Redirect(301, "/wiki/250.html"));
    site.Set("/refresh.html",
             test::Page("<html><head><meta http-equiv=\"refresh\" content=\"0; url=/wiki/260.html\"></head>"
                        "<body>on</body></html>"));
    site.Set("/wiki/100.html", Dated(test::Page("<html><head><base href=\"/based/\"></head><body>" + Navigation() +
                                                "<a href=\"inner.html\">inner</a></body></html>")));
    site.Set("/based/inner.html", test::Page("<html><body><img src=\"../pics/1.gif\"></body></html>"));
}

std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string FileBytes(const std::u16string& path) {
    std::ifstream file(Win::ToNarrow(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The digest of the channel's data file, with the site's port put in the
// same place every run (stored names carry it).
std::string DigestOf(KivDb& db, ChannelId id, int sitePort) {
    std::string bytes = FileBytes(test::CurrentDataFile(db, id));
    std::string port = std::to_string(sitePort);
    for (std::size_t at = bytes.find("127.0.0.1:" + port); at != std::string::npos;
         at = bytes.find("127.0.0.1:" + port, at))
        bytes.replace(at, 10 + port.size(), "127.0.0.1:PORT");
    return Hex(Fnv1a(bytes));
}

constexpr const char* kFixedSiteDigest = "ca48cae479a7564f";

class CrawlDigest : public test::CrawlTest, public ::testing::WithParamInterface<StoreMode> {
protected:
    CrawlDigest() { _mode = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(StoreModes, CrawlDigest,
                         ::testing::Values(StoreMode::eOnCrawlThread, StoreMode::eWriterThread,
                                           StoreMode::eCompressorPool));

TEST_P(CrawlDigest, TheDataFileOfTheFixedSiteKeepsItsBytes) {
    test::TestSite site;
    ServeFixedSite(site);
    std::string start = site.Url("/");
    ChannelId id = NewChannel(start);
    CrawlSettings settings = Settings(start);
    settings.maxLevel = 9;
    ASSERT_EQ(Crawl(id, settings), "");

    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored.names.size(), 423u);
    EXPECT_EQ(stored[test::NameOf(site.Url("/moved.html"))].status, 301);
    EXPECT_FALSE(stored.Has(test::NameOf(site.Url("/WIKI/3.HTML"))));

    EXPECT_EQ(DigestOf(*_db, id, site.Port()), kFixedSiteDigest);
}

class CrawlDigestConnections : public test::CrawlTest, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    CrawlDigestConnections() { _mode = StoreMode::eCompressorPool; }
};

INSTANTIATE_TEST_SUITE_P(Connections, CrawlDigestConnections, ::testing::Values(1u, 2u, 4u, 16u));

std::vector<std::string> Sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Answers come in another order than the requests; the file and the set
// of requests stay those of the crawl that asks one object at a time, and
// never more requests than the connections are answered at once.
TEST_P(CrawlDigestConnections, TheDataFileAndTheRequestsAreThoseOfOneConnection) {
    std::uint32_t connections = GetParam();
    test::TestSite site;
    ServeFixedSite(site);
    site.DelayEach(std::chrono::milliseconds(6));
    std::string start = site.Url("/");
    CrawlSettings settings = Settings(start);
    settings.maxLevel = 9;

    ChannelId alone = NewChannel(start, u"one at a time");
    ASSERT_EQ(Crawl(alone, settings), "");
    std::vector<std::string> requestsAlone = Sorted(site.Requests());
    ASSERT_EQ(site.MostAtOnce(), 1);

    ChannelId id = NewChannel(start);
    settings.connections = connections;
    ASSERT_EQ(Crawl(id, settings), "");
    std::vector<std::string> all = site.Requests();
    EXPECT_EQ(Sorted(std::vector<std::string>(all.begin() + requestsAlone.size(), all.end())), requestsAlone);
    EXPECT_EQ(DigestOf(*_db, id, site.Port()), kFixedSiteDigest);
    EXPECT_LE(site.MostAtOnce(), static_cast<int>(connections));
    if (connections > 1) {
        EXPECT_GT(site.MostAtOnce(), 1);
    }
}

}  // namespace
