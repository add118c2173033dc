#pragma once
// Pictures from the program's resources and bitmaps in memory. A resource
// is named by its number, as the programs' resource scripts number them:
// bitmap N is ":/kiv/bitmap/N.png", icon N is ":/kiv/icon/N.png" among the
// program's compiled-in resources. Each object owns its picture; a failed
// Load or CreateCompatible leaves the picture before it as it was.
// User-interface thread only.

#include <string>

#include "Base/Exception.h"
#include "WinLib2/Window/Geometry.h"

namespace Win {

inline constexpr FixedException kDisplayBitmapLoadFailed{u"DisplayBitmapRep::Load: failed to load a bitmap from a resource"};
inline constexpr FixedException kDisplayBitmapNoMemory{u"DisplayBitmap: out of memory"};
inline constexpr FixedException kDdBitmapLoadFailed{u"DdBitmap::Load: failed to load a bitmap from a resource"};
inline constexpr FixedException kDdBitmapCreateFailed{u"DdBitmap::CreateCompatible: failed to create a bitmap"};
inline constexpr FixedException kIconLoadFailed{u"Icon::Load: failed to load an icon from a resource"};

class Canvas;
class BitmapRep;  // the window system's picture

// A bitmap from the resources, drawn as it is.
class DisplayBitmap {
public:
    DisplayBitmap() = default;
    ~DisplayBitmap();
    DisplayBitmap(const DisplayBitmap&) = delete;
    DisplayBitmap& operator=(const DisplayBitmap&) = delete;

    void Load(int resource, ErrorHolder& err);
    bool IsLoaded() const { return _rep != nullptr; }
    int Width() const;
    int Height() const;
    // Draws the whole picture with its top-left corner at origin.
    void Draw(Canvas& canvas, Point origin, ErrorHolder& err) const;

private:
    BitmapRep* _rep = nullptr;
};

// A bitmap for drawing on (through a MemCanvas) and copying from.
class DdBitmap {
public:
    DdBitmap() = default;
    ~DdBitmap();
    DdBitmap(const DdBitmap&) = delete;
    DdBitmap& operator=(const DdBitmap&) = delete;

    void Load(int resource, ErrorHolder& err);
    void CreateCompatible(Canvas& canvas, int width, int height, ErrorHolder& err);
    // Drops the picture; the object may be loaded or created again.
    void Release();
    bool Exists() const { return _rep != nullptr; }
    int Width() const;
    int Height() const;
    BitmapRep* Rep() const { return _rep; }

    // The colour of one pixel, for tests and screenshots.
    Colour PixelAt(Point p) const;
    // Sets one pixel, for pictures computed pixel by pixel; a point outside
    // the picture changes nothing.
    void SetPixelAt(Point p, Colour colour);
    // Writes the picture as a PNG file; no when it could not.
    bool SavePng(const std::string& path) const;

private:
    BitmapRep* _rep = nullptr;
};

// An icon of a given size from the resources, with its transparency.
class Icon {
public:
    Icon() = default;
    ~Icon();
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;

    void Load(int resource, int width, int height, ErrorHolder& err);
    bool IsLoaded() const { return _rep != nullptr; }
    BitmapRep* Rep() const { return _rep; }

private:
    BitmapRep* _rep = nullptr;
};

// A list of pictures of one size with their masks; owns its pictures.
class ImageList {
public:
    ImageList() = default;
    ~ImageList();
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    // Room for initial pictures, growing by grow.
    void Create(int width, int height, int initial, int grow);
    // Appends a copy of icon scaled to the list's size; answers its index.
    int AddIcon(const Icon& icon);
    // Appends the pictures of strip, a row of them each as wide as the
    // list's pictures, with the pixels of colour transparent; answers the
    // first one's index, or -1 when strip holds none.
    int AddMasked(const DdBitmap& strip, Colour transparent);
    int Count() const;
    int ImageWidth() const { return _width; }
    int ImageHeight() const { return _height; }
    // Draws picture index with its mask at origin; nothing for a bad index.
    void Draw(Canvas& canvas, int index, Point origin, ErrorHolder& err) const;
    // Picture index for the controls that show it; null for a bad index.
    const BitmapRep* Picture(int index) const;

private:
    struct Images;
    Images* _images = nullptr;
    int _width = 0;
    int _height = 0;
};

}  // namespace Win
