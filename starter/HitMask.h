#pragma once
// A 1-bit picture that says which pixels belong to a shape: those that are
// black (colour value 0). Owns its pixels; a value.

#include <vector>

#include "Base/Exception.h"
#include "WinLib2/Window/Geometry.h"

namespace Win {
class DdBitmap;
}

namespace starter {

class HitMask {
public:
    HitMask() = default;
    // Takes the black pixels of bitmap.
    explicit HitMask(const Win::DdBitmap& bitmap);

    // Loads bitmap resource; on failure err holds the bitmap's load error
    // and the mask stays as it was.
    void Load(int resource, Win::ErrorHolder& err);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Whether the pixel at p (the mask's own co-ordinates) is black; a point
    // outside the mask is not.
    bool IsBlackAt(Win::Point p) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<bool> _black;
};

}  // namespace starter
