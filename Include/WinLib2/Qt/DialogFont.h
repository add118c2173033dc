#pragma once
// The font of every dialog and the dialog units measured in it. The font is
// the application's family at the largest pixel size (11 at most) whose
// letters are on average no wider than the templates' own font, so that a
// template lays out alike wherever the program runs and its texts fit.
// Needs the application object.

#include <QFont>

namespace WinQt {

QFont DialogFont();

}  // namespace WinQt
