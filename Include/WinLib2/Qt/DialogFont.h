#pragma once
// The font of every dialog and the dialog units measured in it. The font is
// the application's family at a fixed pixel size, so that a template lays
// out alike wherever the program runs. Needs the application object.

#include <QFont>

namespace Platform {

QFont DialogFont();

}  // namespace Platform
