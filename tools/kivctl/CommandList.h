/*
 * Lets the command table point to functions defined in other source files. They share the
 * signature of Command::run: words in, exit code out. The help command is absent because
 * Commands.cpp keeps it local.
 */
#pragma once
// The functions behind the commands of the table in Commands.cpp.

#include "tools/kivctl/Commands.h"

namespace kivctl {

int RunDataFolder(const Words& words);
int RunList(const Words& words);
int RunAdd(const Words& words);
int RunSet(const Words& words);
int RunExportSettings(const Words& words);
int RunImport(const Words& words);
int RunClear(const Words& words);
int RunDelete(const Words& words);
int RunMoveUp(const Words& words);
int RunMoveDown(const Words& words);
int RunSort(const Words& words);
int RunReverse(const Words& words);
int RunExportData(const Words& words);
int RunSync(const Words& words);
int RunGet(const Words& words);
int RunServe(const Words& words);
int RunProfiles(const Words& words);
int RunScheduler(const Words& words);

}  // namespace kivctl
