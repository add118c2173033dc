#include "Shared/src/Store/PageCompression.h"

#include <zlib.h>

#include "Shared/src/Store/StoreErrors.h"

namespace {
// Deflate turns at most 1032 bytes into one byte of output.
constexpr std::uint64_t kLargestRatio = 1032;
}  // namespace

std::size_t CompressPage(const void* page, std::uint32_t length, unsigned char* out, std::size_t capacity,
                         Win::ErrorHolder& err) {
    uLongf outLength = static_cast<uLongf>(capacity);
    if (compress(out, &outLength, static_cast<const Bytef*>(page), length) != Z_OK) {
        Win::RaiseFixedError(err, kCompressFailed);
        return 0;
    }
    return outLength;
}

void UncompressPage(const std::string& stored, std::uint32_t dataSize, std::string& page,
                    Win::ErrorHolder& err) {
    page.clear();
    if (dataSize > kLargestRatio * stored.size()) {
        Win::RaiseFixedError(err, kUncompressFailed);
        return;
    }
    page.resize(dataSize);
    // zlib wants a non-null output buffer even for an empty page.
    Bytef empty = 0;
    Bytef* out = dataSize > 0 ? reinterpret_cast<Bytef*>(page.data()) : &empty;
    uLongf outLength = dataSize;
    int result = uncompress(out, &outLength, reinterpret_cast<const Bytef*>(stored.data()), stored.size());
    if (result != Z_OK || outLength != dataSize) {
        page.clear();
        Win::RaiseFixedError(err, kUncompressFailed);
    }
}
