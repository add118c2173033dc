#pragma once
// The pictures among the program's compiled-in resources, found by number:
// bitmap N is ":/kiv/bitmap/N.png", icon N is ":/kiv/icon/N.png".

#include <QImage>

namespace WinQt {

enum class ResourceKind { eBitmap, eIcon };

// The picture of resource number, or a null image when there is none.
QImage LoadResourcePicture(ResourceKind kind, int number);

}  // namespace WinQt
