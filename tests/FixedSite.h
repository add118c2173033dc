#pragma once
// A fixed site for tests that keep a digest of what the store gives out: a
// few dozen pages whose links come in every form the page scanners and the
// export meet (quoted and not, letter case, entities, base tags, scripts,
// comments, fragments, dot segments, values cut off by the page's end),
// pictures and redirects. Made the same way on every run, so that the
// served pages and the exported files can be compared with a digest kept
// in the test.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace test {

struct FixedObject {
    enum class Kind { ePage, eObject, eRedirect };
    Kind kind;
    std::string url;
    std::string type;   // eObject only
    std::string bytes;  // page or object bytes, or the redirect's target
};

inline constexpr const char* kFixedSiteStart = "http://site.test/index.html";

// Pages 0 to 29 ("index.html" is page 0), pictures 0 to 9, two redirects.
inline std::vector<FixedObject> FixedSite() {
    constexpr int kPages = 30;
    constexpr int kPictures = 10;
    static const char* const kLinkForms[] = {
        "<a href=\"http://site.test/p%d.html\">absolute</a>\n",
        "<A HREF='/p%d.html'>root</A>\n",
        "<a class=x href=p%d.html>unquoted</a>\n",
        "<a href = \"sub/../p%d.html#top\">dots</a>\n",
        "<a\thref=\"./p%d.html?x=1&amp;y=2\">entity</a>\n",
        "<img src=\"img/pic%d.gif\" alt='picture'>\n",
        "<IMG SRC=/img/pic%d.gif>\n",
        "<a href=\"HTTP://SITE.TEST/P%d.HTML\">upper</a>\n",
        "<a href=\"https://other.test/%d\">elsewhere</a>\n",
        "<a data-href=\"p%d.html\" title=\"a > b\">not a link</a>\n",
        "<abbr href=\"p%d.html\">not a tag of links</abbr>\n",
        "<a href=\"#part%d\">fragment</a>\n",
        "<table background=\"img/pic%d.gif\"><tr><td>cell</td></tr></table>\n",
        "<a href=\"p%d.html\\x\">backslash</a>\n",
        "<a href=\"mailto:someone%d@site.test\">mail</a>\n",
        "<script>var s = '<a href=\"p%d.html\">'; if (a < b) {}</script>\n",
        "<!-- <a href=\"p%d.html\"> in a comment -->\n",
        "<a href=\"missing%d.html\">missing</a>\n",
        "<frame src=\"old.html?%d\">\n",
        "<a href=\"p%d.html\" onclick='x=\"<\"'>quoted markup</a>\n",
    };
    constexpr int kForms = sizeof kLinkForms / sizeof kLinkForms[0];
    std::vector<FixedObject> site;
    for (int page = 0; page < kPages; ++page) {
        std::string text = "<html><head><title>Page " + std::to_string(page) + "</title>";
        if (page % 4 == 1)
            text += "<base href=\"http://site.test/sub/\">";
        text += "</head>\n<body bgcolor=white>\n";
        for (int k = 0; k < 3 * kForms; ++k) {
            char piece[200];
            int target = (page * 7 + k * 3) % kPages;
            std::snprintf(piece, sizeof piece, kLinkForms[(page + k) % kForms], target % kPictures == k % 2 ? target % kPictures : target);
            text += piece;
            if (k % 5 == 0)
                text += "<p>Words between the links, " + std::string(40 + page, 'w') + ".</p>\n";
        }
        if (page == kPages - 1)
            text += "<a href=\"p1.html";  // the page ends inside a value
        else
            text += "</body></html>\n";
        std::string url = page == 0 ? kFixedSiteStart : "http://site.test/p" + std::to_string(page) + ".html";
        site.push_back({FixedObject::Kind::ePage, url, "", text});
    }
    for (int picture = 0; picture < kPictures; ++picture) {
        std::string gif = "GIF89a";
        for (int i = 0; i < 300 + 97 * picture; ++i)
            gif += static_cast<char>((i * 31 + picture) & 0xFF);
        site.push_back({FixedObject::Kind::eObject, "http://site.test/img/pic" + std::to_string(picture) + ".gif",
                        "image/gif", gif});
    }
    site.push_back({FixedObject::Kind::eRedirect, "http://site.test/old.html", "", "http://site.test/p3.html"});
    site.push_back({FixedObject::Kind::eRedirect, "http://site.test/sub/p2.html", "", "http://site.test/p2.html"});
    return site;
}

// FNV-1a over the bytes, 64 bits.
class Digest {
public:
    void Add(std::string_view bytes) {
        for (char c : bytes) {
            _value ^= static_cast<unsigned char>(c);
            _value *= 1099511628211ull;
        }
        _value ^= 0xFF;  // ends each piece, so that pieces cannot shift into each other
        _value *= 1099511628211ull;
    }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(_value));
        return text;
    }

private:
    std::uint64_t _value = 14695981039346656037ull;
};

}  // namespace test
