// CleanPage only ever turns bytes into spaces, within the page and its
// spare byte.
#include <cstring>
#include <memory>

#include "FuzzSupport.h"
#include "Kiv/src/Crawler/CleanPage.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    auto page = std::make_unique<char[]>(size + 1);
    std::memcpy(page.get(), data, size);
    CleanPage(page.get(), size);
    fuzz::Check(page[size] == '\0', "no terminating zero");
    for (std::size_t i = 0; i < size; ++i)
        fuzz::Check(page[i] == static_cast<char>(data[i]) || page[i] == ' ', "a byte became something else");
    return 0;
}
