/*
 * Builds the resource path from kind and number and lets QImage load it; eIcon with 7 reads
 * ":/kiv/icon/7.png".
 */
#include "WinLib2/Qt/ResourcePicture.h"

#include <QString>

namespace WinQt {

QImage LoadResourcePicture(ResourceKind kind, int number) {
    const char* folder = kind == ResourceKind::eBitmap ? "bitmap" : "icon";
    return QImage(QStringLiteral(":/kiv/%1/%2.png").arg(QLatin1String(folder)).arg(number));
}

}  // namespace WinQt
