/*
 * Keeps pictures of one common size and draws them by index. While _images is null, AddIcon gives
 * -1, Count gives 0 and Draw does nothing.
 */
#include <vector>

#include "Platform/Qt/DrawImage.h"
#include "Platform/Qt/WidgetHandle.h"
#include "WinLib2/Window/Bitmap.h"

namespace Win {

struct ImageList::Images {
    std::vector<QImage> pictures;
};

ImageList::~ImageList() {
    delete _images;
}

void ImageList::Create(int width, int height, int initial, int /*grow: the vector grows by itself*/) {
    // Creating again drops the pictures, so indexes given out before no longer hold.
    delete _images;
    _images = new Images;
    // A negative count would turn into a huge unsigned size.
    _images->pictures.reserve(initial > 0 ? initial : 0);
    _width = width;
    _height = height;
}

int ImageList::AddIcon(const Icon& icon) {
    if (_images == nullptr || !icon.IsLoaded())
        return -1;
    QImage picture = icon.Rep()->image;
    // Other sizes are stretched without keeping their proportions: a 32x16 icon becomes 16x16 in a
    // 16x16 list.
    if (picture.size() != QSize(_width, _height))
        picture = picture.scaled(_width, _height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    _images->pictures.push_back(std::move(picture));
    return static_cast<int>(_images->pictures.size()) - 1;
}

int ImageList::Count() const {
    return _images ? static_cast<int>(_images->pictures.size()) : 0;
}

void ImageList::Draw(Canvas& canvas, int index, Point origin, ErrorHolder& err) const {
    // This also covers a null _images, for which Count is 0.
    if (index < 0 || index >= Count())
        return;
    if (!Platform::DrawImage(canvas, origin, _images->pictures[index]))
        RaiseFixedError(err, kBlitFailed);
}

}  // namespace Win
