/*
 * Builds each response of the demo site from the shape and the request path alone, with no stored
 * state, so equal requests get equal bytes. Answer tries the fixed paths first, then reads a
 * number out of page and image paths and hands it to Page or Image. Page writes links and image
 * addresses in the same forms that Answer parses, so a change to one form must be made in both.
 */
#include "tools/demosite/DemoSite.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace demosite {
namespace {

// A 1x1 GIF87a picture; images are this picture followed by filler bytes
// after its trailer, which readers of the format ignore.
constexpr unsigned char kTinyGif[] = {'G',  'I',  'F',  '8',  '7',  'a',  1, 0, 1, 0,
                                      0x80, 0,    0,                       // screen, global table of 2
                                      0x20, 0x20, 0x9D, 0xFF, 0xFF, 0xFF,  // colours
                                      ',',  0,    0,    0,    0,    1,    0, 1, 0, 0,  // image descriptor
                                      2,    2,    0x44, 0x01, 0,                       // LZW data
                                      ';'};

const char* const kWords[] = {"river",   "lark",   "valley", "morning", "paper",   "signal", "harbour",
                              "lantern", "meadow", "orbit",  "quiet",   "thunder", "willow", "ember"};

std::string Words(unsigned seed, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps, so the sequence is the same on each run; the index is taken
        // from the bits above the low 16.
        seed = seed * 1103515245u + 12345u;
        text += kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
        text += ' ';
    }
    return text;
}

std::string PageLink(int number) {
    return "/page/" + std::to_string(number) + ".html";
}

std::string Page(const SiteShape& shape, int number) {
    std::string html = "<html><head><title>Demo page " + std::to_string(number) +
                       "</title></head><body><h1>Demo page " + std::to_string(number) + "</h1>\n";
    // With no images the loop is skipped, which also avoids a remainder by zero. Page 3 of the
    // default shape shows images 21 % 20 = 1 and 24 % 20 = 4.
    for (int i = 0; i < shape.imagesPerPage && shape.images > 0; ++i)
        html += "<img src=\"/img/" + std::to_string((number * 7 + i * 3) % shape.images) + ".gif\">\n";
    html += "<ul>\n";
    for (int i = 1; i <= shape.linksPerPage; ++i) {
        // Needs at least one page. By default page 3 links to 13 through 16 and page 29 wraps to
        // 27, 28, 29 and 0; page 0 leads to 1 through 4, so following links reaches the whole
        // site.
        int target = (number * shape.linksPerPage + i) % shape.pages;
        html += "<li><a href=\"" + PageLink(target) + "\">page " + std::to_string(target) + "</a>\n";
    }
    if (number == 0) {
        html += "<li><a href=\"/old-news.html\">old news (moved)</a>\n";
        html += "<li><a href=\"refresh.html\">a page that refreshes</a>\n";
        html += "<li><a href=\"/files/notes.zip\">notes.zip</a>\n";
    }
    html += "</ul>\n<p>";
    // The 20 bytes leave room for the closing tags. Text is added a line at a time, so a page may
    // end somewhat over pageBytes, and a small pageBytes adds no filler. The growing length gives
    // each line another seed.
    while (html.size() + 20 < shape.pageBytes)
        html += Words(static_cast<unsigned>(number * 31 + html.size()), 12) + "\n";
    html += "</p></body></html>\n";
    return html;
}

std::string Image(const SiteShape& shape, int number) {
    std::string gif(reinterpret_cast<const char*>(kTinyGif), sizeof kTinyGif);
    // The picture itself is never cut, so a smaller imageBytes still yields the whole GIF. The
    // number shifts the filler: in image 2, byte 35 is (4585 + 34) & 0xFF = 11.
    for (std::size_t i = gif.size(); i < shape.imageBytes; ++i)
        gif += static_cast<char>((i * 131 + static_cast<std::size_t>(number) * 17) & 0xFF);
    return gif;
}

// The number in "/prefix/N.suffix", or -1.
int NumberIn(std::string_view path, std::string_view prefix, std::string_view suffix, int limit) {
    if (!path.starts_with(prefix) || !path.ends_with(suffix))
        return -1;
    // The prefixes used end in a slash and the suffixes start with a dot, so the two cannot
    // overlap and the length cannot wrap below zero.
    std::string_view digits = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    // Nine digits at most keep the value within int; signs are refused, while leading zeros pass,
    // so "007" is 7.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    int number = std::atoi(std::string(digits).c_str());
    return number < limit ? number : -1;
}

}  // namespace

std::optional<Response> Answer(const SiteShape& shape, const std::string& path) {
    if (path == "/" || path == "/index.html")
        return Response{200, "text/html", Page(shape, 0), ""};
    if (path == "/old-news.html")
        return Response{301, "text/html", "<html><body>Moved</body></html>", "/page/1.html"};
    if (path == "/refresh.html")
        return Response{200, "text/html",
                        "<html><head><meta http-equiv=\"refresh\" content=\"0; url=/page/2.html\"></head>"
                        "<body>Refreshing</body></html>",
                        ""};
    if (path == "/files/notes.zip")
        return Response{200, "application/zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'), ""};
    if (int n = NumberIn(path, "/page/", ".html", shape.pages); n >= 0)
        return Response{200, "text/html", Page(shape, n), ""};
    if (int n = NumberIn(path, "/img/", ".gif", shape.images); n >= 0)
        return Response{200, "image/gif", Image(shape, n), ""};
    return std::nullopt;
}

}  // namespace demosite
