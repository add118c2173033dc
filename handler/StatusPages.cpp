/*
 * Builds both status pages at compile time by joining literals around the maker's notice, and
 * hands out views of them. Serving a page therefore allocates nothing, which the out-of-memory
 * page depends on.
 */
#include "handler/StatusPages.h"

#include <array>
#include <cstddef>

#include "handler/MakerSettings.h"

namespace {

// The zero-terminated concatenation of string literals, made at compile time.
template <std::size_t... N>
constexpr auto Concat(const char (&... parts)[N]) {
    // Each N counts its literal's closing zero; those are taken off and one is added for the
    // whole. "ab" and "c" give 3 + 2 - 2 + 1 = 4: three characters and a zero.
    std::array<char, (N + ...) - sizeof...(N) + 1> out{};
    std::size_t at = 0;
    // Leaves out each part's closing zero, which would otherwise end up in the middle of the page.
    // The last element of out is never written and keeps its initial zero.
    auto append = [&](const char* part, std::size_t size) {
        for (std::size_t i = 0; i + 1 < size; ++i)
            out[at++] = part[i];
    };
    (append(parts, N), ...);
    return out;
}

template <std::size_t N>
constexpr std::string_view View(const std::array<char, N>& text) {
    // Leaves the closing zero out of the length, so it is not served as data. The view points into
    // text, which must outlive it; both pages are constants with static storage.
    return std::string_view(text.data(), N - 1);
}

constexpr auto kDocumentNotAvailable = Concat(
    "<html><head><meta name=\"HandheldFriendly\" content=\"True\"><title>Document not "
    "available</title></head>"
    "<body><center><font color=\"20209D\"><h1>Larkvale</h1></font></center><hr size=\"1\">"
    "<table border=\"0\" width=\"100%\" ><tr><td align=\"center\"><b>The document isn't available for "
    "off-line "
    "browsing.</b></td></tr></table><hr size=\"1\"><center><font size=\"-1\">",
    kMakerNotice, "</font></center></body></html>");

constexpr auto kOutOfMemory = Concat(
    "<html><head><meta name=\"HandheldFriendly\" content=\"True\"><title>There is not enough memory to "
    "process "
    "the request.</title></head><body><center><font color=\"20209D\"><h1>Larkvale</h1></font></center>"
    "<hr size=\"1\"><table border=\"0\" width=\"100%\" ><tr><td align=\"center\"><b>There is not enough "
    "memory "
    "to process the request.</b></td></tr></table><hr size=\"1\"><center><font size=\"-1\">",
    kMakerNotice, "</font></center></body></html>");

}  // namespace

std::string_view DocumentNotAvailablePage() {
    return View(kDocumentNotAvailable);
}

std::string_view OutOfMemoryPage() {
    return View(kOutOfMemory);
}
