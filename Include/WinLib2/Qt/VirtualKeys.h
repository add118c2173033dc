#pragma once
// Qt's keys as the framework's virtual keys.

namespace WinQt {

// The virtual key of a Qt key: arrows, page up and down, return, escape,
// letters (as upper case) and digits; 0 for any other key.
int VirtualKeyOf(int qtKey);

}  // namespace WinQt
