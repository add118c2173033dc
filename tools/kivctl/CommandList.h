#pragma once
// The functions behind the commands of the table in Commands.cpp.

#include "tools/kivctl/Commands.h"

namespace kivctl {
int RunGet(const Words& words);    // GetCommand.cpp
int RunServe(const Words& words);  // ServeCommand.cpp
}  // namespace kivctl
