// kivctl: Larkvale's command-line tool. "kivctl help" lists the commands.

#include <cstdio>

#include "tools/kivctl/Commands.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kivctl COMMAND [ARGUMENTS...]; \"kivctl help\" lists the commands\n");
        return kivctl::eUsage;
    }
    const kivctl::Command* command = kivctl::FindCommand(argv[1]);
    if (!command) {
        std::fprintf(stderr, "kivctl: unknown command \"%s\"; \"kivctl help\" lists the commands\n", argv[1]);
        return kivctl::eUsage;
    }
    int code = command->run(kivctl::Words(argv + 2, argv + argc));
    // What a command printed must have reached standard output (a full disk,
    // a closed pipe), or the command did not do its job.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && code == kivctl::eSuccess) {
        std::fprintf(stderr, "Cannot write the standard output\n");
        return kivctl::eFailure;
    }
    return code;
}
