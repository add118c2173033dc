#include "Shared/src/Store/PageCompression.h"

#include <zlib.h>

#include <climits>
#include <cstdint>
#include <optional>

#include "Shared/src/Store/StoreErrors.h"

namespace {
// Deflate turns at most 1032 bytes into one byte of output.
constexpr std::uint64_t kLargestRatio = 1032;

// A deflate stream at the default level kept by each thread that
// compresses, reset for every page: the same bytes as compress makes,
// without allocating and freeing its few hundred kilobytes of state per page.
class Deflater {
public:
    Deflater() { _ready = deflateInit(&_stream, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Deflater() {
        if (_ready)
            deflateEnd(&_stream);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The compressed length, or nothing when the page does not fit in out.
    std::optional<std::size_t> Compress(const void* page, std::uint32_t length, unsigned char* out,
                                        std::size_t capacity) {
        if (!_ready || capacity > UINT32_MAX || deflateReset(&_stream) != Z_OK)
            return std::nullopt;
        _stream.next_in = static_cast<Bytef*>(const_cast<void*>(page));
        _stream.avail_in = length;
        _stream.next_out = out;
        _stream.avail_out = static_cast<uInt>(capacity);
        if (deflate(&_stream, Z_FINISH) != Z_STREAM_END)
            return std::nullopt;
        return static_cast<std::size_t>(_stream.total_out);
    }

private:
    z_stream _stream{};
    bool _ready = false;
};

}  // namespace

std::size_t CompressPage(const void* page, std::uint32_t length, unsigned char* out, std::size_t capacity,
                         Win::ErrorHolder& err) {
    thread_local Deflater deflater;
    std::optional<std::size_t> compressed = deflater.Compress(page, length, out, capacity);
    if (!compressed) {
        Win::RaiseFixedError(err, kCompressFailed);
        return 0;
    }
    return *compressed;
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
