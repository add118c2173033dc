#pragma once
// The pictures of the index page, compiled into the handler as GIF87a
// bytes (handler/GifResources.cpp is made by resources/make_gifs.py).
// Constant data; thread-safe.

#include <cstddef>

inline constexpr int kBottomGif = 102;
inline constexpr int kTopActivateGif = 103;
inline constexpr int kTopSyncGif = 104;

struct GifResource {
    const unsigned char* bytes;  // null when the resource is missing
    std::size_t size;            // 0 when the resource is missing
};

// The picture of resource number; {null, 0} for a number without one.
GifResource FindGifResource(int number);
