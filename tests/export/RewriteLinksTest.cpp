#include "Kiv/src/Export/RewriteLinks.h"

#include <gtest/gtest.h>

#include <vector>

#include "WinLib2/Text.h"

namespace {

constexpr Win::FixedException kMapperFailed{u"mapper failed"};

// Maps every link to "[LINK]" and keeps what it was asked.
class RecordingMapper final : public LinkMapper {
public:
    std::string MapLink(std::string_view link, Win::ErrorHolder& err) override {
        asked.emplace_back(link);
        if (failOn == link) {
            Win::RaiseFixedError(err, kMapperFailed);
            return std::string();
        }
        return replacement.empty() ? "[" + std::string(link) + "]" : replacement;
    }
    std::vector<std::string> asked;
    std::string failOn;
    std::string replacement;
};

std::string Rewrite(std::string page, RecordingMapper& mapper, std::string_view pageUrl = "h/a/p.html") {
    Win::ErrorHolder err;
    RewriteLinks(page, pageUrl, mapper, err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    return page;
}

TEST(RewriteLinks, ReplacesQuotedAndUnquotedValues) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<a href="b.html">)", R"(<a href="[h/a/b.html]">)"},
        {"<a href='b.html'>", "<a href='[h/a/b.html]'>"},
        {"<img src=i.gif alt=x>", "<img src=[h/a/i.gif] alt=x>"},
        {"<img SRC=i.gif>", "<img SRC=[h/a/i.gif]>"},
        {"<a HREF \n= \t'b.html'>", "<a HREF \n= \t'[h/a/b.html]'>"},
        {R"(<body background="bg.jpg">)", R"(<body background="[h/a/bg.jpg]">)"},
        {R"(<a href="x.html?a=1&amp;b=2">)", R"(<a href="[h/a/x.html?a=1&b=2]">)"},
        {R"(<a href="../up.html#s">)", R"(<a href="[h/up.html]#s">)"},
        {R"(<a href="http://h/a/b.html#s/../t">)", R"(<a href="[h/a/b.html]#s/../t">)"},
        // Values that stay.
        {R"(<a href="mailto:me@h">)", R"(<a href="mailto:me@h">)"},
        {R"(<a href="#top">)", R"(<a href="#top">)"},
        {R"(<a href="ftp://o/f">)", R"(<a href="ftp://o/f">)"},
        // No value: unquoted at the very end, unclosed quote, no "=".
        {"<a href=b.html", "<a href=b.html"},
        {R"(<a href="b.html>)", R"(<a href="b.html>)"},
        {"the src of it, hrefs", "the src of it, hrefs"},
    };
    for (const auto& [page, rewritten] : cases) {
        RecordingMapper mapper;
        EXPECT_EQ(Rewrite(page, mapper), rewritten) << page;
    }
}

TEST(RewriteLinks, ValuesThatStayAreNeverAskedFor) {
    RecordingMapper mapper;
    Rewrite(R"(<a href="mailto:x@h"><a href="#t"><a href=z.html)", mapper);
    EXPECT_TRUE(mapper.asked.empty());
}

TEST(RewriteLinks, ReplacementsAreNotSearchedAgain) {
    RecordingMapper mapper;
    mapper.replacement = "x.html src=y.gif ";
    EXPECT_EQ(Rewrite(R"(<a href="b.html"><img src=c.gif>)", mapper),
              R"(<a href="x.html src=y.gif "><img src=x.html src=y.gif >)");
    EXPECT_EQ(mapper.asked, (std::vector<std::string>{"h/a/b.html", "h/a/c.gif"}));
}

TEST(RewriteLinks, BaseTagInsideHeadIsRemoved) {
    RecordingMapper mapper;
    EXPECT_EQ(
        Rewrite(R"(<HTML><HEAD><BASE href="http://x/"><title>t</title></HEAD><a href="b.html">)", mapper),
        R"(<HTML><HEAD><title>t</title></HEAD><a href="[h/a/b.html]">)");
    EXPECT_EQ(mapper.asked, (std::vector<std::string>{"h/a/b.html"}));
}

TEST(RewriteLinks, BaseTagOutsideHeadOrUnclosedStays) {
    const char* pages[] = {
        R"(<head></head><base href=x/>)",
        R"(<base href="x/"><head></head>)",
        R"(<head><base href="x/" </head>>)",
        R"(<head><base href="x/">)",
    };
    for (const char* page : pages) {
        RecordingMapper mapper;
        mapper.replacement = "x/";
        EXPECT_EQ(Rewrite(page, mapper), page);
    }
}

TEST(RewriteLinks, MapperFailureLeavesThePageAndHandsTheErrorUp) {
    RecordingMapper mapper;
    mapper.failOn = "h/a/c.html";
    std::string page = R"(<head><base href="x"></head><a href="b.html"><a href="c.html">)";
    std::string original = page;
    Win::ErrorHolder err;
    RewriteLinks(page, "h/a/p.html", mapper, err);
    EXPECT_TRUE(err.Holds(kMapperFailed));
    EXPECT_EQ(page, original);
}

}  // namespace
