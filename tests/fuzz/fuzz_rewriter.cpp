// The served-page rewriter in any blocks: the output must not depend on how
// the page is cut, and every piece but the last is longer than 1024 bytes.
// The same bytes as a whole page, style elements and all, and as a style
// sheet, served and exported: none may fail, whatever the bytes.
#include <string>

#include "FuzzSupport.h"
#include "Kiv/src/Export/RewriteLinks.h"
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

// Every link leads to one exported file.
class OneFile final : public LinkMapper {
public:
    std::string MapLink(std::string_view, Win::ErrorHolder&) override { return "00000001.htm"; }
};

void Export(std::string_view bytes) {
    OneFile mapper;
    Win::ErrorHolder err;
    std::string page(bytes);
    RewriteLinks(page, "news.site.test/dir/index.html", mapper, err);
    std::string sheet(bytes);
    RewriteStyleSheetLinks(sheet, "news.site.test/css/main.css", mapper, err);
    fuzz::Check(!err, "the export's rewriting failed without a failing mapper");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view page(reinterpret_cast<const char*>(data), size);
    std::size_t blockSize = fuzz::TakeBlockSize(page);
    fuzz::Check(Serve(page, page.size() + 1) == Serve(page, blockSize), "output depends on the block size");
    RewriteServedPage(page, 0x2A, "news.site.test/index.html");
    RewriteServedStyleSheet(page, 0x2A, "news.site.test/css/main.css");
    Export(page);
    return 0;
}
