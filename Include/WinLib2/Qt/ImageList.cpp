/*
 * Holds pictures of one size, fixed by Create, to which added icons are scaled and strips are cut.
 * Until Create has run, adding gives -1 and Count gives 0.
 */
#include <vector>

#include "WinLib2/Qt/DrawImage.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Bitmap.h"

namespace Win {

struct ImageList::Images {
    std::vector<BitmapRep> pictures;
};

ImageList::~ImageList() {
    delete _images;
}

void ImageList::Create(int width, int height, int initial, int /*grow: the vector grows by itself*/) {
    delete _images;
    _images = new Images;
    _images->pictures.reserve(initial > 0 ? initial : 0);
    _width = width;
    _height = height;
}

int ImageList::AddIcon(const Icon& icon) {
    if (_images == nullptr || !icon.IsLoaded())
        return -1;
    QImage picture = icon.Rep()->image;
    if (picture.size() != QSize(_width, _height))
        picture = picture.scaled(_width, _height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    _images->pictures.push_back(BitmapRep{std::move(picture)});
    return static_cast<int>(_images->pictures.size()) - 1;
}

int ImageList::AddMasked(const DdBitmap& strip, Colour transparent) {
    if (_images == nullptr || !strip.Exists() || _width <= 0 || strip.Width() < _width)
        return -1;
    QImage whole = strip.Rep()->image.convertToFormat(QImage::Format_ARGB32);
    // qRgb sets alpha to 255, so each pixel's alpha is forced to 255 before the comparison. With
    // key 0xFFFF00FF, a pixel 0x00FF00FF matches too and becomes 0, fully transparent.
    const QRgb key = qRgb(transparent.red, transparent.green, transparent.blue);
    for (int y = 0; y < whole.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(whole.scanLine(y));
        for (int x = 0; x < whole.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
        }
    }
    // With 3 pictures held, a width of 16 and a strip 40 wide, the cuts start at 0 and 16, the
    // last 8 columns are dropped and 3 is returned.
    const int first = Count();
    for (int left = 0; left + _width <= whole.width(); left += _width)
        _images->pictures.push_back(BitmapRep{whole.copy(left, 0, _width, _height)});
    return first;
}

int ImageList::Count() const {
    return _images ? static_cast<int>(_images->pictures.size()) : 0;
}

void ImageList::Draw(Canvas& canvas, int index, Point origin, ErrorHolder& err) const {
    if (index < 0 || index >= Count())
        return;
    if (!WinQt::DrawImage(canvas, origin, _images->pictures[index].image))
        RaiseFixedError(err, kBlitFailed);
}

// The pointer leads into the vector, so it holds only until the next add or Create.
const BitmapRep* ImageList::Picture(int index) const {
    return index >= 0 && index < Count() ? &_images->pictures[index] : nullptr;
}

}  // namespace Win
