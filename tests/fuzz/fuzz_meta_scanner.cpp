// The meta scanner in any blocks, and the refresh parser on what it finds.
#include "FuzzSupport.h"
#include "Kiv/src/Crawler/MetaScanner.h"
#include "Kiv/src/Crawler/Refresh.h"

namespace {

std::string RefreshOf(std::string_view page, std::size_t blockSize) {
    MetaScanner scanner;
    fuzz::FeedInBlocks(scanner, page, blockSize);
    const std::string* content = scanner.Find("refresh", PairKind::eHttpEquiv);
    const std::string* name = scanner.Find("description", PairKind::eName);
    return (content ? "+" + *content : "-") + (name ? "+" + *name : "-");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view page(reinterpret_cast<const char*>(data), size);
    std::size_t blockSize = fuzz::TakeBlockSize(page);
    std::string whole = RefreshOf(page, page.size() + 1);
    fuzz::Check(whole == RefreshOf(page, blockSize), "meta pairs depend on the block size");
    Refresh refresh = ParseRefresh(page);
    fuzz::Check(refresh.target.size() <= page.size(), "refresh target longer than its content");
    return 0;
}
