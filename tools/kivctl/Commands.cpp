#include "tools/kivctl/Commands.h"

#include <cstdio>
#include <cstring>

#include "tools/kivctl/CommandList.h"

namespace kivctl {
namespace {

int RunHelp(const Words&);

const Command kCommands[] = {
    {"help", "", RunHelp},
    {"get", "KIV-URL [-o FILE]", RunGet},
    {"serve", "[--port N]", RunServe},
};

int RunHelp(const Words&) {
    std::printf("kivctl: manage, synchronize and read Larkvale channels from a terminal.\n\n");
    for (const Command& command : kCommands)
        std::printf("  kivctl %s %s\n", command.name, command.usage);
    return eSuccess;
}

}  // namespace

std::span<const Command> AllCommands() { return kCommands; }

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

int ShowUsage(const char* name) {
    const Command* command = FindCommand(name);
    return command ? ShowUsage(*command) : eUsage;
}

}  // namespace kivctl
