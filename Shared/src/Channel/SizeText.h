#pragma once
// The size text of channel and cache sizes: the byte count with two
// decimals and " B", " kB", " MB" or " GB" (512 -> "512.00 B",
// 1536 -> "1.50 kB", 5000000 -> "4.77 MB").

#include <cstdint>
#include <string>

std::u16string SizeText(std::uint32_t bytes);
