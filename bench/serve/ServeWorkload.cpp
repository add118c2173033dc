/*
 * Builds a link-heavy page and a block of noise and stores both in a new channel, committing only
 * when both went in. MakeServeStore passes the generators' bytes to the writer under the header's
 * URLs; the page's URL is also the channel's own. A failed step skips those after it and turns the
 * result into 0.
 */
#include "ServeWorkload.h"

#include <cstdio>

#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "WinLib2/Text.h"

namespace bench {
namespace {

bool Failed(const Win::ErrorHolder& err, const char* what) {
    if (err)
        std::fprintf(stderr, "%s: %s\n", what, Win::ToNarrow(err.Text()).c_str());
    return static_cast<bool>(err);
}

}  // namespace

std::string MakePage() {
    // Each entry is a snprintf format that gets one int, so it must hold exactly one %d. Relative
    // forms resolve against the base element: story2.html lies in /news/.
    static const char* const kLinks[] = {
        "<a href=\"http://bench.site.test/news/item%d.html\">item</a> ",
        "<img src=\"/img/thumb%d.gif\" alt=\"thumb\"> ",
        "<a href=\"story%d.html\">a relative story</a> ",
        "<a href=\"https://other.site.test/x/%d\">elsewhere</a> ",
        "<a href=\"#part%d\">part</a> ",
    };
    std::string page =
        "<html><head><title>Bench</title><base href=\"http://bench.site.test/news/\"></head><body>\n"
        "<img src=\"/img/photo.jpg\" alt=\"photo\">\n";
    // i picks the form and numbers the link, so none repeats: item0, thumb1, story2, and item5 in
    // the next round. The page reaches at least 53,216 bytes before its closing tags.
    for (int i = 0; page.size() < kPageSize - 32; ++i) {
        char piece[160];
        std::snprintf(piece, sizeof piece, kLinks[i % 5], i);
        page += piece;
        if (i % 5 == 4)
            page += "<p>Text of the page, a paragraph of words between the links, long enough to read.</p>\n";
    }
    page += "</body></html>\n";
    return page;
}

std::string MakeImage() {
    std::string image(kObjectSize, '\0');
    std::uint32_t state = 12345;
    for (char& byte : image) {
        state = state * 1103515245u + 12345u;
        // The top byte is taken because the low bits of a generator modulo 2^32 repeat soonest,
        // the lowest byte after 256 steps.
        byte = static_cast<char>(state >> 24);
    }
    return image;
}

std::uint32_t MakeServeStore() {
    KivDb db;
    if (Failed(db.ConstructionError(), "store"))
        return 0;
    ChannelInfo info;
    info.SetName(u"Bench");
    info.SetUrl(Win::ToWide(kPageUrl));
    Win::ErrorHolder err;
    ChannelId id = db.CreateChannel(info, err);
    if (Failed(err, "channel"))
        return 0;
    KivDbClient writer(db, id);
    if (Failed(writer.ConstructionError(), "writer"))
        return 0;
    std::string page = MakePage();
    std::string image = MakeImage();
    writer.StorePage(kPageUrl, "", page.data(), static_cast<std::uint32_t>(page.size()), err);
    if (!err)
        writer.StoreObject(kImageUrl, "", "image/jpeg", image.data(),
                           static_cast<std::uint32_t>(image.size()), err);
    if (!err)
        writer.Commit(err);
    return Failed(err, "store objects") ? 0 : id;
}

}  // namespace bench
