/*
 * Builds a whole synthetic site in a map from path to object, either as a plain tree of pages or
 * as link-heavy wiki pages. The constructor picks the shape and generates everything up front;
 * afterwards the map is only read, through Find and the totals. Page sizes, filler words and image
 * bytes come from a small generator seeded with the object's number, so an object's content does
 * not depend on the order in which objects are made.
 */
#include "BenchSite.h"

#include <cstdint>

namespace bench {
namespace {

const char* const kWords[] = {"river",   "lark",    "valley", "morning", "paper", "signal",
                              "harbour", "lantern", "meadow", "orbit",   "quiet", "thunder",
                              "willow",  "ember",   "north",  "cedar"};

// A linear congruential step modulo 2^32 that advances the caller's seed in place. The low bits of
// such a generator repeat after short cycles, so the lowest eight are dropped before callers take
// a remainder.
std::uint32_t Next(std::uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}

std::string PagePath(int number) {
    return number == 0 ? "/" : "/p/" + std::to_string(number) + ".html";
}

std::string Page(int number, int pages, int images) {
    std::string html = "<html><head><title>Page " + std::to_string(number) +
                       "</title></head><body>\n<h1>Page " + std::to_string(number) + "</h1>\n";
    if (number < images)
        html += "<img src=\"/img/" + std::to_string(number) + ".gif\" alt=\"picture\">\n";
    html += "<ul>\n";
    // The second condition cuts the last pages' lists short, so no link leads to a page that does
    // not exist.
    for (int child = 10 * number + 1; child <= 10 * number + 10 && child < pages; ++child)
        html += "<li><a href=\"" + PagePath(child) + "\">page " + std::to_string(child) + "</a></li>\n";
    // Integer division inverts the child numbering: pages 11 to 20 all give 1. Page 0 has no
    // parent and is left out.
    if (number > 0)
        html += "<li><a href=\"" + PagePath((number - 1) / 10) + "\">up</a></li>\n";
    html += "</ul>\n";
    // The multiplication wraps in unsigned arithmetic, spreading neighbouring page numbers over
    // the seed range.
    std::uint32_t seed = static_cast<std::uint32_t>(number) * 2654435761u;
    // The target is 8192 bytes plus 0 to 32767. For page 0 the seed is 0, the first draw is 12345
    // >> 8 = 48, and the target is 8240.
    std::size_t size = 8 * 1024 + Next(seed) % (32 * 1024);
    // The target is approximate: the loop stops within 40 bytes of it, and a last paragraph of
    // twelve words can pass it.
    while (html.size() + 40 < size) {
        html += "<p>";
        for (int word = 0; word < 12; ++word) {
            html += kWords[Next(seed) % 16];
            html += ' ';
        }
        html += "</p>\n";
    }
    return html + "</body></html>\n";
}

// Only the six-byte signature is GIF; the rest is pseudo-random bytes, zeros included, so the
// string's size and not a terminator marks the end.
std::string Image(int number) {
    std::uint32_t seed = static_cast<std::uint32_t>(number) * 40503u + 7;
    std::string gif = "GIF87a";
    std::size_t size = 2 * 1024 + Next(seed) % (10 * 1024);
    while (gif.size() < size)
        gif += static_cast<char>(Next(seed) & 0xFF);
    return gif;
}

std::string WikiPath(int number) {
    return number == 0 ? "/" : "/wiki/" + std::to_string(number) + ".html";
}

std::string WikiImagePath(int number) {
    return "/w/img/" + std::to_string(number) + ".gif";
}

// With at least this many pages the shared block takes about 24 KB, which counts toward each wiki
// page's target size and leaves the rest to the paragraphs.
constexpr int kNavigationLinks = 300;

// The block every wiki page shares: links to the first pages, written as
// a wiki writes them (relative, with titles and classes).
std::string WikiNavigation(int pages) {
    std::string html = "<div id=\"navigation\" class=\"portal\">\n<ul>\n";
    for (int number = 0; number < kNavigationLinks && number < pages; ++number) {
        std::string path = WikiPath(number);
        html += "<li class=\"nav-item\"><a href=\"" + path + "\" title=\"Page " + std::to_string(number) +
                "\">Page " + std::to_string(number) + "</a></li>\n";
    }
    return html + "</ul>\n</div>\n";
}

std::string WikiPage(int number, int pages, int images, const std::string& navigation) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"UTF-8\"><title>Page " +
                       std::to_string(number) + " - Wiki</title></head><body>\n" + navigation +
                       "<div id=\"content\">\n<h1>Page " + std::to_string(number) + "</h1>\n";
    // The check also guards the remainders below against division by zero.
    if (images > 0) {
        html += "<img src=\"" + WikiImagePath(number % images) + "\" alt=\"figure\" width=\"200\">\n";
        // The second picture is usually another one: with 100 images, page 5 shows numbers 5 and
        // 38. With a single image both are number 0.
        html += "<img src=\"" + WikiImagePath((number * 7 + 3) % images) + "\" alt=\"figure\">\n";
    }
    html += "<ul class=\"children\">\n";
    for (int child = 10 * number + 1; child <= 10 * number + 10 && child < pages; ++child)
        html += "<li><a href=\"" + WikiPath(child) + "\">Page " + std::to_string(child) + "</a></li>\n";
    html += "</ul>\n";
    std::uint32_t seed = static_cast<std::uint32_t>(number) * 2654435761u + 11;
    std::size_t size = 32 * 1024 + Next(seed) % (16 * 1024);
    while (html.size() + 40 < size) {
        html += "<p>";
        for (int word = 0; word < 12; ++word) {
            html += kWords[Next(seed) % 16];
            html += ' ';
        }
        // The draw covers all page numbers, so a page may link to itself or repeat a link. pages
        // is at least 1 here, since MakeWiki calls this only for numbers below it.
        int related = static_cast<int>(Next(seed) % static_cast<std::uint32_t>(pages));
        html += "<a href=\"" + WikiPath(related) + "\">see " + std::to_string(related) + "</a></p>\n";
    }
    return html + "</div></body></html>\n";
}

}  // namespace

BenchSite::BenchSite(int pages, int images, SiteShape shape) {
    if (shape == SiteShape::eWiki)
        MakeWiki(pages, images);
    else
        MakeTree(pages, images);
}

void BenchSite::MakeWiki(int pages, int images) {
    // The block is the same for all pages, so it is built once and passed by reference.
    std::string navigation = WikiNavigation(pages);
    for (int number = 0; number < pages; ++number)
        _objects[WikiPath(number)] = SiteObject{"text/html", WikiPage(number, pages, images, navigation)};
    for (int number = 0; number < images; ++number)
        _objects[WikiImagePath(number)] = SiteObject{"image/gif", Image(number)};
}

void BenchSite::MakeTree(int pages, int images) {
    for (int number = 0; number < pages; ++number)
        _objects[PagePath(number)] = SiteObject{"text/html", Page(number, pages, images)};
    for (int number = 0; number < images; ++number)
        _objects["/img/" + std::to_string(number) + ".gif"] = SiteObject{"image/gif", Image(number)};
}

// The match is exact, so a path with a query finds nothing. The pointer stays valid as long as the
// site, because the map is not changed after construction.
const SiteObject* BenchSite::Find(const std::string& path) const {
    auto found = _objects.find(path);
    return found == _objects.end() ? nullptr : &found->second;
}

// Counts bodies only, without paths, content types or HTTP heads.
std::size_t BenchSite::TotalBytes() const {
    std::size_t total = 0;
    for (const auto& [path, object] : _objects)
        total += object.body.size();
    return total;
}

}  // namespace bench
