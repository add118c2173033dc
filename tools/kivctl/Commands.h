#pragma once
// The commands of kivctl. Each command is one function in a file of its own,
// listed once in the table of Commands.cpp. A command gets the words after
// its name and answers the process's exit code (see ExitCode).

#include <span>
#include <string>
#include <vector>

namespace kivctl {

enum ExitCode { eSuccess = 0, eFailure = 1, eUsage = 2 };

using Words = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;  // the words after the name, as shown by "kivctl help"
    int (*run)(const Words& words);
};

// Every command, in the order "kivctl help" shows them.
std::span<const Command> AllCommands();

// The command called name, or null.
const Command* FindCommand(const std::string& name);

// Writes "usage: kivctl NAME USAGE" for command to standard error; answers eUsage.
int ShowUsage(const Command& command);
int ShowUsage(const char* name);

}  // namespace kivctl
