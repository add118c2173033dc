/*
 * Turns a bitmap into one bit per pixel, row by row from the top, and answers point queries from
 * those bits alone.
 */
#include "starter/HitMask.h"

#include "WinLib2/Window/Bitmap.h"

namespace starter {

HitMask::HitMask(const Win::DdBitmap& bitmap) : _width(bitmap.Width()), _height(bitmap.Height()) {
    _black.reserve(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x)
            _black.push_back(bitmap.PixelAt({x, y}) == Win::Colour{});
    }
}

void HitMask::Load(int resource, Win::ErrorHolder& err) {
    Win::DdBitmap bitmap;
    bitmap.Load(resource, err);
    if (err)
        return;
    *this = HitMask(bitmap);
}

bool HitMask::IsBlackAt(Win::Point p) const {
    if (p.x < 0 || p.y < 0 || p.x >= _width || p.y >= _height)
        return false;
    // The index follows the constructor's fill order: in a mask 10 wide, point (3, 2) is entry 2 *
    // 10 + 3 = 23.
    return _black[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(_width) +
                  static_cast<std::size_t>(p.x)];
}

}  // namespace starter
