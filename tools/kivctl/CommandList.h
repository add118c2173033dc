#pragma once
// The functions behind the commands of the table in Commands.cpp.

#include "tools/kivctl/Commands.h"

namespace kivctl {
}  // namespace kivctl
