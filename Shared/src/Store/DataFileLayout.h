#pragma once
// The layout of a channel's data file, all numbers little-endian:
//   0      magic 4B 44 01 01
//   4      object records, one after another
//   P1     offsets vector: N longs, the record of name k at entry k - 1
//   P2     name table: long S, S bytes of pool, long N, N longs of pool offsets
//   end-12 long P1, end-8 long P2, end-4 "DTOK"
// A record is a short status, then for 200 the date text, the content type
// (narrow strings), the data size, the stored size (longs) and the stored
// bytes; for 301 the target's name (narrow string).

#include <cstdint>
#include <string_view>

namespace DataFile {

inline constexpr char kMagic[4] = {0x4B, 0x44, 0x01, 0x01};
inline constexpr char kTrailerMark[4] = {'D', 'T', 'O', 'K'};
inline constexpr std::uint32_t kMagicSize = 4;
// P1, P2 and the mark.
inline constexpr std::uint32_t kTrailerSize = 12;
// Magic, an empty name table and the trailer.
inline constexpr std::uint32_t kEmptySize = kMagicSize + 8 + kTrailerSize;
// Offset of a name whose record was never completed.
inline constexpr std::uint32_t kNoRecord = 0xFFFFFFFF;

inline constexpr std::uint16_t kStatusStored = 200;
inline constexpr std::uint16_t kStatusRedirect = 301;
// Objects of exactly this type (letter case counts) are stored compressed.
inline constexpr std::string_view kPageType = "text/html";

// Every position of a data file stays below 2^31, so that each is reachable
// with the signed 32-bit move from the file's beginning.
inline constexpr std::uint32_t kMaxSize = 0x7FFFFFFF;

// Bytes a narrow string takes: its count and its bytes with the zero.
inline constexpr std::uint64_t NarrowStringSize(std::string_view text) {
    return 4 + text.size() + 1;
}

}  // namespace DataFile
