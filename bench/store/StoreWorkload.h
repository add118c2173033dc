/*
 * Builds all pages and images in memory on first use and hands out the same Workload afterwards.
 * TheWorkload passes one Random through every MakePage and then every MakeImage call, so the
 * content depends on the order of the draws. Both generators return strings of a fixed size, from
 * which InputBytes computes the total.
 */
#pragma once
// The store benchmark's input: HTML pages that compress as real pages do
// (markup, repeated phrases, varied words and numbers) and images that do
// not compress at all. Made once, deterministically.

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kPages = 10000;
inline constexpr std::size_t kPageSize = 20 * 1024;
// One image for every five pages: the benchmark stores image i / 5 after page i when i % 5 is 4,
// so page 9,999 takes image 1,999. Raising kPages alone would index past the images.
inline constexpr int kImages = 2000;
inline constexpr std::size_t kImageSize = 30 * 1024;

class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}
    // The state wraps modulo 2^64. The result is its top 31 bits, as the low ones repeat soonest.
    std::uint32_t Next() {
        _state = _state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(_state >> 33);
    }

private:
    std::uint64_t _state;
};

inline std::string MakePage(int number, Random& random) {
    static const char* const kWords[] = {
        "channel", "offline",  "reader", "synchronize", "store", "page",    "object", "handheld", "network",
        "folder",  "settings", "image",  "link",        "level", "browser", "index",  "profile",  "schedule"};
    std::string page =
        "<!DOCTYPE html>\n<html><head><title>Page " + std::to_string(number) +
        "</title><link rel=\"stylesheet\" href=\"/style.css\"></head>\n<body><div id=\"main\">\n";
    while (page.size() < kPageSize - 64) {
        page += "<p class=\"text\">";
        for (int w = 0; w < 12; ++w) {
            page += kWords[random.Next() % (sizeof kWords / sizeof *kWords)];
            // A number follows the fifth and the tenth word (w = 4 and 9).
            page += w % 5 == 4 ? " " + std::to_string(random.Next() % 100000) + " " : " ";
        }
        page += "<a href=\"/articles/" + std::to_string(random.Next() % 50000) + ".html\">more</a></p>\n";
    }
    page += "</div></body></html>\n";
    // Pads with spaces or cuts to exactly 20,480 bytes, since the last paragraph can overshoot the
    // loop's limit.
    page.resize(kPageSize, ' ');
    return page;
}

inline std::string MakeImage(Random& random) {
    std::string image(kImageSize, '\0');
    for (char& c : image)
        c = static_cast<char>(random.Next());
    return image;
}

struct Workload {
    std::vector<std::string> pages;
    std::vector<std::string> images;
    // 204,800,000 + 61,440,000 = 266,240,000 bytes, which holds only while every entry has its
    // fixed size.
    std::int64_t InputBytes() const {
        return static_cast<std::int64_t>(pages.size() * kPageSize + images.size() * kImageSize);
    }
};

inline const Workload& TheWorkload() {
    static const Workload workload = [] {
        Workload w;
        Random random(42);
        // An extra draw in MakePage would change all later pages and all images.
        for (int i = 0; i < kPages; ++i)
            w.pages.push_back(MakePage(i, random));
        for (int i = 0; i < kImages; ++i)
            w.images.push_back(MakeImage(random));
        return w;
    }();
    return workload;
}

inline std::string PageUrl(int i) {
    return "http://bench.example/articles/" + std::to_string(i) + ".html";
}
inline std::string ImageUrl(int i) {
    return "http://bench.example/images/" + std::to_string(i) + ".jpg";
}

}  // namespace bench
