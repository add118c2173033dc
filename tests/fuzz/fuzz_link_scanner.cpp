// The link scanner and collector in any blocks: the reports must not depend
// on how the page is cut.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Kiv/src/Crawler/LinkCollector.h"
#include "Kiv/src/Crawler/LinkScanner.h"

namespace {

class ReportList final : public LinkScanner {
public:
    std::vector<std::string> reports;

private:
    void OnAttribute(TagId tag, AttributeId attribute, const std::string& value,
                     const std::string& text) override {
        reports.push_back(std::to_string(int(tag)) + " " + std::to_string(int(attribute)) + " " + value +
                          "|" + text);
    }
};

class AnyQueue final : public LinkQueue {
public:
    std::vector<std::string> urls;
    bool ShouldFetch(std::uint32_t level, ObjectKind) const override { return level < 3; }
    void OfferUrl(std::string_view url, std::uint32_t, ObjectKind, Win::ErrorHolder&) override {
        urls.emplace_back(url);
    }
};

std::vector<std::string> Offers(std::string_view page, std::size_t blockSize) {
    AnyQueue queue;
    LinkCollector collector(queue, "site.test", "http://news.site.test/dir/page.html", 1, 3);
    fuzz::FeedInBlocks(collector, page, blockSize);
    return queue.urls;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view page(reinterpret_cast<const char*>(data), size);
    std::size_t blockSize = fuzz::TakeBlockSize(page);
    ReportList whole, pieces;
    fuzz::FeedInBlocks(whole, page, page.size() + 1);
    fuzz::FeedInBlocks(pieces, page, blockSize);
    fuzz::Check(whole.reports == pieces.reports, "link reports depend on the block size");
    fuzz::Check(Offers(page, page.size() + 1) == Offers(page, blockSize), "offers depend on the block size");
    return 0;
}
