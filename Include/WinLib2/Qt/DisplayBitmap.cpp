/*
 * Holds a picture loaded from the program's resources behind one owned pointer; while that pointer
 * is null, the sizes read as 0 and drawing raises an error.
 */
#include <new>

#include "WinLib2/Qt/DrawImage.h"
#include "WinLib2/Qt/ResourcePicture.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Bitmap.h"

namespace Win {

DisplayBitmap::~DisplayBitmap() {
    delete _rep;
}

void DisplayBitmap::Load(int resource, ErrorHolder& err) {
    QImage image = WinQt::LoadResourcePicture(WinQt::ResourceKind::eBitmap, resource);
    if (image.isNull()) {
        RaiseFixedError(err, kDisplayBitmapLoadFailed);
        return;
    }
    auto* rep = new (std::nothrow) BitmapRep{std::move(image)};
    if (rep == nullptr) {
        RaiseFixedError(err, kDisplayBitmapNoMemory);
        return;
    }
    // The old picture is given up only after both failure exits, so a failed load leaves it in
    // place and still drawable.
    delete _rep;
    _rep = rep;
}

int DisplayBitmap::Width() const {
    return _rep ? _rep->image.width() : 0;
}

int DisplayBitmap::Height() const {
    return _rep ? _rep->image.height() : 0;
}

void DisplayBitmap::Draw(Canvas& canvas, Point origin, ErrorHolder& err) const {
    if (_rep == nullptr || !WinQt::DrawImage(canvas, origin, _rep->image))
        RaiseFixedError(err, kBlitFailed);
}

}  // namespace Win
