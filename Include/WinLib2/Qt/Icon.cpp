/*
 * Loads an icon resource into a premultiplied image that the icon owns. The old picture is deleted
 * only once the new one is ready, so a failed load raises kIconLoadFailed and leaves the icon as
 * it was.
 */
#include <new>

#include "WinLib2/Qt/ResourcePicture.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Bitmap.h"

namespace Win {

Icon::~Icon() {
    delete _rep;
}

void Icon::Load(int resource, int width, int height, ErrorHolder& err) {
    QImage image = WinQt::LoadResourcePicture(WinQt::ResourceKind::eIcon, resource);
    if (image.isNull()) {
        RaiseFixedError(err, kIconLoadFailed);
        return;
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A width or height of zero or less keeps the picture's own size.
    if (width > 0 && height > 0 && image.size() != QSize(width, height))
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    auto* rep = new (std::nothrow) BitmapRep{std::move(image)};
    if (rep == nullptr || rep->image.isNull()) {
        delete rep;
        RaiseFixedError(err, kIconLoadFailed);
        return;
    }
    delete _rep;
    _rep = rep;
}

}  // namespace Win
