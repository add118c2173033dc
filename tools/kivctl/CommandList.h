#pragma once
// The functions behind the commands of the table in Commands.cpp.

#include "tools/kivctl/Commands.h"

namespace kivctl {

int RunExportData(const Words& words);
int RunSync(const Words& words);
}  // namespace kivctl
