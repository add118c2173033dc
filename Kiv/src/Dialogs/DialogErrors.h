#pragma once
// The fixed errors of Kiv's dialogs: the messages shown for refused values.

#include "Base/Exception.h"

inline constexpr Win::FixedException kNumberOutOfRange{u"The specified number is out of range."};
