/*
 * Checks the rewriting of links in pages and style sheets, with a mapper that stands in for the
 * export's own. The rewriter finds a link, resolves it against the name of the page or sheet, asks
 * the mapper and puts the answer in its place. The mapper's record shows which links were asked
 * for and in what order, and its settings choose the answer or make one link fail. A failure must
 * reach the caller with the text unchanged.
 */
#include "Kiv/src/Export/RewriteLinks.h"

#include <gtest/gtest.h>

#include <vector>

#include "WinLib2/Text.h"

namespace {

constexpr Win::FixedException kMapperFailed{u"mapper failed"};

// Maps every link to "[LINK]" and keeps what it was asked.
class RecordingMapper final : public LinkMapper {
public:
    // The link is recorded before the failure check, so a failing one is in the record too. With
    // no replacement set, the answer is the link in brackets, which shows in the rewritten page
    // exactly what was asked.
    std::string MapLink(std::string_view link, Win::ErrorHolder& err) override {
        asked.emplace_back(link);
        if (failOn == link) {
            Win::RaiseFixedError(err, kMapperFailed);
            return std::string();
        }
        return replacement.empty() ? "[" + std::string(link) + "]" : replacement;
    }
    std::vector<std::string> asked;
    // Left empty, it matches no link that has any text, so the mapper does not fail.
    std::string failOn;
    std::string replacement;
};

// Takes the page by value and returns the rewritten copy, for cases that must succeed. A test that
// expects an error calls RewriteLinks itself.
std::string Rewrite(std::string page, RecordingMapper& mapper, std::string_view pageUrl = "h/a/p.html") {
    Win::ErrorHolder err;
    RewriteLinks(page, pageUrl, mapper, err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    return page;
}

TEST(RewriteLinks, ReplacesQuotedAndUnquotedValues) {
    // The mapper is asked without the fragment, which is put back behind its answer:
    // "../up.html#s" on h/a/p.html asks for "h/up.html" and gives "[h/up.html]#s". Entities are
    // decoded before asking, so "&amp;" arrives as "&".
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
        // Blanks around a value go before it is resolved, as browsers drop them.
        {"<a href=\" \n http://h/x.html\t\">", "<a href=\"[h/x.html]\">"},
        {"<a href='  #top '>", "<a href='  #top '>"},
        // srcset candidates, style attributes and style elements hold links too.
        {"<img srcset='a.png 1x, http://o/b.png 2x' src=c.png>",
         "<img srcset='[h/a/a.png] 1x, [o/b.png] 2x' src=[h/a/c.png]>"},
        {"<source srcset=\"w.jpg 480w,x,y.jpg\">", "<source srcset=\"[h/a/w.jpg] 480w,[h/a/x,y.jpg]\">"},
        {"<p style=\"background: url(&quot;/p.png&quot;) url(&#39;q.png&#39;)\">",
         "<p style=\"background: url(&quot;[h/p.png]&quot;) url(&#39;[h/a/q.png]&#39;)\">"},
        {"<p style='background: url(/p.png)'>", "<p style='background: url([h/p.png])'>"},
        {"<style media=all>@import 'i.css'; a { b: url( /x.gif ) } /* url(no.gif) */</STYLE>",
         "<style media=all>@import '[h/a/i.css]'; a { b: url( [h/x.gif] ) } /* url(no.gif) */</STYLE>"},
        {"<style>a[href=x.html] { b: url(y.gif) }</style><a href=z.html>",
         "<style>a[href=x.html] { b: url([h/a/y.gif]) }</style><a href=[h/a/z.html]>"},
        {"<style>unclosed url(y.gif)", "<style>unclosed url(y.gif)"},
        // An empty style element right after a value ended the rewriting never.
        {"Ssrcset=<style></style>a>", "Ssrcset=[h/a/<style]></style>a>"},
        {"<style></style><a href=z.html>", "<style></style><a href=[h/a/z.html]>"},
    };
    for (const auto& [page, rewritten] : cases) {
        RecordingMapper mapper;
        EXPECT_EQ(Rewrite(page, mapper), rewritten) << page;
    }
}

TEST(RewriteLinks, ValuesThatStayAreNeverAskedFor) {
    RecordingMapper mapper;
    // The last value is unquoted and runs to the end of the page, so it does not count as a value
    // and is not asked for either.
    Rewrite(R"(<a href="mailto:x@h"><a href="#t"><a href=z.html)", mapper);
    EXPECT_TRUE(mapper.asked.empty());
}

TEST(RewriteLinks, ReplacementsAreNotSearchedAgain) {
    RecordingMapper mapper;
    // The replacement itself looks like an attribute with a link. If the scan went on inside the
    // inserted text, y.gif would be asked for as well; the record holds just the page's two links.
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
    // The removed tag's own href is not asked for, and links resolve against the page's name, not
    // against the base.
    EXPECT_EQ(mapper.asked, (std::vector<std::string>{"h/a/b.html"}));
}

TEST(RewriteLinks, BaseTagOutsideHeadOrUnclosedStays) {
    // In turn: after the head, before it, a tag whose first ">" is the one that ends "</head>",
    // and a head that is never closed.
    const char* pages[] = {
        R"(<head></head><base href=x/>)",
        R"(<base href="x/"><head></head>)",
        R"(<head><base href="x/" </head>>)",
        R"(<head><base href="x/">)",
    };
    for (const char* page : pages) {
        RecordingMapper mapper;
        // A base tag that stays has its href mapped like other links. Answering with the value it
        // already has keeps the page equal to the original.
        mapper.replacement = "x/";
        EXPECT_EQ(Rewrite(page, mapper), page);
    }
}

TEST(RewriteLinks, MapperFailureLeavesThePageAndHandsTheErrorUp) {
    RecordingMapper mapper;
    // The second link fails, when the base tag and the first link already call for changes. The
    // page must still come back as it was, so a caller never gets a half rewritten one.
    mapper.failOn = "h/a/c.html";
    std::string page = R"(<head><base href="x"></head><a href="b.html"><a href="c.html">)";
    std::string original = page;
    Win::ErrorHolder err;
    RewriteLinks(page, "h/a/p.html", mapper, err);
    EXPECT_TRUE(err.Holds(kMapperFailed));
    EXPECT_EQ(page, original);
}

}  // namespace

namespace {

TEST(RewriteStyleSheetLinks, ReferencesResolveAgainstTheSheet) {
    RecordingMapper mapper;
    std::string sheet =
        "@import url(\"b.css\");\n@import 'http://o/c.css';\n/* url(no.png) */\n"
        "body { background: url(../pics/p.png#x) } .q { content: \"url(no.png)\" }\n"
        "@font-face { src: url(/f.woff2) }";
    Win::ErrorHolder err;
    RewriteStyleSheetLinks(sheet, "h/css/main.css", mapper, err);
    EXPECT_FALSE(err);
    EXPECT_EQ(sheet,
              "@import url(\"[h/css/b.css]\");\n@import '[o/c.css]';\n/* url(no.png) */\n"
              "body { background: url([h/pics/p.png]#x) } .q { content: \"url(no.png)\" }\n"
              "@font-face { src: url([h/f.woff2]) }");

    // The same rule as for pages: a failure on the first reference leaves the whole sheet as it
    // was.
    mapper.failOn = "h/css/b.css";
    std::string failing = "@import 'b.css'; a { b: url(c.png) }";
    RewriteStyleSheetLinks(failing, "h/css/main.css", mapper, err);
    EXPECT_TRUE(err.Holds(kMapperFailed));
    EXPECT_EQ(failing, "@import 'b.css'; a { b: url(c.png) }");
}

}  // namespace
