/*
 * Generates a whole site from fixed formulas and writes it through a KivDbClient as one channel.
 * MakeWikiChannel drives the work: it opens the store, creates the channel, opens a writer for it,
 * stores the objects kind by kind, adds a redirect and commits last. One error holder runs through
 * these calls, so the first failure skips the rest, the commit included. The generators draw their
 * variety from Mix and the object's number, so an object has the same bytes on every run.
 */
#include "WikiChannel.h"

#include <cstdio>
#include <string>

#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "WinLib2/Text.h"

namespace bench {
namespace {

constexpr int kNavigationLinks = 320;
constexpr int kOwnLinks = 40;
constexpr std::size_t kPageSize = 40 * 1024;
constexpr std::size_t kPictureSize = 33 * 1024;

// Each step, the xor with a shifted copy and the multiplication by an odd constant modulo 2^32,
// can be undone, so different inputs give different results. Zero maps to zero; callers that feed
// the result back therefore add a constant first, or a seed of 0 would stay 0.
std::uint32_t Mix(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352du;
    value ^= value >> 15;
    value *= 0x846ca68bu;
    return value ^ (value >> 16);
}

std::string PageUrl(int number) {
    return "http://wiki.bench.test/wiki/Page_" + std::to_string(number);
}

// The navigation every page shares: links to the first pages, written as a
// wiki writes them (root-relative, some with fragments and entities).
const std::string& Navigation() {
    // Built on the first call and kept, then appended unchanged to each page.
    static const std::string navigation = [] {
        std::string text = "<div id=\"nav\"><ul>\n";
        for (int k = 0; k < kNavigationLinks; ++k) {
            text += "<li><a href=\"/wiki/Page_" + std::to_string(k) + (k % 9 == 0 ? "#History" : "") +
                    "\" title=\"Page " + std::to_string(k) + "\">Page " + std::to_string(k) + "</a></li>\n";
            // Eight of these appear (k = 0, 40, up to 280). &amp; is markup for a plain &, so the
            // one for k = 0 names the URL that MakeWikiChannel stores as a redirect.
            if (k % 40 == 0)
                text += "<li><a href=\"/w/index.php?title=Special:Random&amp;from=" + std::to_string(k) +
                        "\">random</a></li>\n";
        }
        return text + "</ul></div>\n";
    }();
    return navigation;
}

std::string MakePage(int number) {
    // The modulo keeps both numbers within the stored sheets: page 49 uses sheet49.css and,
    // wrapped around, sheet0.js.
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Page " +
                       std::to_string(number) + "</title>\n<link rel=\"stylesheet\" href=\"/static/sheet" +
                       std::to_string(number % kWikiSheets) + ".css\">\n<script src=\"/static/sheet" +
                       std::to_string((number + 1) % kWikiSheets) + ".js\"></script></head>\n<body>\n";
    page += Navigation();
    page += "<div id=\"content\"><h1>Page " + std::to_string(number) + "</h1>\n";
    for (int k = 0; k < kOwnLinks; ++k) {
        // Each page and k give an input of their own: page 2 with k = 3 gives 83. The largest is
        // 2999 * 40 + 39 = 119,999.
        std::uint32_t pick = Mix(static_cast<std::uint32_t>(number * kOwnLinks + k));
        // Four link forms in turn, ten of each per page. Case 0 opens a paragraph that the default
        // case closes, so kOwnLinks has to stay a multiple of 4.
        switch (k % 4) {
            case 0:
                page += "<p>See <a href=\"Page_" + std::to_string(pick % kWikiPages) + "\">page " +
                        std::to_string(pick % kWikiPages) + "</a> for more.";
                break;
            case 1:
                page += " <img src=\"/images/picture" + std::to_string(pick % kWikiPictures) +
                        ".png\" width=\"220\" alt=\"a picture\">";
                break;
            case 2:
                // The pick is written whole, without a modulo, so no two of these links in the
                // site are the same.
                page += " <a href=\"https://elsewhere.bench.test/ref/" + std::to_string(pick) + "\">source</a>";
                break;
            default:
                page += " <a href=\"http://wiki.bench.test/wiki/Page_" + std::to_string(pick % kWikiPages) +
                        "\">another page</a></p>\n";
                break;
        }
        page += " Words of the article, a sentence about subject " + std::to_string(pick % 977) +
                " that goes on for a while before the next link. ";
    }
    std::uint32_t state = static_cast<std::uint32_t>(number);
    // The last word starts when the page has at most 40,927 bytes and adds at most 12; the closing
    // tags add 21. A page therefore never exceeds 40,960 bytes.
    while (page.size() < kPageSize - 32) {
        state = Mix(state + 1);
        page += (state % 7 == 0) ? "\n<p>" : " ";
        page += "word" + std::to_string(state % 5000);
    }
    return page + "</div></body></html>\n";
}

// Noise that hardly compresses, four bytes per step, low byte first whatever the machine's byte
// order. The same seed gives the same bytes, so a sheet's .css and .js are identical.
std::string MakeBytes(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; i += 4) {
        seed = Mix(seed + 0x9e3779b9u);
        // The second condition cuts the last group short when size is not a multiple of 4.
        for (std::size_t k = 0; k < 4 && i + k < size; ++k)
            bytes[i + k] = static_cast<char>(seed >> (8 * k));
    }
    return bytes;
}

bool Failed(const Win::ErrorHolder& err, const char* what) {
    if (err)
        std::fprintf(stderr, "%s: %s\n", what, Win::ToNarrow(err.Text()).c_str());
    return static_cast<bool>(err);
}

}  // namespace

std::uint32_t MakeWikiChannel(std::uint64_t& bytes) {
    bytes = 0;
    KivDb db;
    if (Failed(db.ConstructionError(), "store"))
        return 0;
    ChannelInfo info;
    info.SetName(u"Wiki");
    info.SetUrl(Win::ToWide(kWikiStart));
    Win::ErrorHolder err;
    ChannelId id = db.CreateChannel(info, err);
    if (Failed(err, "channel"))
        return 0;
    KivDbClient writer(db, id);
    if (Failed(writer.ConstructionError(), "writer"))
        return 0;
    for (int number = 0; number < kWikiPages && !err; ++number) {
        std::string page = MakePage(number);
        // Counted before the store call, so the total only holds when the function returns a
        // nonzero identifier.
        bytes += page.size();
        writer.StorePage(PageUrl(number), "", page.data(), static_cast<std::uint32_t>(page.size()), err);
    }
    for (int number = 0; number < kWikiSheets && !err; ++number) {
        for (const char* kind : {".css", ".js"}) {
            std::string text = MakeBytes(8 * 1024, static_cast<std::uint32_t>(number));
            bytes += text.size();
            writer.StoreObject("http://wiki.bench.test/static/sheet" + std::to_string(number) + kind, "",
                               kind[1] == 'c' ? "text/css" : "text/javascript", text.data(),
                               static_cast<std::uint32_t>(text.size()), err);
            // The outer loop tests err only after both kinds; without this the script would still
            // be stored after a failed style sheet.
            if (err)
                break;
        }
    }
    for (int number = 0; number < kWikiPictures && !err; ++number) {
        std::string picture = MakeBytes(kPictureSize, static_cast<std::uint32_t>(1000 + number));
        bytes += picture.size();
        writer.StoreObject("http://wiki.bench.test/images/picture" + std::to_string(number) + ".png", "",
                           "image/png", picture.data(), static_cast<std::uint32_t>(picture.size()), err);
    }
    // The URL has a plain &, as the navigation link reads once decoded. The redirect adds nothing
    // to bytes.
    if (!err)
        writer.StoreRedirect("http://wiki.bench.test/w/index.php?title=Special:Random&from=0",
                             "http://wiki.bench.test/wiki/Page_7", err);
    if (!err)
        writer.Commit(err);
    return Failed(err, "store objects") ? 0 : id;
}

}  // namespace bench
