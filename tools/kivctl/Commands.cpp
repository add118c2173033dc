/*
 * Holds the one table that ties a command's name to its usage text and function. Lookup, the help
 * listing and the usage messages all read it, so a new row reaches them together. The table is
 * constant and lives as long as the program, so the spans and pointers handed out stay valid.
 */
#include "tools/kivctl/Commands.h"

#include <cstdio>
#include <cstring>

#include "tools/kivctl/CommandList.h"

namespace kivctl {
namespace {

// Declared ahead because the table names this function and its body walks the table.
int RunHelp(const Words&);

const Command kCommands[] = {
    {"help", "", RunHelp},
    {"data-folder", "[PATH]", RunDataFolder},
    {"list", "", RunList},
    {"add", "URL [NAME] [--force]", RunAdd},
    {"set", "ID KEY VALUE | ID password (read from standard input)", RunSet},
    {"export-settings", "ID FILE (- for standard output)", RunExportSettings},
    {"import", "[--force] FILE...", RunImport},
    {"clear", "ID...", RunClear},
    {"delete", "ID...", RunDelete},
    {"move-up", "ID", RunMoveUp},
    {"move-down", "ID", RunMoveDown},
    {"sort", "name|size|age", RunSort},
    {"reverse", "", RunReverse},
    {"export-data", "ID FOLDER", RunExportData},
    {"sync", "[--due | --all | ID...] [--images on|off] [--files on|off] [--connections N] | --profile NAME",
     RunSync},
    {"profiles", "[--now \"YYYY-MM-DD HH:MM:SS\"]", RunProfiles},
    {"scheduler", "install|remove", RunScheduler},
    {"get", "KIV-URL [-o FILE]", RunGet},
    {"serve", "[--port N] [--no-token]", RunServe},
};

int RunHelp(const Words&) {
    std::printf("kivctl: manage, synchronize and read Larkvale channels from a terminal.\n\n");
    for (const Command& command : kCommands)
        std::printf("  kivctl %s %s\n", command.name, command.usage);
    return eSuccess;
}

}  // namespace

std::span<const Command> AllCommands() {
    return kCommands;
}

// The match is exact and case-sensitive.
const Command* FindCommand(const std::string& name) {
    for (const Command& command : kCommands)
        if (name == command.name)
            return &command;
    return nullptr;
}

int ShowUsage(const Command& command) {
    std::fprintf(stderr, "usage: kivctl %s %s\n", command.name, command.usage);
    return eUsage;
}

// Lets a command report wrong usage by its own name. The name must match its table row: an unknown
// one still answers eUsage but prints nothing.
int ShowUsage(const char* name) {
    const Command* command = FindCommand(name);
    return command ? ShowUsage(*command) : eUsage;
}

}  // namespace kivctl
