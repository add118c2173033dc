/*
 * Keeps a bitmap as a QImage in a rep that the DdBitmap owns and deletes. Without a rep the sizes
 * are 0, pixels read as a default Colour, writes are ignored and saving answers false. Load and
 * CreateCompatible finish the new rep before they release the old one, so a failure raises an
 * error and leaves the earlier bitmap in place.
 */
#include <new>

#include "WinLib2/Qt/ResourcePicture.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Bitmap.h"

namespace Win {

namespace {

// A bitmap of the device holds colours only, as the screen does.
constexpr QImage::Format kDeviceFormat = QImage::Format_RGB32;

}  // namespace

DdBitmap::~DdBitmap() {
    Release();
}

void DdBitmap::Load(int resource, ErrorHolder& err) {
    QImage image = WinQt::LoadResourcePicture(WinQt::ResourceKind::eBitmap, resource);
    if (image.isNull()) {
        RaiseFixedError(err, kDdBitmapLoadFailed);
        return;
    }
    auto* rep = new (std::nothrow) BitmapRep{image.convertToFormat(kDeviceFormat)};
    // Covers both a failed allocation and a conversion that gave no image; deleting null does
    // nothing.
    if (rep == nullptr || rep->image.isNull()) {
        delete rep;
        RaiseFixedError(err, kDdBitmapLoadFailed);
        return;
    }
    Release();
    _rep = rep;
}

void DdBitmap::CreateCompatible(Canvas& /*canvas*/, int width, int height, ErrorHolder& err) {
    if (width <= 0 || height <= 0) {
        RaiseFixedError(err, kDdBitmapCreateFailed);
        return;
    }
    auto* rep = new (std::nothrow) BitmapRep{QImage(width, height, kDeviceFormat)};
    if (rep == nullptr || rep->image.isNull()) {
        delete rep;
        RaiseFixedError(err, kDdBitmapCreateFailed);
        return;
    }
    // A new QImage's pixels are uninitialised until they are filled.
    rep->image.fill(Qt::black);
    Release();
    _rep = rep;
}

void DdBitmap::Release() {
    delete _rep;
    // Nulling the pointer lets Release run again, as in the destructor, without a second delete.
    _rep = nullptr;
}

int DdBitmap::Width() const {
    return _rep ? _rep->image.width() : 0;
}

int DdBitmap::Height() const {
    return _rep ? _rep->image.height() : 0;
}

Colour DdBitmap::PixelAt(Point p) const {
    // valid() checks the point against the image's bounds.
    if (_rep == nullptr || !_rep->image.valid(p.x, p.y))
        return Colour{};
    const QRgb pixel = _rep->image.pixel(p.x, p.y);
    return Colour{static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                  static_cast<std::uint8_t>(qBlue(pixel))};
}

void DdBitmap::SetPixelAt(Point p, Colour colour) {
    if (_rep != nullptr && _rep->image.valid(p.x, p.y))
        _rep->image.setPixel(p.x, p.y, qRgb(colour.red, colour.green, colour.blue));
}

bool DdBitmap::SavePng(const std::string& path) const {
    return _rep != nullptr && _rep->image.save(QString::fromStdString(path), "PNG");
}

}  // namespace Win
