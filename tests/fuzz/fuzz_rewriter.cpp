// The served-page rewriter in any blocks: the output must not depend on how
// the page is cut, and every piece but the last is longer than 1024 bytes.
#include <string>

#include "FuzzSupport.h"
#include "Shared/src/Links/ServedPageRewriter.h"

namespace {

class Pieces final : public ByteSink {
public:
    std::string text;
    std::size_t last = 0;
    void Write(const char* bytes, std::size_t length) override {
        fuzz::Check(text.empty() || last > 1024, "a short piece before the last");
        text.append(bytes, length);
        last = length;
    }
    void Finish() override {}
};

std::string Serve(std::string_view page, std::size_t blockSize) {
    Pieces sink;
    ServedPageRewriter rewriter(sink, 0x2A, "news.site.test/index.html");
    for (std::size_t at = 0; at < page.size(); at += blockSize)
        rewriter.Feed(page.substr(at, blockSize));
    rewriter.Finish();
    return sink.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view page(reinterpret_cast<const char*>(data), size);
    std::size_t blockSize = fuzz::TakeBlockSize(page);
    fuzz::Check(Serve(page, page.size() + 1) == Serve(page, blockSize), "output depends on the block size");
    return 0;
}
