// Style sheets and srcset values of any bytes: the references found lie
// inside the input, in order, and say what their bytes say; a style
// element gives the same offers whatever blocks the page comes in.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Kiv/src/Crawler/LinkCollector.h"
#include "Kiv/src/Crawler/StyleSheetLinks.h"
#include "Shared/src/Links/SrcsetCandidates.h"
#include "Shared/src/Links/StyleReferences.h"

namespace {

class AnyQueue final : public LinkQueue {
public:
    std::vector<std::string> urls;
    bool ShouldFetch(std::uint32_t, ObjectKind) const override { return true; }
    void OfferUrl(std::string_view url, std::uint32_t, ObjectKind, Win::ErrorHolder&) override {
        urls.emplace_back(url);
    }
};

bool IsSrcsetSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

void CheckReferences(std::string_view sheet) {
    std::size_t end = 0;
    for (const StyleReference& found : FindStyleReferences(sheet)) {
        fuzz::Check(found.offset >= end && found.offset <= sheet.size() &&
                        found.length <= sheet.size() - found.offset,
                    "a reference lies outside the sheet or before the one found earlier");
        fuzz::Check(!found.value.empty(), "an empty reference");
        std::string_view raw = sheet.substr(found.offset, found.length);
        if (raw.find('\\') == raw.npos)
            fuzz::Check(raw == found.value, "a reference without escapes differs from its bytes");
        end = found.offset + found.length;
    }
}

void CheckSrcset(std::string_view value) {
    std::size_t end = 0;
    for (const SrcsetCandidate& candidate : SplitSrcset(value)) {
        fuzz::Check(candidate.offset >= end && candidate.length > 0 && candidate.offset <= value.size() &&
                        candidate.length <= value.size() - candidate.offset,
                    "a candidate lies outside the value, overlaps another or is empty");
        std::string_view url = value.substr(candidate.offset, candidate.length);
        for (char c : url)
            fuzz::Check(!IsSrcsetSpace(c), "a candidate holds a blank");
        fuzz::Check(url.front() != ',' && url.back() != ',', "a candidate begins or ends with a comma");
        end = candidate.offset + candidate.length;
    }
}

std::vector<std::string> StyleElementOffers(std::string_view page, std::size_t blockSize) {
    AnyQueue queue;
    LinkCollector collector(queue, "site.test", "http://news.site.test/dir/page.html", 1, 3);
    fuzz::FeedInBlocks(collector, page, blockSize);
    return queue.urls;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t blockSize = fuzz::TakeBlockSize(input);
    CheckReferences(input);
    CheckSrcset(input);

    AnyQueue queue;
    LinkOffer offer(queue, "site.test", 1, KIND_STYLE | KIND_INLINE);
    OfferStyleSheetLinks(input, "http://news.site.test/css/a.css", offer, LinkLevel::eSame);

    std::string page = "<style>" + std::string(input) + "</style><img srcset=\"" + std::string(input) + "\">";
    fuzz::Check(StyleElementOffers(page, page.size() + 1) == StyleElementOffers(page, blockSize),
                "style element offers depend on the block size");
    return 0;
}
